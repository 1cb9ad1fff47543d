#pragma once
// VQTSAXDefaultHandler: base class of content handlers. Every event does
// nothing and returns 0; a handler overrides the events it needs. It also
// carries the document-type, entity and error events of SAX2, which the
// reader never delivers (it is registered as content handler only).
//
// Create handlers with `new`: the creator holds the first reference (see
// VQTBaseUnknown.h). A VQTISAXContentHandler_var is obtained by a cast:
//   VQTISAXContentHandler_var contentHandler = handler;

#include "framework/sax/VQTISAXContentHandler.h"

class VQTSAXDefaultHandler : public VQTISAXContentHandler {
 public:
  int StartDocument() override { return 0; }
  int EndDocument() override { return 0; }
  int StartElement(const VQTUnicodeString&, const VQTUnicodeString&, const VQTUnicodeString&,
                   const VQTISAXAttributes_var&) override {
    return 0;
  }
  int EndElement(const VQTUnicodeString&, const VQTUnicodeString&, const VQTUnicodeString&) override { return 0; }
  int Characters(const char*, int) override { return 0; }
  int IgnorableWhiteSpace(const char*, int) override { return 0; }
  int ProcessingInstruction(const VQTUnicodeString&, const VQTUnicodeString&) override { return 0; }
  int SetDocumentLocator(const VQTISAXLocator*) override { return 0; }
  int StartPrefixMapping(const VQTUnicodeString&, const VQTUnicodeString&) override { return 0; }
  int EndPrefixMapping(const VQTUnicodeString&) override { return 0; }
  int SkippedEntity(const VQTUnicodeString&) override { return 0; }

  virtual int NotationDecl(const VQTUnicodeString& /*name*/, const VQTUnicodeString& /*publicId*/,
                           const VQTUnicodeString& /*systemId*/) {
    return 0;
  }
  virtual int UnparsedEntityDecl(const VQTUnicodeString& /*name*/, const VQTUnicodeString& /*publicId*/,
                                 const VQTUnicodeString& /*systemId*/, const VQTUnicodeString& /*notationName*/) {
    return 0;
  }
  virtual int ResolveEntity(const VQTUnicodeString& /*publicId*/, const VQTUnicodeString& /*systemId*/) { return 0; }
  virtual int Error(const VQTUnicodeString& /*message*/) { return 0; }
  virtual int FatalError(const VQTUnicodeString& /*message*/) { return 0; }
  virtual int Warning(const VQTUnicodeString& /*message*/) { return 0; }
};
