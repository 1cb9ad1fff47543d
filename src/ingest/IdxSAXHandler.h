#pragma once
// IdxSAXHandler: content handler for one object-index file. Each start tag
// whose qualified name is one of the recognised element names (exactly,
// case-sensitively, without prefix) goes to the record builder; every other
// event is ignored. Nesting carries no meaning.

#include "framework/sax/VQTSAXDefaultHandler.h"
#include "ingest/OXMLToOCppTools.h"

class ztODBWorkspace;

class IdxSAXHandler : public VQTSAXDefaultHandler {
 public:
  IdxSAXHandler() = default;
  ~IdxSAXHandler() override = default;

  // Records the documentation directory; the ingest does not read it further.
  void setHTMLOutput(const VQTUnicodeString& path) { m_htmlOutput = path; }
  // The workspace that receives the records (not owned).
  void setWs(ztODBWorkspace* ws) {
    m_ws = ws;
    m_builder.setWs(ws);
  }

  // Run settings go to `log` instead of the run context (see OXMLToOCppTools).
  void setSettingsLog(ztODBSettingsLog* log) { m_builder.setSettingsLog(log); }

  int StartDocument() override { return 0; }
  int EndDocument() override { return 0; }
  int StartElement(const VQTUnicodeString& uri, const VQTUnicodeString& localName, const VQTUnicodeString& qName,
                   const VQTISAXAttributes_var& attributes) override;
  int EndElement(const VQTUnicodeString&, const VQTUnicodeString&, const VQTUnicodeString&) override { return 0; }
  // Start tags are all it reads: the parser need not report anything else.
  unsigned EventsWanted() const override { return kStartElementEvents; }

 private:
  OXMLToOCppTools m_builder;
  VQTUnicodeString m_htmlOutput;
  ztODBWorkspace* m_ws = nullptr;
};
