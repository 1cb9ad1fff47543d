#include "search/ztRFXSearchText.h"

#include <cstdint>

namespace {

const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Decodes one character at `p` (not past `end`). Returns its length in
// bytes and sets `cp`; an invalid sequence gives length 1 and cp -1, so the
// caller replaces one byte and resumes at the next (the "maximal subpart"
// practice of browsers differs only in how many U+FFFD a broken sequence
// gives, never in what a valid one decodes to).
size_t DecodeOne(const unsigned char* p, const unsigned char* end, int32_t& cp) {
  unsigned char b = p[0];
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  size_t n;
  int32_t min;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1F;
    min = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0F;
    min = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07;
    min = 0x10000;
  } else {
    cp = -1;
    return 1;
  }
  if (static_cast<size_t>(end - p) < n) {
    cp = -1;
    return 1;
  }
  for (size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) {
      cp = -1;
      return 1;
    }
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    cp = -1;
    return 1;
  }
  return n;
}

enum CharClass { kUpper, kLower, kDigit, kOther, kSeparator };

CharClass ClassOf(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return kUpper;
  if (b >= 'a' && b <= 'z') return kLower;
  if (b >= '0' && b <= '9') return kDigit;
  if (b >= 0x80) return kOther;
  return kSeparator;
}

// Length of the UTF-8 character that starts with lead byte `b` (the text is
// sanitized, so the sequence is whole).
size_t CharLength(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  return 2;
}

// Printable ASCII other than the escaped few goes out unchanged.
struct PlainBytes {
  bool at[256] = {};
  constexpr PlainBytes() {
    for (int b = 0x20; b < 0x7F; ++b) at[b] = b != '"' && b != '\\' && b != '\'' && b != '<' && b != '>' && b != '&';
  }
};
constexpr PlainBytes kPlain;

template <class Out>
void AppendJs(std::string_view text, Out& out) {
  static const char kHex[] = "0123456789ABCDEF";
  auto escape16 = [&out](uint32_t u) {
    char e[6] = {'\\', 'u', kHex[(u >> 12) & 15], kHex[(u >> 8) & 15], kHex[(u >> 4) & 15], kHex[u & 15]};
    out.append(e, 6);
  };
  out.append("\"", 1);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = p + text.size();
  const unsigned char* plain = p;  // start of the run of bytes copied as they are
  while (p < end) {
    unsigned char b = *p;
    if (kPlain.at[b]) {
      ++p;
      continue;
    }
    if (p > plain) out.append(reinterpret_cast<const char*>(plain), static_cast<size_t>(p - plain));
    int32_t cp;
    size_t n = DecodeOne(p, end, cp);
    if (cp < 0) cp = 0xFFFD;
    if (cp == '"' || cp == '\\') {
      char e[2] = {'\\', static_cast<char>(cp)};
      out.append(e, 2);
    } else if (cp >= 0x10000) {
      uint32_t v = static_cast<uint32_t>(cp) - 0x10000;
      escape16(0xD800 + (v >> 10));
      escape16(0xDC00 + (v & 0x3FF));
    } else {
      escape16(static_cast<uint32_t>(cp));
    }
    p += n;
    plain = p;
  }
  if (p > plain) out.append(reinterpret_cast<const char*>(plain), static_cast<size_t>(p - plain));
  out.append("\"", 1);
}

// Gives VQTOutputBuffer the append(pointer, length) of std::string.
struct BufferSink {
  VQTOutputBuffer& out;
  void append(const char* bytes, size_t n) { out.Append(std::string_view(bytes, n)); }
};

// Counts what would be appended.
struct CountSink {
  size_t bytes = 0;
  void append(const char*, size_t n) { bytes += n; }
};

}  // namespace

void ztRFXSanitizeUtf8(std::string_view bytes, std::string& out) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* end = p + bytes.size();
  while (p < end) {
    const unsigned char* run = p;
    while (p < end && *p < 0x80) ++p;  // ASCII, the common case
    out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
    if (p == end) break;
    int32_t cp;
    size_t n = DecodeOne(p, end, cp);
    if (cp < 0)
      out.append(kReplacement, 3);
    else
      out.append(reinterpret_cast<const char*>(p), n);
    p += n;
  }
}

void ztRFXFoldAscii(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

void ztRFXAppendNameKey(std::string_view name, std::string& out) {
  size_t from = out.size();
  ztRFXSanitizeUtf8(name, out);
  for (size_t i = from; i < out.size(); ++i)
    if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
}

size_t ztRFXAppendHumpInitials(std::string_view s, std::string& out) {
  size_t humps = 0;
  CharClass prev = kSeparator;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    size_t n = CharLength(b);
    if (i + n > s.size()) n = s.size() - i;  // never past the end, whatever the input
    CharClass c = ClassOf(b);
    bool start = false;
    if (c != kSeparator) {
      if (prev == kSeparator) {
        start = true;
      } else if (c == kUpper && (prev == kLower || prev == kDigit || prev == kOther)) {
        start = true;
      } else if (c == kUpper && prev == kUpper && i + 1 < s.size() &&
                 ClassOf(static_cast<unsigned char>(s[i + 1])) == kLower) {
        start = true;
      } else if (c == kDigit && prev != kDigit) {
        start = true;
      }
    }
    if (start) {
      ++humps;
      if (c == kUpper)
        out.push_back(static_cast<char>(b - 'A' + 'a'));
      else
        out.append(s.data() + i, n);
    }
    prev = c;
    i += n;
  }
  return humps;
}

void ztRFXAppendJsString(std::string_view text, std::string& out) { AppendJs(text, out); }

void ztRFXAppendJsString(std::string_view text, VQTOutputBuffer& out) {
  BufferSink sink{out};
  AppendJs(text, sink);
}

size_t ztRFXJsStringLength(std::string_view text) {
  CountSink count;
  AppendJs(text, count);
  return count.bytes;
}

void ztRFXAppendJsString(std::string_view text, ztRFXSearchCursor& out) { AppendJs(text, out); }
