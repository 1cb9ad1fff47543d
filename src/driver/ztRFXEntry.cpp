/*
 * Both commands follow one sequence and differ only in their EntryFlavour: the argument check, the
 * index-directory check, then a scan into a fresh workspace followed by a generator member of
 * ztRFXParseAndCreateNaviData. Each entry function runs it under ztRFXGuardedRun, so the run
 * settings are reset first and no exception leaves it.
 */
#include <ztrfx/ztrfx.h>

#include "driver/ztRFXCommandLine.h"
#include "driver/ztRFXEntryGuard.h"
#include "driver/ztRFXParseAndCreateNaviData.h"
#include "driver/ztRFXRunWorkspace.h"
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
  // A successful check that leaves the output path empty ends the run with 0 and nothing written.
  if (docDirectory.IsEmpty()) return 0;

  return ztRFXScanThenWrite(docDirectory, [&](ztODBWorkspace&) {
    ztRFXParseAndCreateNaviData pages;
    // Called through the member pointer on a fresh driver; the workspace the lambda is given is
    // not used.
    return (pages.*flavour.generate)(docDirectory);
  });
}

}  // namespace

int ztRFXDataMain(int argc, char* argv[]) {
  return ztRFXGuardedRun([&] { return RunEntry(kCppEntry, argc, argv); });
}

int idlRFXDataMain(int argc, char* argv[]) {
  return ztRFXGuardedRun([&] { return RunEntry(kIdlEntry, argc, argv); });
}
