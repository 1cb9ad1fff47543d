#include "driver/ztRFXPipeline.h"

#include "driver/ztRFXMessages.h"
#include "framework/VQTFileSystem.h"
#include "linkscript/editJS.h"
#include "odb/ztODBWorkspace.h"
#include "pages/EntryPage.h"
#include "pages/MasterIndex.h"
#include "pages/ObjectHierarchy.h"

// Until the deprecated and kind index writers land.
#if __has_include("pages/DeprecatedIndex.h")
#include "pages/DeprecatedIndex.h"
#else
inline int geneDeprecated(VQTUnicodeString&, ztODBWorkspace&) { return 0; }
inline int idlGeneDeprecated(VQTUnicodeString&, ztODBWorkspace&) { return 0; }
#endif
#if __has_include("pages/KindIndexes.h")
#include "pages/KindIndexes.h"
#else
inline int geneAllIdx(VQTUnicodeString&, ztODBWorkspace&) { return 0; }
inline int idlGeneAllIdx(VQTUnicodeString&, ztODBWorkspace&) { return 0; }
#endif

namespace {

typedef int (*PageWriter)(VQTUnicodeString& indexDir, ztODBWorkspace& ws);

struct PipelineStep {
  const char* startLine;
  const char* endLine;
};

// Steps 1 to 5 write pages; step 6 writes the link script.
const PipelineStep kSteps[6] = {
    {"## start step: writing Main EntryPoint at %s \n", "## end   step: writing Main EntryPoint at %s \n\n"},
    {"## start step: writing WritingClassHierarchy at %s \n", "## end   step: writing WritingClassHierarchy at %s \n\n"},
    {"## start step: writing WritingMasterIndex at %s \n", "## end   step: writing WritingMasterIndex at %s \n\n"},
    {"## start step: writing WritingDeprecated at %s \n", "## end   step: writing WritingDeprecated at %s \n\n"},
    {"## start step: writing WritingIndex at %s \n", "## end   step: writing WritingIndex at %s \n\n"},
    {"## start step: writing editJSDB at %s \n", "## end   step: writing editJSDB at %s \n\n"},
};

const PageWriter kCppWriters[5] = {geneEntryPoint, geneTree, geneMasterIdx, geneDeprecated, geneAllIdx};
const PageWriter kIdlWriters[5] = {idlGeneEntryPoint, idlGeneTree, idlGeneMasterIdx, idlGeneDeprecated,
                                   idlGeneAllIdx};

int RunPipeline(VQTUnicodeString& docDirectory, ztODBWorkspace& ws, const PageWriter (&writers)[5]) {
  VQTUnicodeString* resolved = nullptr;
  if (VQTGetRealPath(docDirectory, resolved, 0) != 0 || !resolved || !VQTIsDirectory(resolved->ConvertToChar())) {
    ztRFXPrintLine(stdout, "#Error while open directory %s \n",
                   resolved ? resolved->ConvertToChar() : docDirectory.ConvertToChar());
    delete resolved;
    return 1;
  }
  VQTUnicodeString& indexDir = *resolved;
  if (VQTMakePath(indexDir, "_index") < 0) {
    ztRFXPrintLine(stdout, "#Error: cannot create _index path\n");
    delete resolved;
    return 1;
  }
  if (!VQTIsDirectory(indexDir.ConvertToChar())) {
    ztRFXPrintLine(stdout, "#Error while open _index directory %s \n", indexDir.ConvertToChar());
    delete resolved;
    return 1;
  }

  ws.SolveFatherClass();
  bool failed = false;
  for (int step = 0; step < 5; ++step) {
    ztRFXPrintProgress(kSteps[step].startLine);
    if (writers[step](indexDir, ws) != 0) failed = true;
    ztRFXPrintProgress(kSteps[step].endLine);
  }
  ztRFXPrintProgress(kSteps[5].startLine);
  editJS linkScript;
  if (linkScript.startEditJS(indexDir.ConvertToChar()) != 0) failed = true;
  ztRFXPrintProgress(kSteps[5].endLine);

  delete resolved;
  return failed ? 1 : 0;
}

}  // namespace

int ztRFXCreateNaviData(VQTUnicodeString& docDirectory, ztODBWorkspace& ws) {
  return RunPipeline(docDirectory, ws, kCppWriters);
}

int idlRFXData(VQTUnicodeString& docDirectory, ztODBWorkspace& ws) {
  return RunPipeline(docDirectory, ws, kIdlWriters);
}
