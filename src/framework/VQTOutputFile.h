#pragma once
// VQTOutputFile: one file being written, from open to close. Every page of
// the index directory and the link script goes through one: the writer opens
// it, fills Out(), closes it, and reports a failed open or close with its own
// message (VQTPrintMessage). The file is opened with fopen in mode "wb"; the
// text is gathered in a VQTOutputBuffer over that stream and goes out in
// large blocks. A write that came up short shows as a failed Close(), which is
// how the writers see a full disk.
//
// Thread safety: none; one thread owns a file from open to close.

#include <cstdio>

#include "framework/VQTOutputBuffer.h"

class VQTOutputFile {
 public:
  VQTOutputFile() = default;
  // Gathers up to `flushAt` bytes before writing (see VQTOutputBuffer).
  explicit VQTOutputFile(size_t flushAt) : m_out(nullptr, flushAt) {}
  // A file still open here is flushed and closed silently (a writer leaving
  // early after a failure it has already reported).
  ~VQTOutputFile();
  VQTOutputFile(const VQTOutputFile&) = delete;
  VQTOutputFile& operator=(const VQTOutputFile&) = delete;

  // Creates or truncates `path`; false when it cannot be opened (or `path` is
  // null). A file still open is closed silently first.
  bool Open(const char* path);
  bool IsOpen() const { return m_stream != nullptr; }

  // The text of the file. While no file is open, text given to it is dropped.
  VQTOutputBuffer& Out() { return m_out; }

  // Writes what is pending and closes: 0, or -1 when a write since Open() or
  // the close itself failed. Closing a file that is not open gives 0. The
  // object may be opened again afterwards; an earlier failure never carries
  // over to the next file.
  int Close();

 private:
  FILE* m_stream = nullptr;
  VQTOutputBuffer m_out{nullptr};
};
