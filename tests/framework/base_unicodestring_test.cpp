// VQTUnicodeString: byte lengths, sub-strings, byte-wise order and number
// reading with the C library's rules.

#include <gtest/gtest.h>

#include <cstdio>

#include <string>

#include "framework/VQTUnicodeString.h"

namespace {

// As glibc's sscanf reads them: leading blanks and a sign are taken, digits
// are read up to the first non-digit, "%u" wraps a negative or too large
// value into 32 bits; when no digit can be read the target keeps its value.
TEST(BaseUnicodeString, ConvertToNumReadsLikeSscanf) {
  struct Case {
    const char* text;
    const char* format;
    int result;
    long long value;  // the target after the call, which starts at 77
  };
  const Case cases[] = {
      {"-1", "%u", 0, 4294967295LL},
      {"4294967296", "%u", 0, 0},
      {"4294967295", "%u", 0, 4294967295LL},
      {"12ab", "%u", 0, 12},
      {"12ab", "%d", 0, 12},
      {"  42", "%d", 0, 42},
      {"+7", "%d", 0, 7},
      {"-15", "%d", 0, -15},
      {"007", "%d", 0, 7},
      {"ab", "%d", -1, 77},
      {"ab", "%u", -1, 77},
      {"", "%d", -1, 77},
      {"-", "%d", -1, 77},
      {" x1", "%u", -1, 77},
      {"12", "%s", -1, 77},  // not an integer conversion: nothing is read
      {"12", "%d%d", -1, 77},
      {"12", nullptr, -1, 77},
  };
  for (const Case& c : cases) {
    unsigned int u = 77;
    int d = 77;
    VQTUnicodeString text(c.text);
    const char* f = c.format ? c.format : "(null)";
    if (c.format && std::string(c.format) == "%u") {
      EXPECT_EQ(text.ConvertToNum(u, c.format), c.result) << c.text << " " << f;
      EXPECT_EQ(static_cast<long long>(u), c.value) << c.text << " " << f;
    } else {
      EXPECT_EQ(text.ConvertToNum(d, c.format), c.result) << c.text << " " << f;
      EXPECT_EQ(static_cast<long long>(d), c.value) << c.text << " " << f;
    }
  }
}

// A target of the other signedness gets the value the format reads,
// converted to its type.
TEST(BaseUnicodeString, ConvertToNumAcrossSignedness) {
  int d = 0;
  EXPECT_EQ(VQTUnicodeString("-1").ConvertToNum(d, "%u"), 0);
  EXPECT_EQ(d, -1);
  unsigned int u = 0;
  EXPECT_EQ(VQTUnicodeString("-2").ConvertToNum(u, "%d"), 0);
  EXPECT_EQ(u, 4294967294u);
}

TEST(BaseUnicodeString, LengthsAreBytes) {
  VQTUnicodeString s("Caf\xC3\xA9");
  EXPECT_EQ(s.GetLengthInByte(), 5);
  s.Append('!').Append(" \xE2\x82\xAC");
  EXPECT_EQ(std::string(s.ConvertToChar()), "Caf\xC3\xA9! \xE2\x82\xAC");
  EXPECT_EQ(s.GetLengthInByte(), 10);
  s.Reset();
  EXPECT_EQ(s.GetLengthInByte(), 0);
  EXPECT_EQ(std::string(VQTUnicodeString(static_cast<const char*>(nullptr)).ConvertToChar()), "");
}

TEST(BaseUnicodeString, SubStringClippedToTheString) {
  VQTUnicodeString s("abcdef");
  struct Case {
    int start, length;
    const char* expected;
  };
  const Case cases[] = {{0, 3, "abc"}, {2, 2, "cd"}, {4, 10, "ef"}, {6, 1, ""}, {-1, 2, ""}, {1, 0, ""}, {1, -3, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(std::string(s.SubString(c.start, c.length).ConvertToChar()), c.expected) << c.start << "," << c.length;
}

// Bytes compare as unsigned: a byte of 0x80 or more sorts after ASCII.
TEST(BaseUnicodeString, SortCompareByteWise) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {{"a", "b", -1}, {"b", "a", 1},        {"ab", "ab", 0}, {"ab", "abc", -1},
                        {"Z", "a", -1}, {"\xC3\xA9", "z", 1}, {"", "", 0},     {"", "a", -1}};
  for (const Case& c : cases) {
    int r = VQTUnicodeString(c.a).SortCompare(VQTUnicodeString(c.b));
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
  EXPECT_TRUE(VQTUnicodeString("x") == VQTUnicodeString("x"));
  EXPECT_TRUE(VQTUnicodeString("x") != VQTUnicodeString("X"));
  EXPECT_FALSE(VQTUnicodeString("") == static_cast<const char*>(nullptr));
}

}  // namespace

// Plain digit strings take a short path: it must agree with sscanf everywhere,
// including leading zeros and the lengths where the short path gives way.
TEST(BaseUnicodeString, ConvertToNumOfPlainDigitsAgreesWithSscanf) {
  const char* samples[] = {"0",          "7",          "007",        "123456789",  "999999999",    "1000000000",
                           "2147483647", "2147483648", "4294967295", "4294967296", "000000000012", "98765432109876"};
  for (const char* text : samples) {
    unsigned int expectedU = 0, gotU = 0;
    int expectedD = 0, gotD = 0;
    ASSERT_EQ(std::sscanf(text, "%u", &expectedU), 1);
    ASSERT_EQ(std::sscanf(text, "%d", &expectedD), 1);
    EXPECT_EQ(VQTUnicodeString(text).ConvertToNum(gotU, "%u"), 0);
    EXPECT_EQ(VQTUnicodeString(text).ConvertToNum(gotD, "%d"), 0);
    EXPECT_EQ(gotU, expectedU) << text;
    EXPECT_EQ(gotD, expectedD) << text;
  }
}
