#include "framework/VQTOutputBuffer.h"

VQTOutputBuffer::VQTOutputBuffer(FILE* stream, size_t flushAt) : m_stream(stream), m_flushAt(flushAt) {
  m_pending.reserve(flushAt + 4096);
}

int VQTOutputBuffer::Flush() {
  if (!m_pending.empty()) {
    if (m_stream && fwrite(m_pending.data(), 1, m_pending.size(), m_stream) != m_pending.size()) m_failed = true;
    m_pending.clear();
  }
  return m_failed ? -1 : 0;
}
