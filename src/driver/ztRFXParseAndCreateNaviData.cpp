#include "driver/ztRFXParseAndCreateNaviData.h"

#include <cstring>
#include <string>
#include <vector>

#include "driver/ztRFXConcurrentScan.h"
#include "driver/ztRFXMessages.h"
#include "driver/ztRFXObjectIndexFile.h"
#include "driver/ztRFXPipeline.h"
#include "driver/ztRFXThreads.h"
#include "framework/VQTFileSystem.h"
#include "odb/ztODBContext.h"
#include "odb/ztODBWorkspace.h"

int ztRFXParseAndCreateNaviData::start(VQTUnicodeString& docDirectory, ztODBWorkspace& ws) {
  ztRFXPrintProgress("\n## start step: parseAndStokeObjectIdx at %s \n");
  int result = parseAndStokeObjectIdx(docDirectory, ws);
  ztRFXPrintProgress("## end   step: parseAndStokeObjectIdx at %s \n\n");
  return result;
}

namespace {
// Names the listing yields that are read: those ending in ".xml" exactly
// (this also skips "." and ".." and a file named just ".xml").
bool IsObjectIndexName(const char* name) {
  size_t n = strlen(name);
  return n > 4 && memcmp(name + n - 4, ".xml", 4) == 0;
}
}  // namespace

int ztRFXParseAndCreateNaviData::parseAndStokeObjectIdx(VQTUnicodeString& docDirectory, ztODBWorkspace& ws) {
  VQTUnicodeString fwIdxDir;
  int result = ztODBContext::GetOutputXMLFwIdxDir(fwIdxDir);
  if (result != 0) return result;
  if (fwIdxDir.IsEmpty()) return 0;

  VQTDirectory* listing = nullptr;
  if (VQTOpenDirectory(fwIdxDir.ConvertToChar(), listing) < 0) {
    ztRFXPrintLine(stderr, "#Error: The directory _xml doesn't exist :%s\n", fwIdxDir.ConvertToChar());
    return 1;
  }
  // Closed whichever way this leaves (an allocation may fail on the way).
  struct Closer {
    VQTDirectory*& listing;
    ~Closer() {
      VQTCloseDirectory(listing);
      listing = nullptr;
    }
  } closer{listing};
  int threads = ztRFXThreadCount();
  VQTDirEntry entry;
  int end = 0;
  result = 0;
  if (threads == 1) {
    // Files are read in the listing's own order, each as soon as it is listed.
    while (result == 0 && VQTReadDirectory(listing, entry, end) == 0 && !end) {
      if (!IsObjectIndexName(entry.name)) continue;
      VQTUnicodeString filePath(fwIdxDir);
      if (VQTMakePath(filePath, entry.name) < 0) continue;
      result = callSAXParser(filePath, docDirectory, ws);
    }
    return result;
  }
  // The whole listing first, then the files on several threads, in the same order.
  std::vector<VQTUnicodeString> files;
  while (VQTReadDirectory(listing, entry, end) == 0 && !end) {
    if (!IsObjectIndexName(entry.name)) continue;
    VQTUnicodeString filePath(fwIdxDir);
    if (VQTMakePath(filePath, entry.name) < 0) continue;
    files.push_back(std::move(filePath));
  }
  return ztRFXScanConcurrently(files, docDirectory, ws, threads);
}

int ztRFXParseAndCreateNaviData::callSAXParser(VQTUnicodeString& filePath, VQTUnicodeString& docDirectory,
                                               ztODBWorkspace& ws) {
  std::string failure;
  int result = ztRFXReadObjectIndexFile(filePath, docDirectory, ws, nullptr, failure);
  if (result == -1) ztRFXPrintLine(stderr, "##Error SAX: %s \n", failure.c_str());
  return result;
}

namespace {
// Hands the registered workspace to a flavour's pipeline.
int GenerateWithRegisteredWorkspace(VQTUnicodeString& docDirectory,
                                    int (*pipeline)(VQTUnicodeString&, ztODBWorkspace&)) {
  ztODBWorkspace* ws = ztODBContext::GetWs();
  if (!ws) {
    ztRFXPrintLine(stdout, "#Error no Workspace");
    return 1;
  }
  return pipeline(docDirectory, *ws);
}
}  // namespace

int ztRFXParseAndCreateNaviData::geneIndex(VQTUnicodeString& docDirectory) {
  return GenerateWithRegisteredWorkspace(docDirectory, ztRFXCreateNaviData);
}

int ztRFXParseAndCreateNaviData::geneIDLIndex(VQTUnicodeString& docDirectory) {
  return GenerateWithRegisteredWorkspace(docDirectory, idlRFXData);
}
