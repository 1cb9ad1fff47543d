#pragma once
// ztRFXPageFile: one page of the index directory being written. The file is
// opened with fopen in mode "wb"; the page text is gathered in a
// VQTOutputBuffer over that stream and goes out in large blocks. Close()
// flushes and closes, and reports a failed write as a failed close, which is
// how the page writers see a full disk.

#include <cstdio>

#include "framework/VQTOutputBuffer.h"

class ztRFXPageFile {
 public:
  ztRFXPageFile() = default;
  // A page still open here is closed silently (a writer leaving early).
  ~ztRFXPageFile();
  ztRFXPageFile(const ztRFXPageFile&) = delete;
  ztRFXPageFile& operator=(const ztRFXPageFile&) = delete;

  // Creates or truncates `path`; false when it cannot be opened.
  bool Open(const char* path);
  bool IsOpen() const { return m_stream != nullptr; }
  VQTOutputBuffer& Out() { return m_out; }

  // Writes what is pending and closes: 0, or -1 when a write or the close
  // failed. Closing a page that is not open gives 0.
  int Close();

 private:
  FILE* m_stream = nullptr;
  VQTOutputBuffer m_out{nullptr};
};

// Prints one message line on standard output: `prefix`, `text`, `suffix`,
// written unchanged, then flushes so messages keep their place in a log.
void ztRFXPrintMessage(const char* prefix, const char* text = "", const char* suffix = "");
