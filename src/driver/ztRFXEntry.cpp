#include <ztrfx/ztrfx.h>

#include "driver/ztRFXCommandLine.h"
#include "driver/ztRFXParseAndCreateNaviData.h"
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
  ztODBContext::SetWs(&ws);
  {
    ztRFXParseAndCreateNaviData driver;
    result = driver.start(docDirectory, ws);
    if (result == 0) result = (driver.*flavour.generate)(docDirectory);
  }
  // The workspace dies with this call: leave no dangling registration.
  ztODBContext::SetWs(nullptr);
  return result;
}

}  // namespace

int ztRFXDataMain(int argc, char* argv[]) { return RunEntry(kCppEntry, argc, argv); }

int idlRFXDataMain(int argc, char* argv[]) { return RunEntry(kIdlEntry, argc, argv); }
