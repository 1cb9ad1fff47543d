// Keys and JavaScript literals of the search index.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "search/ztRFXSearchText.h"

namespace {

// One hostile-name case: the label names the gtest case, text is the raw input, literal the exact
// expected output including its quotes.
struct LiteralCase {
  const char* label;
  std::string text;
  std::string literal;
};

// gtest prints a failing parameter through PrintTo, so failures show the label instead of raw,
// possibly unprintable bytes.
void PrintTo(const LiteralCase& c, std::ostream* os) { *os << c.label; }

// Hostile names: each must come out as one inert, pure ASCII literal.
const LiteralCase kLiterals[] = {
    {"plain", "GetName", "\"GetName\""},
    {"double_quote", "a\"b", "\"a\\\"b\""},
    {"single_quote", "it's", "\"it\\u0027s\""},
    {"backslash", "a\\b", "\"a\\\\b\""},
    {"script_end", "</script><script>alert(1)</script>",
     "\"\\u003C/script\\u003E\\u003Cscript\\u003Ealert(1)\\u003C/script\\u003E\""},
    {"comment_open", "<!--x", "\"\\u003C!--x\""},
    {"ampersand", "a&amp;b", "\"a\\u0026amp;b\""},
    {"newline_tab_cr", "a\nb\tc\rd", "\"a\\u000Ab\\u0009c\\u000Dd\""},
    {"nul_and_del", std::string("a\0b\x7f", 4), "\"a\\u0000b\\u007F\""},
    {"line_separators", "a\xE2\x80\xA8z\xE2\x80\xA9", "\"a\\u2028z\\u2029\""},
    {"accented", "D\xC3\xA9j\xC3\xA0", "\"D\\u00E9j\\u00E0\""},
    {"astral", "x\xF0\x9F\x98\x80", "\"x\\uD83D\\uDE00\""},
    {"stray_continuation", "a\x80z", "\"a\\uFFFDz\""},
    {"truncated_sequence", "a\xC3", "\"a\\uFFFD\""},
    {"overlong", "\xC0\xAF", "\"\\uFFFD\\uFFFD\""},
    {"surrogate_in_utf8", "\xED\xA0\x80", "\"\\uFFFD\\uFFFD\\uFFFD\""},
    {"past_u10ffff", "\xF4\x90\x80\x80", "\"\\uFFFD\\uFFFD\\uFFFD\\uFFFD\""},
    {"template_and_dollar", "`${x}`", "\"`${x}`\""},
    {"empty", "", "\"\""},
};

class JsLiteral : public testing::TestWithParam<LiteralCase> {};

TEST_P(JsLiteral, EscapesForEveryContext) {
  std::string out;
  ztRFXAppendJsString(GetParam().text, out);
  EXPECT_EQ(out, GetParam().literal);
  // Beyond exact equality, each output byte must lie in 0x20..0x7E, so no control or non-ASCII
  // byte can leave the escaper.
  for (char c : out) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << static_cast<int>(static_cast<unsigned char>(c));
}

TEST_P(JsLiteral, BufferFormMatchesStringForm) {
  std::string viaString;
  ztRFXAppendJsString(GetParam().text, viaString);
  char* bytes = nullptr;
  size_t size = 0;
  // With a POSIX memory stream, bytes and size are valid only after fflush or fclose, so they are
  // read after the fclose below.
  FILE* memory = open_memstream(&bytes, &size);
  {
    VQTOutputBuffer out(memory, 8);  // tiny: every literal crosses a flush
    ztRFXAppendJsString(GetParam().text, out);
  }
  fclose(memory);
  EXPECT_EQ(std::string(bytes, size), viaString);
  free(bytes);
}

// Names each case by its label; gtest accepts only letters, digits and '_', which every label
// keeps.
INSTANTIATE_TEST_SUITE_P(HostileNames, JsLiteral, testing::ValuesIn(kLiterals),
                         [](const testing::TestParamInfo<LiteralCase>& p) { return std::string(p.param.label); });

TEST(SearchKey, SanitizesThenFoldsAsciiOnly) {
  std::string key;
  // The stray 0x80 becomes the UTF-8 replacement bytes EF BF BD, and only ASCII letters are
  // lowercased.
  ztRFXAppendNameKey("GetÉTÉ\x80Z_9", key);
  EXPECT_EQ(key, "getÉtÉ\xEF\xBF\xBDz_9");  // É is not folded, T is
}

TEST(SearchKey, SanitizedTextKeepsValidUtf8Unchanged) {
  const std::string valid = "a\xC3\xA9\xE2\x80\xA8\xF0\x9F\x98\x80";
  std::string out;
  ztRFXSanitizeUtf8(valid, out);
  EXPECT_EQ(out, valid);
}

// The table the page script's test reads too: one rule on both sides.
TEST(SearchHumps, InitialsFollowTheSharedTable) {
  std::ifstream table(std::string(ZTRFX_TEST_DATA) + "/search/humps.tsv");
  ASSERT_TRUE(table.good());
  std::string line;
  int cases = 0;
  while (std::getline(table, line)) {
    // Blank lines and lines starting with '#' are skipped; every other line must hold a name, a
    // tab, then the expected initials.
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    std::string name = line.substr(0, tab), initials;
    ztRFXAppendHumpInitials(name, initials);
    EXPECT_EQ(initials, line.substr(tab + 1)) << name;
    ++cases;
  }
  // Fails if the table had no rows, so an empty or misplaced file cannot pass silently.
  EXPECT_GT(cases, 0);
}

TEST(SearchHumps, CountsHumpsAndIgnoresSeparatorsOnly) {
  std::string initials;
  // A name made only of separators yields no humps and appends nothing; the return value is the
  // hump count.
  EXPECT_EQ(ztRFXAppendHumpInitials("::__--", initials), 0u);
  EXPECT_EQ(initials, "");
  // initials is still empty here, so appending "ab" leaves exactly "ab".
  EXPECT_EQ(ztRFXAppendHumpInitials("aB", initials), 2u);
  EXPECT_EQ(initials, "ab");
}

}  // namespace
