#include "framework/VQTUnicodeString.h"

#include <cstdio>
#include <cstring>

VQTUnicodeString::VQTUnicodeString(const char* bytes) {
  if (bytes) m_bytes.assign(bytes);
}

VQTUnicodeString::VQTUnicodeString(const char* bytes, size_t length) {
  if (bytes) m_bytes.assign(bytes, length);
}

VQTUnicodeString& VQTUnicodeString::operator=(const char* bytes) {
  if (bytes)
    m_bytes.assign(bytes);
  else
    m_bytes.clear();
  return *this;
}

VQTUnicodeString& VQTUnicodeString::Append(const char* bytes) {
  if (bytes) m_bytes.append(bytes);
  return *this;
}

VQTUnicodeString VQTUnicodeString::SubString(int start, int length) const {
  if (start < 0 || length <= 0 || static_cast<size_t>(start) >= m_bytes.size()) return VQTUnicodeString();
  return VQTUnicodeString(std::string_view(m_bytes).substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

int VQTUnicodeString::SortCompare(const VQTUnicodeString& other) const {
  int c = m_bytes.compare(other.m_bytes);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// sscanf gives exactly the C reading rules (leading white space, sign, wrap of
// out-of-range values for %u); the target keeps its value when nothing is read.
int VQTUnicodeString::ConvertToNum(int& target, const char* format) const {
  int value = 0;
  if (!format || std::sscanf(m_bytes.c_str(), format, &value) != 1) return -1;
  target = value;
  return 0;
}

int VQTUnicodeString::ConvertToNum(unsigned int& target, const char* format) const {
  unsigned int value = 0;
  if (!format || std::sscanf(m_bytes.c_str(), format, &value) != 1) return -1;
  target = value;
  return 0;
}
