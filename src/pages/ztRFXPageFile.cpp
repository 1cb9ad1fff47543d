/*
 * Writes a page file in binary mode through a buffer attached to its stream. Close flushes the
 * buffer before fclose and turns either failure into -1.
 */
#include "pages/ztRFXPageFile.h"

#include <cstring>

ztRFXPageFile::~ztRFXPageFile() { Close(); }

bool ztRFXPageFile::Open(const char* path) {
  // An open page is closed first, so reopening never leaves a stream behind.
  Close();
  m_stream = path ? fopen(path, "wb") : nullptr;
  m_out.Attach(m_stream);
  return m_stream != nullptr;
}

int ztRFXPageFile::Close() {
  if (!m_stream) return 0;
  int flushed = m_out.Flush();
  int closed = fclose(m_stream);
  m_stream = nullptr;
  m_out.Attach(nullptr);
  return (flushed != 0 || closed != 0) ? -1 : 0;
}

void ztRFXPrintMessage(const char* prefix, const char* text, const char* suffix) {
  fputs(prefix ? prefix : "", stdout);
  fputs(text ? text : "", stdout);
  fputs(suffix ? suffix : "", stdout);
  fflush(stdout);
}
