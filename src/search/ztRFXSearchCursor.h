#pragma once
// A writer into memory laid out beforehand: the index writer measures every
// file before it makes it, then fills a buffer of exactly that size. Writing
// past the end is refused with an exception, never done: it would mean the
// measure and the text disagree.

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string_view>

class ztRFXSearchCursor {
 public:
  ztRFXSearchCursor(char* begin, char* end) : m_at(begin), m_end(end) {}

  void append(const char* bytes, size_t n) {
    if (n > static_cast<size_t>(m_end - m_at)) Overflow();
    if (n) memcpy(m_at, bytes, n);
    m_at += n;
  }
  void append(std::string_view text) { append(text.data(), text.size()); }
  void push_back(char c) {
    if (m_at == m_end) Overflow();
    *m_at++ = c;
  }
  bool AtEnd() const { return m_at == m_end; }

 private:
  [[noreturn]] static void Overflow() { throw std::logic_error("search index: a text outgrew its measure"); }

  char* m_at;
  char* m_end;
};
