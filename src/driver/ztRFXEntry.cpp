#include <ztrfx/ztrfx.h>

#include <cstdio>
#include <exception>
#include <new>

#include "driver/ztRFXCommandLine.h"
#include "driver/ztRFXParseAndCreateNaviData.h"
#include "driver/ztRFXThreads.h"
#include "framework/sax/VQTError.h"
#include "odb/ztODBContext.h"
#include "odb/ztODBWorkspace.h"

namespace {

typedef int (*CommandLineCheck)(int argc, char* argv[]);
typedef int (*IndexDirectoryCheck)(VQTUnicodeString& docDirectory);
typedef int (ztRFXParseAndCreateNaviData::*Generate)(VQTUnicodeString& docDirectory);

struct EntryFlavour {
  CommandLineCheck analyze;
  IndexDirectoryCheck checkIndex;
  Generate generate;
};

const EntryFlavour kCppEntry = {analyzeCmd, checkIndexDirectory, &ztRFXParseAndCreateNaviData::geneIndex};
const EntryFlavour kIdlEntry = {idlanalyzeCmd, idlcheckIndexDirectory, &ztRFXParseAndCreateNaviData::geneIDLIndex};

// One run: the checks, the scan into a fresh workspace, then the pipeline.
int RunEntry(const EntryFlavour& flavour, int argc, char* argv[]) {
  int result = flavour.analyze(argc, argv);
  if (result != 0) return result;
  VQTUnicodeString docDirectory(ztODBContext::GetOutputPath());
  result = flavour.checkIndex(docDirectory);
  if (result != 0) return result;
  if (docDirectory.IsEmpty()) return 0;

  ztODBWorkspace ws("root");
  // The workspace dies with this call, whichever way it leaves: leave no
  // dangling registration.
  struct Registration {
    explicit Registration(ztODBWorkspace* ws) { ztODBContext::SetWs(ws); }
    ~Registration() { ztODBContext::SetWs(nullptr); }
  } registration(&ws);
  ztRFXParseAndCreateNaviData driver;
  result = driver.start(docDirectory, ws);
  if (result == 0) result = (driver.*flavour.generate)(docDirectory);
  ws.FreeMembers(ztRFXThreadCount());
  return result;
}

// The library boundary: every run starts from the settings of a fresh
// process, and no exception leaves it. A run stopped by one has written
// part of _index at most; it prints one line on standard error and fails.
int GuardedEntry(const EntryFlavour& flavour, int argc, char* argv[]) {
  const char* failure = nullptr;
  try {
    ztODBContext::ResetRun();
    VQTError::VQTCleanLastError();
    return RunEntry(flavour, argc, argv);
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
  } catch (...) {
    failure = "unexpected failure";
  }
  fflush(stdout);
  fprintf(stderr, "##Error: %s\n", failure);
  fflush(stderr);
  return 1;
}

}  // namespace

int ztRFXDataMain(int argc, char* argv[]) { return GuardedEntry(kCppEntry, argc, argv); }

int idlRFXDataMain(int argc, char* argv[]) { return GuardedEntry(kIdlEntry, argc, argv); }
