#pragma once
// VQTUnicodeString: the value string every part of the system passes around.
// It holds UTF-8 bytes as the XML parser delivers them; every length is a byte
// length. A thin layer over std::string so that page writers can append to it
// in large blocks without per-call allocation once it has grown.

#include <cstddef>
#include <string>
#include <string_view>

class VQTUnicodeString {
 public:
  VQTUnicodeString() = default;
  VQTUnicodeString(const char* bytes);  // NOLINT: built from NUL-terminated bytes (null gives empty)
  VQTUnicodeString(const char* bytes, size_t length);
  explicit VQTUnicodeString(std::string_view bytes) : m_bytes(bytes) {}
  VQTUnicodeString(const VQTUnicodeString&) = default;
  VQTUnicodeString(VQTUnicodeString&&) noexcept = default;
  VQTUnicodeString& operator=(const VQTUnicodeString&) = default;
  VQTUnicodeString& operator=(VQTUnicodeString&&) noexcept = default;
  VQTUnicodeString& operator=(const char* bytes);
  virtual ~VQTUnicodeString() = default;

  VQTUnicodeString& Append(const VQTUnicodeString& other) {
    m_bytes.append(other.m_bytes);
    return *this;
  }
  VQTUnicodeString& Append(const char* bytes);
  VQTUnicodeString& Append(const char* bytes, size_t length) {
    m_bytes.append(bytes, length);
    return *this;
  }
  VQTUnicodeString& Append(std::string_view bytes) {
    m_bytes.append(bytes);
    return *this;
  }
  VQTUnicodeString& Append(char c) {
    m_bytes.push_back(c);
    return *this;
  }

  void Reset() { m_bytes.clear(); }
  int GetLengthInByte() const { return static_cast<int>(m_bytes.size()); }
  size_t Size() const { return m_bytes.size(); }
  bool IsEmpty() const { return m_bytes.empty(); }

  // NUL-terminated bytes, valid while the string is unchanged.
  const char* ConvertToChar() const { return m_bytes.c_str(); }
  std::string_view View() const { return m_bytes; }
  // A string reads as its bytes wherever bytes are taken, as std::string does.
  operator std::string_view() const { return m_bytes; }  // NOLINT: implicit on purpose
  std::string& Bytes() { return m_bytes; }
  const std::string& Bytes() const { return m_bytes; }

  // Bytes [start, start+length) with a 0-based start; clipped to the string.
  VQTUnicodeString SubString(int start, int length) const;

  // Byte-wise collating comparison: negative, 0 or positive.
  int SortCompare(const VQTUnicodeString& other) const;

  // Reads a number like C formatted input with "%d" (int) or "%u" (unsigned):
  // "-1" as "%u" gives 4294967295, "12ab" gives 12. The format holds one
  // integer conversion (d, i, u, x or o). Returns 0 when a number was read;
  // otherwise -1 and the target is unchanged.
  int ConvertToNum(int& target, const char* format) const;
  int ConvertToNum(unsigned int& target, const char* format) const;

  bool operator==(const VQTUnicodeString& other) const { return m_bytes == other.m_bytes; }
  bool operator!=(const VQTUnicodeString& other) const { return m_bytes != other.m_bytes; }
  bool operator==(const char* bytes) const { return bytes && m_bytes == bytes; }

 private:
  std::string m_bytes;
};
