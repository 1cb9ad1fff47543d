#pragma once
// VQTISAXContentHandler: the events a SAX2 reader delivers for the content of
// one document, in document order, synchronously from inside the parse call.
//
// Every event returns an int: 0 (or any non-negative value) lets the parse go
// on; a negative value stops it, and the parse then fails with
// "parsing aborted at line L, column C".
//
// The texts handed to an event are owned by the reader and reused for the
// next event: copy what must outlive the call. Names are UTF-8 bytes. With
// namespace processing on, `uri` is the element's namespace (empty when it
// has none), `localName` the name without prefix and `qName` the name as
// written ("p:name" or "name"); with it off, `uri` and `localName` are empty.

#include "framework/VQTUnicodeString.h"
#include "framework/sax/VQTBaseUnknown.h"
#include "framework/sax/VQTISAXAttributes.h"

// Position of the event being delivered; valid during the parse only.
class VQTISAXLocator {
 public:
  virtual ~VQTISAXLocator() = default;
  virtual unsigned long GetLineNumber() const = 0;    // 1-based
  virtual unsigned long GetColumnNumber() const = 0;  // 1-based, in characters
};

class VQTISAXContentHandler : public VQTBaseUnknown {
 public:
  virtual int StartDocument() = 0;
  virtual int EndDocument() = 0;
  // `attributes` is set for every event of the reader; it is bound to this
  // element only (see VQTISAXAttributes.h).
  virtual int StartElement(const VQTUnicodeString& uri, const VQTUnicodeString& localName,
                           const VQTUnicodeString& qName, const VQTISAXAttributes_var& attributes) = 0;
  virtual int EndElement(const VQTUnicodeString& uri, const VQTUnicodeString& localName,
                         const VQTUnicodeString& qName) = 0;
  // A run of text: `length` bytes at `chars`, not NUL-terminated. A text may
  // come in several runs.
  virtual int Characters(const char* chars, int length) = 0;
  // Never delivered without validation; present for the SAX2 order.
  virtual int IgnorableWhiteSpace(const char* chars, int length) = 0;
  virtual int ProcessingInstruction(const VQTUnicodeString& target, const VQTUnicodeString& data) = 0;
  // Delivered once, before StartDocument.
  virtual int SetDocumentLocator(const VQTISAXLocator* locator) = 0;
  // Namespace declarations around the element that makes them; the default
  // namespace has the empty prefix.
  virtual int StartPrefixMapping(const VQTUnicodeString& prefix, const VQTUnicodeString& uri) = 0;
  virtual int EndPrefixMapping(const VQTUnicodeString& prefix) = 0;
  // A reference to an entity whose declaration was not read (it stands in an
  // external subset that is never loaded); parameter entities begin with '%'.
  virtual int SkippedEntity(const VQTUnicodeString& name) = 0;

  // The events the handler acts on. A reader need not deliver the others,
  // which the handler would all answer with 0; it then also spares the
  // parser reporting them. Every event by default.
  enum Events : unsigned {
    kStartElementEvents = 1u,
    kEndElementEvents = 2u,
    kCharacterEvents = 4u,  // Characters
    kOtherEvents = 8u,      // ProcessingInstruction, prefix mappings, SkippedEntity
    kAllEvents = 15u,
  };
  virtual unsigned EventsWanted() const { return kAllEvents; }
};

typedef VQTVar<VQTISAXContentHandler> VQTISAXContentHandler_var;
