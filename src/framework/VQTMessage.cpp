/*
 * Writes message pieces to a stream and flushes it; while a capture is active on the thread,
 * t_capture (the innermost capture) keeps the text instead, and Print later replays it.
 */
#include "framework/VQTMessage.h"

#include <cstring>
#include <initializer_list>

namespace {
thread_local VQTMessageCapture* t_capture = nullptr;
}  // namespace

void VQTPrintMessageOn(FILE* stream, const char* prefix, const char* text, const char* suffix) {
  if (VQTMessageCapture* capture = t_capture) {
    auto& kept = capture->m_kept;
    // Pieces for the same stream join one entry; a change of stream starts a new one, so the order
    // across streams is kept.
    if (kept.empty() || kept.back().first != stream) kept.emplace_back(stream, std::string());
    for (const char* piece : {prefix, text, suffix})
      if (piece) kept.back().second.append(piece);
    return;
  }
  for (const char* piece : {prefix, text, suffix})
    if (piece) fputs(piece, stream);
  fflush(stream);
}

void VQTPrintFormatted(FILE* stream, const char* format, const char* argument) {
  const char* at = format ? std::strstr(format, "%s") : nullptr;
  if (!at) {
    VQTPrintMessageOn(stream, format);
    return;
  }
  std::string head(format, static_cast<size_t>(at - format));
  // For example, "found %s files" with "3" goes out as "found ", "3", " files".
  VQTPrintMessageOn(stream, head.c_str(), argument, at + 2);
}

VQTMessageCapture::VQTMessageCapture() : m_previous(t_capture) { t_capture = this; }

void VQTMessageCapture::End() {
  if (!m_active) return;
  m_active = false;
  if (t_capture == this) t_capture = m_previous;
}

void VQTMessageCapture::Print() const {
  for (const auto& piece : m_kept) VQTPrintMessageOn(piece.first, piece.second.c_str());
}
