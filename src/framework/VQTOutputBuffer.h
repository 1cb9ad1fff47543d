#pragma once
// VQTOutputBuffer: page text collected in one block and handed to a C stream
// in large writes. Writers format entries straight into it, piece by piece:
// fixed markup is copied with its length known at compile time and record
// texts with the length they carry. Nothing is ever read as a format, so a
// percent sign in a name goes out unchanged.
//
// Lifetime: the buffer does not own its stream; the stream must stay open
// while it is attached (the destructor flushes into it). Thread safety: none.

#include <cassert>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

class VQTOutputBuffer {
 public:
  // Pending text is written when the next piece would take it past
  // `flushAt` bytes; a piece larger than that is written on its own.
  explicit VQTOutputBuffer(FILE* stream = nullptr, size_t flushAt = 256u << 10);
  ~VQTOutputBuffer() { Flush(); }
  VQTOutputBuffer(const VQTOutputBuffer&) = delete;
  VQTOutputBuffer& operator=(const VQTOutputBuffer&) = delete;

  FILE* Stream() const { return m_stream; }
  // Starts over on `stream` (null: text is dropped at each flush), with no
  // failure recorded: a failed write to the previous stream is not reported
  // for this one.
  // REQUIRES: nothing pending (Flush() first).
  void Attach(FILE* stream) {
    assert(m_size == 0);
    m_stream = stream;
    m_failed = false;
  }

  VQTOutputBuffer& Append(std::string_view text) { return Put(text.data(), text.size()); }
  // NUL-terminated text (null: nothing): the length of a literal is folded
  // at compile time.
  VQTOutputBuffer& Append(const char* text) { return text ? Put(text, strlen(text)) : *this; }
  VQTOutputBuffer& Append(char c) {
    if (m_size == m_capacity) Flush();
    m_data[m_size++] = c;
    return *this;
  }
  VQTOutputBuffer& operator<<(std::string_view text) { return Append(text); }
  VQTOutputBuffer& operator<<(const char* text) { return Append(text); }
  VQTOutputBuffer& operator<<(char c) { return Append(c); }

  // Writes the pending text to the stream (dropped when there is none).
  // -1 when a write came up short, at this or any earlier flush since the
  // stream was attached.
  int Flush();
  bool Failed() const { return m_failed; }

 private:
  VQTOutputBuffer& Put(const char* text, size_t n) {
    // Invariant: m_size <= m_capacity.
    assert(m_size <= m_capacity);
    if (n > m_capacity - m_size) return PutPastEnd(text, n);
    if (n) memcpy(m_data.get() + m_size, text, n);
    m_size += n;
    return *this;
  }
  VQTOutputBuffer& PutPastEnd(const char* text, size_t n);
  void Write(const char* bytes, size_t n);

  FILE* m_stream;
  std::unique_ptr<char[]> m_data;
  size_t m_capacity;
  size_t m_size = 0;
  bool m_failed = false;
};
