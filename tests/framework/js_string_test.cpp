// Texts escaped for a double-quoted JavaScript string.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framework/VQTJSString.h"
#include "test_support.h"

namespace {

// The buffer lives in an inner scope, so it is destroyed and its content written before fclose;
// closing the stream first would leave the buffer writing to a closed FILE.
std::string Escaped(std::string_view text) {
  ztest::TempDir dir;
  std::string path = dir / "out";
  FILE* stream = fopen(path.c_str(), "wb");
  EXPECT_NE(stream, nullptr);
  {
    VQTOutputBuffer out(stream, 4);  // small blocks: runs cross flushes
    VQTAppendJSString(out, text);
  }
  fclose(stream);
  return ztest::ReadFile(path);
}

TEST(JSString, EscapesBackslashQuoteLineFeedAndCarriageReturnOnly) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"", ""},
      {"Plain_8h", "Plain_8h"},
      {"\"", "\\\""},
      {"\\", "\\\\"},
      {"\\u0041", "\\\\u0041"},
      {"a\nb\rc", "a\\nb\\rc"},
      {"\";alert(1);//", "\\\";alert(1);//"},
      {"'<>&\t\x01\x7f", "'<>&\t\x01\x7f"},
      {"\xc3\xa9\xe2\x80\xa8\xff", "\xc3\xa9\xe2\x80\xa8\xff"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\\\"\n\r\\", "\\\\\\\"\\n\\r\\\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Escaped(c.text), c.escaped);
  }
}

TEST(JSString, LongTextsKeepEveryByte) {
  std::string text;
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    text += (i % 7 == 0) ? '"' : 'x';
    // Every seventh byte is a quote and grows to two bytes, so escapes fall across the 4-byte
    // flush boundaries.
    expected += (i % 7 == 0) ? "\\\"" : "x";
  }
  EXPECT_EQ(Escaped(text), expected);
}

TEST(JSString, NullTextAppendsNothing) {
  ztest::TempDir dir;
  std::string path = dir / "out";
  FILE* stream = fopen(path.c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  {
    VQTOutputBuffer out(stream);
    // A null text writes nothing and leaves the file empty.
    VQTAppendJSString(out, static_cast<const char*>(nullptr));
  }
  fclose(stream);
  EXPECT_EQ(ztest::ReadFile(path), "");
}

}  // namespace
