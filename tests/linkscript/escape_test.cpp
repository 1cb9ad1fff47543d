// The two escapers of the link script: codeName for keys, transcode for page
// file names.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "linkscript/editJS.h"

namespace {

struct TranscodeCase {
  const char* label;
  std::string source;  // the terminating NUL is passed as a last byte, as the writer does
  int result;
  std::string output;
  int capacity;  // after the call
};

// Capacity starts at the source length plus one; it grows by 15 for "&", 20
// for "<" and ">", 25 for everything else, whenever the output position plus
// the room of the next byte (replacement + 1) passes it.
TEST(Transcode, EscapesAndGrowsInItsSteps) {
  const TranscodeCase cases[] = {
      {"plain", "abc", 0, "abc", 29},            // the NUL needs 3+2 > 4: one step of 25
      {"ampersand alone", "&", 0, "&amp;", 17},  // 0+6 > 2: step 15, NUL fits
      {"less than", "<", 0, "&lt;", 22},         // 0+5 > 2: step 20
      {"greater than", ">", 0, "&gt;", 22},
      {"apostrophe", "'", 0, "&apos;", 27},  // 0+7 > 2: step 25
      {"double quote", "\"", 0, "&quot;", 27},
      // "&" fits its room of 6 at once, "<" needs a step of 20, the rest fit,
      // the NUL at position 25 needs another step of 25.
      {"all five", "&<>'\"", 0, "&amp;&lt;&gt;&apos;&quot;", 51},
      {"229 bytes fit", std::string(229, 'p'), 0, std::string(229, 'p'), 255},
      {"230 bytes do not", std::string(230, 'p'), 1, std::string(230, 'p'), 231},
      {"one escape, 229 bytes", "a&" + std::string(227, 'p'), 0, "a&amp;" + std::string(227, 'p'), 255},
      {"one escape, 230 bytes", "a&" + std::string(228, 'p'), 1, "a&amp;" + std::string(224, 'p'), 231},
      {"apostrophe, 229 bytes", "q'" + std::string(227, 'p'), 0, "q&apos;" + std::string(227, 'p'), 255},
      {"apostrophe, 230 bytes", "q'" + std::string(228, 'p'), 1, "q&apos;" + std::string(223, 'p'), 231},
      // Seven escapes need two steps of 25, which a 222-byte name cannot take.
      {"seven escapes, 197 bytes", std::string(7, '&') + std::string(190, 'p'), 0,
       "&amp;&amp;&amp;&amp;&amp;&amp;&amp;" + std::string(190, 'p'), 248},
      {"seven escapes, 222 bytes", std::string(7, '&') + std::string(215, 'p'), 1,
       "&amp;&amp;&amp;&amp;&amp;&amp;&amp;" + std::string(212, 'p'), 248},
      {"cut on an ampersand", std::string(240, 'p') + "&", 1, std::string(240, 'p'), 242},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    int capacity = static_cast<int>(c.source.size()) + 1;
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
    int r = editJS::transcode(c.source.c_str(), capacity, buffer, capacity);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(std::string(buffer), c.output);
    EXPECT_EQ(capacity, c.capacity);
    EXPECT_LE(capacity, 255);
    free(buffer);
  }
}

TEST(Transcode, EmptyAndNullInputs) {
  int capacity = 4;
  char* buffer = static_cast<char*>(malloc(4));
  strcpy(buffer, "xyz");
  EXPECT_EQ(editJS::transcode("abc", 0, buffer, capacity), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(capacity, 4);

  strcpy(buffer, "xyz");
  EXPECT_EQ(editJS::transcode(nullptr, 3, buffer, capacity), 0);
  EXPECT_STREQ(buffer, "xyz");
  int zero = 0;
  EXPECT_EQ(editJS::transcode("abc", 3, buffer, zero), 0);
  EXPECT_STREQ(buffer, "xyz");
  char* none = nullptr;
  EXPECT_EQ(editJS::transcode("abc", 3, none, capacity), 0);
  EXPECT_EQ(none, nullptr);
  free(buffer);
}

struct CodeNameCase {
  const char* label;
  std::string source;
  std::string key;
};

TEST(CodeName, KeepsPrintableAsciiButQuoteAndBackslash) {
  const CodeNameCase cases[] = {
      {"plain", "Foo", "Foo"},
      {"double quote", "Quote\"d", "Quoted"},
      {"backslash", "Back\\slash", "Backslash"},
      {"tab and line break", "tab\there\n", "tabhere"},
      {"bytes from 0x80", "caf\xc3\xa9!", "caf!"},
      {"delete",
       "a\x7f"
       "b",
       "ab"},
      {"markup and blanks stay", "R&D <x> 'y' %s", "R&D <x> 'y' %s"},
      {"only dropped bytes", "\xc3\xa9\xc3\xa9", ""},
      {"cut after 255 source bytes", std::string(300, 'k'), std::string(255, 'k')},
      {"dropped bytes count in the 255", std::string(10, '"') + std::string(290, 'k'), std::string(245, 'k')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    char key[256];
    memset(key, '#', sizeof key);
    editJS::codeName(c.source.data(), static_cast<int>(c.source.size()), key, 255);
    EXPECT_EQ(std::string(key), c.key);
  }
}

TEST(CodeName, WritesNothingWithoutInput) {
  char key[8] = "untouch";
  editJS::codeName(nullptr, 3, key, 7);
  editJS::codeName("abc", 0, key, 7);
  editJS::codeName("abc", 3, key, 0);
  EXPECT_STREQ(key, "untouch");
  editJS::codeName("abc", 3, nullptr, 7);  // must not crash
}

}  // namespace
