#pragma once
// VQTOutputBuffer: page text collected in one growable block and handed to a
// C stream in large writes. Writers append fixed markup and record texts
// through it; nothing is ever read as a format, so a percent sign in a name
// goes out unchanged. The buffer does not own the stream.

#include <cstdio>
#include <string>
#include <string_view>

class VQTOutputBuffer {
 public:
  // Pending text is written once it reaches `flushAt` bytes.
  explicit VQTOutputBuffer(FILE* stream = nullptr, size_t flushAt = 256u << 10);
  ~VQTOutputBuffer() { Flush(); }
  VQTOutputBuffer(const VQTOutputBuffer&) = delete;
  VQTOutputBuffer& operator=(const VQTOutputBuffer&) = delete;

  FILE* Stream() const { return m_stream; }
  void Attach(FILE* stream) { m_stream = stream; }

  VQTOutputBuffer& Append(std::string_view text) {
    m_pending.append(text);
    if (m_pending.size() >= m_flushAt) Flush();
    return *this;
  }
  VQTOutputBuffer& Append(const char* text) { return text ? Append(std::string_view(text)) : *this; }
  VQTOutputBuffer& Append(char c) {
    m_pending.push_back(c);
    if (m_pending.size() >= m_flushAt) Flush();
    return *this;
  }
  VQTOutputBuffer& operator<<(std::string_view text) { return Append(text); }
  VQTOutputBuffer& operator<<(const char* text) { return Append(text); }
  VQTOutputBuffer& operator<<(char c) { return Append(c); }

  // Writes the pending text to the stream (dropped when there is none).
  // -1 when a write came up short, at this or any earlier flush.
  int Flush();
  bool Failed() const { return m_failed; }

 private:
  FILE* m_stream;
  size_t m_flushAt;
  std::string m_pending;
  bool m_failed = false;
};
