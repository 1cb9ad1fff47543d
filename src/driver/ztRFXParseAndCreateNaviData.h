#pragma once
// ztRFXParseAndCreateNaviData: the run's driver. `start` reads every
// object-index file of DocDirectory/_xml/fwIdx into the workspace, one fresh
// parser and content handler per file, in listing order; the first file that
// fails to parse ends the scan. `geneIndex` / `geneIDLIndex` then hand the
// registered workspace to the generation pipeline of their flavour.

#include "framework/VQTUnicodeString.h"

class ztODBWorkspace;

class ztRFXParseAndCreateNaviData {
 public:
  ztRFXParseAndCreateNaviData() = default;
  virtual ~ztRFXParseAndCreateNaviData() = default;

  // parseAndStokeObjectIdx framed by its two progress lines.
  int start(VQTUnicodeString& docDirectory, ztODBWorkspace& ws);
  // 0 every file read (or none to read); 1 the object-index directory cannot
  // be listed; -1 its path cannot be formed or a file failed to parse.
  int parseAndStokeObjectIdx(VQTUnicodeString& docDirectory, ztODBWorkspace& ws);
  // 0 parsed; -1 parse failed (reported on standard error); 1 an empty path.
  int callSAXParser(VQTUnicodeString& filePath, VQTUnicodeString& docDirectory, ztODBWorkspace& ws);

  // 1 when no workspace is registered, otherwise the pipeline's result.
  int geneIndex(VQTUnicodeString& docDirectory);
  int geneIDLIndex(VQTUnicodeString& docDirectory);
};
