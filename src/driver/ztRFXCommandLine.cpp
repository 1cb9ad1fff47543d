/*
 * Checks the single argument of ztRFXData or idlRFXData and stores it as the run's output path;
 * both entry points share one routine, and the flavour only picks message text and error stream.
 * The steps run in a fixed order (argument count, "-h", path resolution, directory test, storing
 * in the run context), and the first that fails ends the check with a non-zero result.
 */
#include "driver/ztRFXCommandLine.h"

#include <cstring>

#include "driver/ztRFXCheckFlavour.h"
#include "framework/VQTFileSystem.h"
#include "odb/ztODBContext.h"

namespace {

int AnalyzeCommandLine(const ztRFXCheckFlavour& flavour, int argc, char* argv[]) {
  if (argc != 2) {
    ztRFXPrintError(flavour, flavour.oneArgumentMessage);
    ztRFXPrintUsage(flavour);
    return 1;
  }
  // A null argv or argv[1] is carried as null and rejected at the RealPath step below.
  const char* argument = argv ? argv[1] : nullptr;
  if (argument && strcmp(argument, "-h") == 0) {
    ztRFXPrintUsage(flavour);
    return 1;
  }

  VQTUnicodeString path(argument);
  VQTUnicodeString* resolved = nullptr;
  int realPathResult = argument ? VQTGetRealPath(path, resolved, 0) : -1;
  if (!argument || realPathResult < 0 || !resolved) {
    ztRFXPrintError(flavour, "##Error: Error when getting RealPath %s\n", argument);
    delete resolved;
    ztRFXPrintUsage(flavour);
    return 1;
  }
  // The resolved form only proves that the path exists; the argument itself is
  // what is tested and stored (a relative "." stays ".").
  delete resolved;

  if (!VQTIsDirectory(argument)) {
    ztRFXPrintError(flavour, "#error while open directory %s \n. See usage -h\n", argument);
    return 1;
  }

  int stored = ztODBContext::SetOutputPath(path);
  if (stored != 0) ztRFXPrintUsage(flavour);  // the run context printed why
  return stored;
}

}  // namespace

int analyzeCmd(int argc, char* argv[]) { return AnalyzeCommandLine(kCppCheckFlavour, argc, argv); }
int idlanalyzeCmd(int argc, char* argv[]) { return AnalyzeCommandLine(kIdlCheckFlavour, argc, argv); }
