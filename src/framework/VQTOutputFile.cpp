/*
 * Opens a stream with fopen, attaches it to the buffer, and detaches it on close.
 */
#include "framework/VQTOutputFile.h"

VQTOutputFile::~VQTOutputFile() { Close(); }

bool VQTOutputFile::Open(const char* path) {
  Close();
  m_stream = path ? fopen(path, "wb") : nullptr;
  m_out.Attach(m_stream);
  return m_stream != nullptr;
}

int VQTOutputFile::Close() {
  if (!m_stream) return 0;
  // Both the flush and fclose run even when one of them fails; either failure gives -1.
  const int flushed = m_out.Flush();
  const int closed = fclose(m_stream);
  m_stream = nullptr;
  m_out.Attach(nullptr);
  return (flushed != 0 || closed != 0) ? -1 : 0;
}
