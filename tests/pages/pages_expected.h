#pragma once
// Readers for the page writer tests: the expected pages and what a stream
// received (workspaces are built with ws_builder.h).

#include <cstdio>
#include <string>

#include "test_support.h"

namespace pagestest {

// Contents of tests/data/pages/<relPath>.
inline std::string Expected(const std::string& relPath) {
  return ztest::ReadFile(std::string(ZTRFX_TEST_DATA) + "/pages/" + relPath);
}

// Everything written to a stream so far (the stream is left at its end).
inline std::string StreamText(FILE* stream) {
  fflush(stream);
  long size = ftell(stream);
  std::string text(static_cast<size_t>(size), '\0');
  rewind(stream);
  size_t n = fread(&text[0], 1, text.size(), stream);
  text.resize(n);
  return text;
}

}  // namespace pagestest
