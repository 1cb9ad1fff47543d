#pragma once
// VQTISAXXMLReader: a SAX2 reader. It parses one document at a time from a
// file and delivers its content to the registered content handler,
// synchronously, from inside Parse.
//
// The reader never validates and never loads anything but the file it is
// given: external document types, external entities and external parameter
// entities are not read. Entity expansion is bounded (a document that
// expands its entities out of proportion fails).
//
// Operations return 0 on success and a negative code on failure, with the
// reason recorded for VQTError::VQTGetLastError.

#include <cstddef>

#include "framework/VQTUnicodeString.h"
#include "framework/sax/VQTBaseUnknown.h"
#include "framework/sax/VQTISAXContentHandler.h"

struct VQTSAXXMLReaderOptions {
  // Validation against the document type: only false is accepted.
  static constexpr const char* ValidationFeature = "http://xml.org/sax/features/validation";
  // Namespace processing (on by default): element and attribute names are
  // checked against their namespace declarations, and a prefix that is not
  // declared is a parse failure.
  static constexpr const char* NamespacesFeature = "http://xml.org/sax/features/namespaces";
};

class VQTISAXXMLReader : public VQTBaseUnknown {
 public:
  // Registers the handler that receives the content events (the reader holds
  // a reference to it). An unset handle removes the handler: the document is
  // then only checked. Returns 0.
  virtual int SetContentHandler(const VQTISAXContentHandler_var& handler) = 0;

  // Sets a feature of VQTSAXXMLReaderOptions. VQT_E_NOTIMPL for an unknown
  // feature name or for validation set to true.
  virtual int SetFeature(const char* name, bool value) = 0;

  // Size of the blocks in which the file is read (default 1 MiB, at least 1).
  // Smaller blocks only serve to check that nothing depends on where a block
  // ends. Returns 0; VQT_E_INVALIDARG for 0.
  virtual int SetReadChunkSize(size_t bytes) = 0;

  // Parses the document in the file `path`. Returns 0 when the whole
  // document was read and is well-formed. On failure returns VQT_E_FAIL and
  // records the reason: "cannot read file: " and the system's text when the
  // file cannot be opened or read (a directory, no permission, missing);
  // otherwise the parser's message, " at line L, column C" (both 1-based)
  // appended. Events already delivered stay delivered; EndDocument is
  // delivered only after a successful parse.
  virtual int Parse(const VQTUnicodeString& path) = 0;

  // Parses the document held in the `size` bytes at `bytes`, which must stay
  // unchanged during the call, exactly as Parse parses a file with those
  // bytes (same events, same failures and messages; nothing is read from a
  // file).
  virtual int ParseBytes(const char* bytes, size_t size) = 0;
};

typedef VQTVar<VQTISAXXMLReader> VQTISAXXMLReader_var;
