#pragma once
// VQTISAXAttributes: the attributes of one start-element event, looked up by
// their qualified name as written in the tag ("name", "p:name").
//
// The object is a view over a null-terminated array of name/value pairs
// (name 1, value 1, name 2, value 2, ..., null), the form the parser hands
// over; it copies nothing. Values are UTF-8 bytes with entity and character
// references resolved and defaults of the document type filled in. The
// reader binds one object to each start-element event in turn, so a handle
// received with an event is only meaningful during that event.
//
// Tests and other callers may bind their own array, with namespace
// processing off (names are then the qualified names themselves):
//   const char* pairs[] = {"name", "Foo", "abstract", "", nullptr};
//   VQTISAXAttributes attributes(pairs);

#include <string_view>

#include "framework/VQTUnicodeString.h"
#include "framework/sax/VQTBaseUnknown.h"

class VQTISAXAttributes : public VQTBaseUnknown {
 public:
  // `pairs` must outlive the object or the next Bind; null means no attribute.
  explicit VQTISAXAttributes(const char* const* pairs = nullptr, bool namespaces = false)
      : m_pairs(pairs), m_namespaces(namespaces) {}

  // Points the object to another array. With `namespaces`, names are in the
  // parser's namespace form (see VQTSAXNames.h).
  void Bind(const char* const* pairs, bool namespaces) {
    m_pairs = pairs;
    m_namespaces = namespaces;
  }

  // Looks the attribute up by its qualified name. Returns 0 and its value in
  // `value` when present (an empty value included); otherwise -1 and `value`
  // emptied. Allocates nothing beyond what `value` needs to grow.
  int GetValue(std::string_view qName, VQTUnicodeString& value) const;
  // The same without a copy: the value's NUL-terminated bytes, valid during
  // the event, or null when the attribute is absent.
  const char* Find(std::string_view qName) const;
  // Find for `count` qualified names at once, in one pass over the
  // attributes: values[i] is set to the value of names[i], or null. Listing
  // the names in the order elements usually carry them makes each attribute
  // settle with one comparison.
  void FindAll(const std::string_view* names, size_t count, const char** values) const;
  int GetValue(const char* qName, VQTUnicodeString& value) const {
    return GetValue(std::string_view(qName ? qName : ""), value);
  }
  int GetValue(const VQTUnicodeString& qName, VQTUnicodeString& value) const { return GetValue(qName.View(), value); }

  // Number of attributes, and the qualified name and value of the i-th one
  // (0-based, in the parser's order: specified ones first, then defaulted
  // ones). The two accessors return -1 and an empty text when i is out of range.
  int GetLength() const;
  int GetQNameAt(int i, VQTUnicodeString& qName) const;
  int GetValueAt(int i, VQTUnicodeString& value) const;

 private:
  const char* const* m_pairs;
  bool m_namespaces;
};

typedef VQTVar<VQTISAXAttributes> VQTISAXAttributes_var;
