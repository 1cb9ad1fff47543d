#pragma once
// A content handler that writes down what the reader delivers, and a helper
// that parses one file through the whole factory / reader / handler chain.

#include <string>
#include <vector>

#include "test_support.h"

#include "framework/VQTUnicodeString.h"
#include "framework/sax/VQTError.h"
#include "framework/sax/VQTIXMLSAX2Factory.h"
#include "framework/sax/VQTSAXDefaultHandler.h"

namespace saxtest {

inline std::string Str(const VQTUnicodeString& s) { return std::string(s.View()); }

class RecordingHandler : public VQTSAXDefaultHandler {
 public:
  // Attributes looked up on every start-element event, written into its
  // line as ` name=value` or ` name?` when absent.
  std::vector<std::string> lookups;
  // Markup events, one line each; text is gathered apart since the parser
  // may cut a text into any number of runs.
  std::vector<std::string> events;
  std::string text;
  size_t textBytes = 0;  // every byte delivered as text, kept or not
  bool keepText = true;
  int startElements = 0;
  std::string lastStart;  // line of the last start-element event
  // StartElement returns -1 on this start-element event (1-based), 0 never.
  int failAtElement = 0;
  const VQTISAXLocator* locator = nullptr;

  int StartDocument() override { return Add("startDocument"); }
  int EndDocument() override { return Add("endDocument"); }
  int StartElement(const VQTUnicodeString& uri, const VQTUnicodeString& localName, const VQTUnicodeString& qName,
                   const VQTISAXAttributes_var& attributes) override {
    ++startElements;
    lastStart = "start " + Str(qName) + " {" + Str(uri) + "} " + Str(localName);
    if (attributes.IsNull()) lastStart += " (no attributes)";
    for (const std::string& name : lookups) {
      VQTUnicodeString value("stale");
      if (attributes->GetValue(name.c_str(), value) == 0)
        lastStart += " " + name + "=" + Str(value);
      else
        lastStart += " " + name + (value.IsEmpty() ? "?" : "? but value not emptied");
    }
    if (RecordingElements()) events.push_back(lastStart);
    return startElements == failAtElement ? -1 : 0;
  }
  int EndElement(const VQTUnicodeString& uri, const VQTUnicodeString& localName,
                 const VQTUnicodeString& qName) override {
    if (RecordingElements()) events.push_back("end " + Str(qName) + " {" + Str(uri) + "} " + Str(localName));
    return 0;
  }
  int Characters(const char* chars, int length) override {
    textBytes += static_cast<size_t>(length);
    if (keepText) text.append(chars, static_cast<size_t>(length));
    return 0;
  }
  int ProcessingInstruction(const VQTUnicodeString& target, const VQTUnicodeString& data) override {
    return Add("pi " + Str(target) + " [" + Str(data) + "]");
  }
  int SetDocumentLocator(const VQTISAXLocator* l) override {
    locator = l;
    return Add("locator");
  }
  int StartPrefixMapping(const VQTUnicodeString& prefix, const VQTUnicodeString& uri) override {
    return Add("startPrefix " + Str(prefix) + "=" + Str(uri));
  }
  int EndPrefixMapping(const VQTUnicodeString& prefix) override { return Add("endPrefix " + Str(prefix)); }
  int SkippedEntity(const VQTUnicodeString& name) override { return Add("skipped " + Str(name)); }

 private:
  // The elements of big documents are counted, not written down.
  bool RecordingElements() const { return startElements <= 100; }
  int Add(const std::string& line) {
    events.push_back(line);
    return 0;
  }
};

typedef VQTVar<RecordingHandler> RecordingHandler_var;

struct Outcome {
  int result = 0;
  std::string error;  // text of the recorded error of a failed parse
};

struct ParseOptions {
  bool namespaces = true;
  size_t chunkSize = 0;     // 0: the reader's own
  bool fromMemory = false;  // the file's bytes through ParseBytes
};

// Factory, reader, features and parse, as the object-index scan does them.
inline Outcome ParseWith(const std::string& path, const RecordingHandler_var& handler, ParseOptions options = {}) {
  Outcome outcome;
  VQTError::VQTCleanLastError();
  VQTIXMLSAX2Factory_var factory;
  VQTISAXXMLReader_var reader;
  outcome.result = CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX);
  if (outcome.result >= 0) outcome.result = factory->CreateXMLReader(reader);
  if (outcome.result >= 0 && handler) outcome.result = reader->SetContentHandler(VQTISAXContentHandler_var(handler));
  if (outcome.result >= 0) outcome.result = reader->SetFeature(VQTSAXXMLReaderOptions::ValidationFeature, false);
  if (outcome.result >= 0)
    outcome.result = reader->SetFeature(VQTSAXXMLReaderOptions::NamespacesFeature, options.namespaces);
  if (outcome.result >= 0 && options.chunkSize) outcome.result = reader->SetReadChunkSize(options.chunkSize);
  if (outcome.result >= 0 && options.fromMemory) {
    const std::string bytes = ztest::ReadFile(path);
    outcome.result = reader->ParseBytes(bytes.data(), bytes.size());
  } else if (outcome.result >= 0) {
    outcome.result = reader->Parse(VQTUnicodeString(path.c_str()));
  }
  if (VQTError* error = VQTError::VQTGetLastError(outcome.result, nullptr)) {
    outcome.error = Str(error->GetMessageText());
    error->Release();
  }
  VQTError::VQTCleanLastError();
  return outcome;
}

inline RecordingHandler_var NewHandler(std::vector<std::string> lookups = {}) {
  RecordingHandler_var handler = RecordingHandler_var::Adopt(new RecordingHandler);
  handler->lookups = std::move(lookups);
  return handler;
}

}  // namespace saxtest
