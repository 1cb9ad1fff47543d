#pragma once
// Texts placed inside the double-quoted string literals of the generated
// scripts (jsTree.js, jslink.js). A text from an object-index file may hold
// any byte; escaped this way it can neither end the literal early nor make
// the script a syntax error.

#include <string_view>

#include "framework/VQTOutputBuffer.h"

// Appends `text` to `out` escaped for a double-quoted JavaScript string:
//   backslash       -> \\       double quote    -> \"
//   line feed 0x0A  -> \n       carriage return -> \r
// Every other byte goes out unchanged, so a text without these four gives
// the same bytes as an unescaped one.
void VQTAppendJSString(VQTOutputBuffer& out, std::string_view text);

// The same for NUL-terminated text; null appends nothing.
inline void VQTAppendJSString(VQTOutputBuffer& out, const char* text) {
  if (text) VQTAppendJSString(out, std::string_view(text));
}
