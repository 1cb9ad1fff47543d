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

namespace {

// The conversion letter of a format holding one integer conversion ("%d",
// "%u", "%5i", "id=%x"...); 0 for any other format. Only such formats reach
// sscanf, so a stray "%s" or a second conversion can never write past the
// target.
char IntegerConversion(const char* format) {
  if (!format) return 0;
  const char* percent = std::strchr(format, '%');
  if (!percent) return 0;
  const char* p = percent + 1;
  while (*p >= '0' && *p <= '9') ++p;
  if (*p == '\0' || !std::strchr("diuxo", *p) || std::strchr(p + 1, '%')) return 0;
  return *p;
}

// sscanf gives exactly the C reading rules (leading white space, sign, wrap
// of out-of-range values for %u); the value is read into the type the
// conversion names and then converted to the target's type.
template <class Target>
int ScanNumber(const std::string& text, const char* format, Target& target) {
  // The common case, up to nine plain digits under "%d" or "%u", reads the
  // same by hand as through sscanf, at a fraction of the cost.
  if (format && (std::strcmp(format, "%d") == 0 || std::strcmp(format, "%u") == 0) && !text.empty() &&
      text.size() <= 9) {
    unsigned int value = 0;
    bool digits = true;
    for (char c : text) {
      if (c < '0' || c > '9') {
        digits = false;
        break;
      }
      value = value * 10 + static_cast<unsigned int>(c - '0');
    }
    if (digits) {
      target = static_cast<Target>(value);
      return 0;
    }
  }
  char conversion = IntegerConversion(format);
  if (conversion == 0) return -1;
    // The caller's format is checked above to hold exactly one integer
    // conversion, which the argument matches.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  if (conversion == 'd' || conversion == 'i') {
    int value = 0;
    if (std::sscanf(text.c_str(), format, &value) != 1) return -1;
    target = static_cast<Target>(value);
  } else {
    unsigned int value = 0;
    if (std::sscanf(text.c_str(), format, &value) != 1) return -1;
    target = static_cast<Target>(value);
  }
#pragma GCC diagnostic pop
  return 0;
}

}  // namespace

int VQTUnicodeString::ConvertToNum(int& target, const char* format) const {
  return ScanNumber(m_bytes, format, target);
}

int VQTUnicodeString::ConvertToNum(unsigned int& target, const char* format) const {
  return ScanNumber(m_bytes, format, target);
}
