#include "driver/ztRFXParseAndCreateNaviData.h"

#include <cstring>

#include "driver/ztRFXMessages.h"
#include "driver/ztRFXPipeline.h"
#include "framework/VQTFileSystem.h"
#include "framework/sax/VQTError.h"
#include "framework/sax/VQTIXMLSAX2Factory.h"
#include "ingest/IdxSAXHandler.h"
#include "odb/ztODBContext.h"

int ztRFXParseAndCreateNaviData::start(VQTUnicodeString& docDirectory, ztODBWorkspace& ws) {
  ztRFXPrintProgress("\n## start step: parseAndStokeObjectIdx at %s \n");
  int result = parseAndStokeObjectIdx(docDirectory, ws);
  ztRFXPrintProgress("## end   step: parseAndStokeObjectIdx at %s \n\n");
  return result;
}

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
  VQTDirEntry entry;
  int end = 0;
  result = 0;
  // Files are read in the listing's own order; names must end in ".xml"
  // exactly (this also skips "." and ".." and a file named just ".xml").
  while (result == 0 && VQTReadDirectory(listing, entry, end) == 0 && !end) {
    size_t n = strlen(entry.name);
    if (n <= 4 || memcmp(entry.name + n - 4, ".xml", 4) != 0) continue;
    VQTUnicodeString filePath(fwIdxDir);
    if (VQTMakePath(filePath, entry.name) < 0) continue;
    result = callSAXParser(filePath, docDirectory, ws);
  }
  VQTCloseDirectory(listing);
  return result;
}

int ztRFXParseAndCreateNaviData::callSAXParser(VQTUnicodeString& filePath, VQTUnicodeString& docDirectory,
                                               ztODBWorkspace& ws) {
  if (filePath.IsEmpty() || docDirectory.IsEmpty()) return 1;

  VQTIXMLSAX2Factory_var factory;
  int hr = CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX);
  if (hr >= 0 && !factory) return 0;
  if (hr >= 0) {
    VQTISAXXMLReader_var reader;
    hr = factory->CreateXMLReader(reader);
    if (hr >= 0 && reader) {
      IdxSAXHandler* handler = new IdxSAXHandler;  // holds the creator's reference
      handler->setHTMLOutput(docDirectory);
      handler->setWs(&ws);
      VQTISAXContentHandler_var contentHandler = handler;
      if (contentHandler) {
        if (hr >= 0) hr = reader->SetContentHandler(contentHandler);
        if (hr >= 0) hr = reader->SetFeature(VQTSAXXMLReaderOptions::ValidationFeature, false);
        if (hr >= 0) hr = reader->SetFeature(VQTSAXXMLReaderOptions::NamespacesFeature, true);
        if (hr >= 0) hr = reader->Parse(filePath);
      }
      handler->Release();
      contentHandler.Reset();
    }
  }
  if (hr < 0) {
    VQTUnicodeString message("SAX Parse File ");
    message.Append(filePath);
    message.Append("  Failed in ztRFXParseAndCreateNaviData :  ");
    if (VQTError* error = VQTError::VQTGetLastError(hr, nullptr)) {
      message.Append(error->GetMessageText());
      error->Release();
    }
    ztRFXPrintLine(stderr, "##Error SAX: %s \n", message.ConvertToChar());
    VQTError::VQTCleanLastError();
    return -1;
  }
  return 0;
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
