/*
 * Parses one object-index file with a new SAX2 reader whose content handler writes into the given
 * workspace and settings log. A failing step leaves a negative hr that skips every later step. At
 * the end a negative hr becomes the failure text, with the last parse error appended, and that
 * error is then cleared.
 */
#include "driver/ztRFXObjectIndexFile.h"

#include "framework/sax/VQTError.h"
#include "framework/sax/VQTIXMLSAX2Factory.h"
#include "ingest/IdxSAXHandler.h"

int ztRFXReadObjectIndexFile(const VQTUnicodeString& filePath, const VQTUnicodeString& docDirectory, ztODBWorkspace& ws,
                             ztODBSettingsLog* settings, std::string& failure) {
  // Either path empty gives 1 before any parser is made.
  if (filePath.IsEmpty() || docDirectory.IsEmpty()) return 1;

  VQTIXMLSAX2Factory_var factory;
  int hr = CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX);
  // A factory call that succeeds but yields no factory counts as success with nothing read.
  if (hr >= 0 && !factory) return 0;
  if (hr >= 0) {
    VQTISAXXMLReader_var reader;
    hr = factory->CreateXMLReader(reader);
    if (hr >= 0 && reader) {
      IdxSAXHandler* handler = new IdxSAXHandler;  // holds the creator's reference
      // The creator's reference is given back however the parse ends (a
      // failed allocation throws through here).
      struct CreatorReference {
        IdxSAXHandler* held;
        ~CreatorReference() { held->Release(); }
      } creatorReference{handler};
      handler->setHTMLOutput(docDirectory);
      handler->setWs(&ws);
      handler->setSettingsLog(settings);
      VQTISAXContentHandler_var contentHandler = handler;
      if (contentHandler) {
        if (hr >= 0) hr = reader->SetContentHandler(contentHandler);
        if (hr >= 0) hr = reader->SetFeature(VQTSAXXMLReaderOptions::ValidationFeature, false);
        if (hr >= 0) hr = reader->SetFeature(VQTSAXXMLReaderOptions::NamespacesFeature, true);
        if (hr >= 0) hr = reader->Parse(filePath);
      }
      contentHandler.Reset();
    }
  }
  if (hr < 0) {
    VQTUnicodeString message("SAX Parse File ");
    message.Append(filePath);
    message.Append("  Failed in ztRFXParseAndCreateNaviData :  ");
    // The message text is appended only when a last error exists for hr, and its reference is
    // released once read.
    if (VQTError* error = VQTError::VQTGetLastError(hr, nullptr)) {
      message.Append(error->GetMessageText());
      error->Release();
    }
    failure = message.Bytes();
    VQTError::VQTCleanLastError();
    return -1;
  }
  return 0;
}
