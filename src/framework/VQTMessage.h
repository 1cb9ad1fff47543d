#pragma once
// The one way the system prints its messages and progress lines.
//
// A message is written in pieces as they stand: no piece is ever read as a
// printf format, so a percent sign in a path or a name goes out unchanged.
// The stream is flushed after each message, so that messages keep their
// place among the progress lines in a log or a pipe.
//
// While a VQTMessageCapture is active on a thread, what that thread prints is
// kept in the capture, stream by stream in order, and printed later in one
// go: work run on several threads at once shows its lines in the order that
// running it piece after piece would have printed them.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// Prints `prefix`, `text` and `suffix` (a null piece prints nothing) on
// `stream`, then flushes it; or keeps them in this thread's capture.
void VQTPrintMessageOn(FILE* stream, const char* prefix, const char* text = nullptr, const char* suffix = nullptr);

// The same on standard output.
inline void VQTPrintMessage(const char* prefix, const char* text = nullptr, const char* suffix = nullptr) {
  VQTPrintMessageOn(stdout, prefix, text, suffix);
}

// Prints the program's own message `format` with its first "%s" replaced by
// `argument` (null: nothing); nothing else in the format is interpreted.
void VQTPrintFormatted(FILE* stream, const char* format, const char* argument);

class VQTMessageCapture {
 public:
  // Captures what the calling thread prints until End or destruction
  // (captures nest: the previous one resumes after).
  VQTMessageCapture();
  ~VQTMessageCapture() { End(); }
  VQTMessageCapture(const VQTMessageCapture&) = delete;
  VQTMessageCapture& operator=(const VQTMessageCapture&) = delete;

  // Stops capturing; must run on the thread that created the capture.
  void End();
  // Prints what was kept, in order, each on its stream.
  void Print() const;

 private:
  friend void VQTPrintMessageOn(FILE*, const char*, const char*, const char*);
  std::vector<std::pair<FILE*, std::string>> m_kept;
  VQTMessageCapture* m_previous;
  bool m_active = true;
};
