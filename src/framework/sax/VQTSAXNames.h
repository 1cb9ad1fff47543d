#pragma once
// Names as expat reports them with namespace processing on and triplets
// returned: "local" (no namespace), "uri<SEP>local" (a namespace, no prefix)
// or "uri<SEP>local<SEP>prefix", where <SEP> is the byte 0x01, which no XML
// name or namespace URI can hold. With namespace processing off the name is
// the qualified name as written. These helpers rebuild the qualified name as
// it stands in the document ("prefix:local" or "local") without allocating
// beyond the caller's buffers.

#include <string_view>

#include "framework/VQTUnicodeString.h"

constexpr char kVQTNamespaceSeparator = '\x01';

// Parts of one reported name, as views into the reported bytes.
struct VQTSAXNameParts {
  std::string_view uri;     // empty without a namespace
  std::string_view local;   // empty with namespace processing off
  std::string_view prefix;  // empty without a prefix
  std::string_view qName;   // set only when the name has no prefix
};

inline VQTSAXNameParts VQTSplitSAXName(const char* raw, bool namespaces) {
  VQTSAXNameParts parts;
  std::string_view name(raw);
  if (!namespaces) {
    parts.qName = name;
    return parts;
  }
  size_t sep = name.find(kVQTNamespaceSeparator);
  if (sep == std::string_view::npos) {
    parts.local = parts.qName = name;
    return parts;
  }
  parts.uri = name.substr(0, sep);
  std::string_view rest = name.substr(sep + 1);
  sep = rest.find(kVQTNamespaceSeparator);
  if (sep == std::string_view::npos) {
    parts.local = parts.qName = rest;
    return parts;
  }
  parts.local = rest.substr(0, sep);
  parts.prefix = rest.substr(sep + 1);
  return parts;
}

// Replaces `qName` with the qualified name of `parts`.
inline void VQTAssignQName(const VQTSAXNameParts& parts, VQTUnicodeString& qName) {
  std::string& out = qName.Bytes();
  if (parts.prefix.empty()) {
    out.assign(parts.qName);
    return;
  }
  out.assign(parts.prefix);
  out.push_back(':');
  out.append(parts.local);
}

// Whether the reported name `raw` is written `qName` in the document.
inline bool VQTSAXNameIs(const char* raw, std::string_view qName, bool namespaces) {
  VQTSAXNameParts parts = VQTSplitSAXName(raw, namespaces);
  if (parts.prefix.empty()) return parts.qName == qName;
  size_t p = parts.prefix.size();
  return qName.size() == p + 1 + parts.local.size() && qName.substr(0, p) == parts.prefix && qName[p] == ':' &&
         qName.substr(p + 1) == parts.local;
}
