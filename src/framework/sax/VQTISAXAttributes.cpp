#include "framework/sax/VQTISAXAttributes.h"

#include <cstring>

#include "framework/sax/VQTSAXNames.h"

namespace {

// Whether the NUL-terminated `raw` holds exactly the bytes of `name`.
bool SameBytes(const char* raw, std::string_view name) {
  for (char c : name) {
    if (*raw != c || c == '\0') return false;
    ++raw;
  }
  return *raw == '\0';
}

}  // namespace

const char* VQTISAXAttributes::Find(std::string_view qName) const {
  // A name holding the separator is no qualified name: nothing is written so.
  if (qName.find(kVQTNamespaceSeparator) != std::string_view::npos) return nullptr;
  const char* value = nullptr;
  FindAll(&qName, 1, &value);
  return value;
}

void VQTISAXAttributes::FindAll(const std::string_view* names, size_t count, const char** values) const {
  // Elements carry about ten attributes: a scan beats building any index.
  for (size_t i = 0; i < count; ++i) values[i] = nullptr;
  // The names are tried from the one after the last found on: an attribute
  // missing from the element costs one comparison more, not a full round.
  size_t expected = 0;
  auto find = [names, count, &expected](auto matches) {
    for (size_t j = 0; j < count; ++j) {
      size_t i = expected + j < count ? expected + j : expected + j - count;
      if (matches(names[i])) return i;
    }
    return count;
  };
  for (const char* const* pair = m_pairs; pair && pair[0]; pair += 2) {
    const char* raw = pair[0];
    // A name equal byte for byte to a qualified name is that name (a
    // qualified name holds no separator); only an attribute left unmatched
    // can be one in the parser's namespace form.
    size_t found = find([raw](std::string_view name) { return SameBytes(raw, name); });
    if (found == count && m_namespaces && std::strchr(raw, kVQTNamespaceSeparator))
      found = find([raw](std::string_view name) { return VQTSAXNameIs(raw, name, true); });
    if (found == count) continue;
    if (!values[found]) values[found] = pair[1];  // the first of namesakes wins, as with Find
    expected = found + 1 < count ? found + 1 : 0;
  }
}

int VQTISAXAttributes::GetValue(std::string_view qName, VQTUnicodeString& value) const {
  if (const char* found = Find(qName)) {
    value.Bytes().assign(found);
    return 0;
  }
  value.Reset();
  return -1;
}

int VQTISAXAttributes::GetLength() const {
  int n = 0;
  for (const char* const* pair = m_pairs; pair && pair[0]; pair += 2) ++n;
  return n;
}

int VQTISAXAttributes::GetQNameAt(int i, VQTUnicodeString& qName) const {
  if (i < 0 || i >= GetLength()) {
    qName.Reset();
    return -1;
  }
  VQTAssignQName(VQTSplitSAXName(m_pairs[2 * i], m_namespaces), qName);
  return 0;
}

int VQTISAXAttributes::GetValueAt(int i, VQTUnicodeString& value) const {
  if (i < 0 || i >= GetLength()) {
    value.Reset();
    return -1;
  }
  value.Bytes().assign(m_pairs[2 * i + 1]);
  return 0;
}
