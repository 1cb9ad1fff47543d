#include "framework/VQTJSString.h"

namespace {

// The replacement of each byte that cannot stand as itself in the literal;
// null for every other byte.
const char* ReplacementOf(unsigned char byte) {
  switch (byte) {
    case '\\': return "\\\\";
    case '"': return "\\\"";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: return nullptr;
  }
}

}  // namespace

void VQTAppendJSString(VQTOutputBuffer& out, std::string_view text) {
  size_t runStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char* replacement = ReplacementOf(static_cast<unsigned char>(text[i]));
    if (!replacement) continue;
    out.Append(text.substr(runStart, i - runStart));
    out.Append(std::string_view(replacement, 2));
    runStart = i + 1;
  }
  out.Append(text.substr(runStart));
}
