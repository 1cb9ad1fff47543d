#pragma once
// Texts of the search index: how a name becomes the keys the reader's browser
// looks it up by, and how any text becomes a JavaScript string literal.
//
// Names are UTF-8 bytes as the parser delivered them, but the browser sees
// code points. So every key is built from the name's *sanitized* form (each
// invalid UTF-8 sequence replaced by U+FFFD), in which byte order and code
// point order agree: the page script (assets/search.js) sorts and compares
// keys exactly as the writer did. Case folding touches A..Z only, on both
// sides.
//
// The hump rules here and in search.js are one rule written twice; the table
// of cases in tests/search/search_text_test.cpp and tests/search/search_js_test.js
// holds them together.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/VQTOutputBuffer.h"
#include "search/ztRFXSearchCursor.h"

// Appends `bytes` to `out` with every invalid UTF-8 sequence (a stray
// continuation byte, a truncated or overlong sequence, a surrogate, a value
// past U+10FFFF) replaced by U+FFFD, as a browser decodes it.
void ztRFXSanitizeUtf8(std::string_view bytes, std::string& out);

// A..Z become a..z in place; every other byte is kept.
void ztRFXFoldAscii(std::string& text);

// Appends the search key of a name: the sanitized name, folded.
void ztRFXAppendNameKey(std::string_view name, std::string& out);

// Appends the hump initials of a sanitized name: the folded first character
// of each hump. A hump starts at the first character that is not a
// separator, after a separator, at an upper-case letter that follows a
// lower-case letter, a digit or a non-ASCII character, at an upper-case
// letter followed by a lower-case one after another upper-case letter
// ("XMLParser": XML, Parser), and at a digit after a non-digit. Separators
// are the ASCII characters that are not letters or digits. Returns the
// number of humps.
size_t ztRFXAppendHumpInitials(std::string_view sanitized, std::string& out);

// Appends `text` as a double-quoted JavaScript string literal that is safe in
// every place a script can stand (a file loaded by <script src>, inline in a
// page, inside an HTML attribute): the literal is pure ASCII. Escaped are the
// quotes and the backslash, '<' and '>' (no "</script>" or "<!--"), '&',
// control characters and DEL, and every non-ASCII character (U+2028 and
// U+2029 included) as \uXXXX, characters past U+FFFF as a surrogate pair.
// Invalid UTF-8 becomes \uFFFD.
void ztRFXAppendJsString(std::string_view text, std::string& out);
void ztRFXAppendJsString(std::string_view text, VQTOutputBuffer& out);
void ztRFXAppendJsString(std::string_view text, ztRFXSearchCursor& out);

// Appends `n` in decimal to `out` (a std::string or a ztRFXSearchCursor).
template <class Out>
void ztRFXAppendDecimal(Out& out, uint64_t n) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  out.append(p, static_cast<size_t>(end - p));
}

// The number of bytes ztRFXAppendJsString appends for `text`.
size_t ztRFXJsStringLength(std::string_view text);
