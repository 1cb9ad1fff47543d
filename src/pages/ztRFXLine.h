#pragma once
// ztRFXLine: the text of one index entry, assembled in a reusable block and
// then handed to the page buffer in a single append. An entry has some
// twenty pieces; appended one by one to the page buffer each would cost a
// call, while here fixed markup is copied with its length known at compile
// time and record texts with the length they carry. The block grows to the
// longest entry of the run and is reused for every entry after it.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

class ztRFXLine {
 public:
  ztRFXLine() : m_data(new char[kInitialCapacity]), m_capacity(kInitialCapacity) {}
  ztRFXLine(const ztRFXLine&) = delete;
  ztRFXLine& operator=(const ztRFXLine&) = delete;

  // NUL-terminated text: the length of a literal is folded at compile time.
  ztRFXLine& operator<<(const char* text) { return text ? Put(text, strlen(text)) : *this; }
  ztRFXLine& operator<<(std::string_view text) { return Put(text.data(), text.size()); }
  ztRFXLine& operator<<(char c) {
    if (m_size == m_capacity) Grow(1);
    m_data[m_size++] = c;
    return *this;
  }

  void Clear() { m_size = 0; }
  std::string_view View() const { return std::string_view(m_data.get(), m_size); }

 private:
  static constexpr size_t kInitialCapacity = 4096;

  ztRFXLine& Put(const char* text, size_t n) {
    if (n > m_capacity - m_size) Grow(n);
    if (n) memcpy(m_data.get() + m_size, text, n);
    m_size += n;
    return *this;
  }
  void Grow(size_t needed) {
    size_t capacity = m_capacity * 2;
    while (capacity - m_size < needed) capacity *= 2;
    std::unique_ptr<char[]> grown(new char[capacity]);
    memcpy(grown.get(), m_data.get(), m_size);
    m_data.swap(grown);
    m_capacity = capacity;
  }

  std::unique_ptr<char[]> m_data;
  size_t m_capacity;
  size_t m_size = 0;
};
