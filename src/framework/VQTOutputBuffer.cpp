/*
 * Sends buffered text to the stream and remembers any short write until the next Attach.
 */
#include "framework/VQTOutputBuffer.h"

VQTOutputBuffer::VQTOutputBuffer(FILE* stream, size_t flushAt)
    : m_stream(stream), m_data(new char[flushAt ? flushAt : 1]), m_capacity(flushAt ? flushAt : 1) {}

void VQTOutputBuffer::Write(const char* bytes, size_t n) {
  if (m_stream && fwrite(bytes, 1, n, m_stream) != n) m_failed = true;
}

int VQTOutputBuffer::Flush() {
  if (m_size) {
    Write(m_data.get(), m_size);
    m_size = 0;
  }
  return m_failed ? -1 : 0;
}

VQTOutputBuffer& VQTOutputBuffer::PutPastEnd(const char* text, size_t n) {
  // Pending text goes out first to keep the order; a piece larger than the whole buffer is written
  // directly, otherwise it starts the emptied buffer.
  Flush();
  if (n > m_capacity) {
    Write(text, n);
    return *this;
  }
  memcpy(m_data.get(), text, n);
  m_size = n;
  return *this;
}
