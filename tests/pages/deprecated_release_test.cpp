// Release tags of the deprecated index: normalisation, comparison, order.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "pages/DeprecatedRelease.h"

namespace {

// A tag is kept whole when it starts with V4, V5 or V6, and the cases show a lower-case v5 kept as
// well; a lone V, a leading digit, another letter or a V7 all give unknown.
TEST(ReleaseTag, KeepsV4V5V6AndNamesTheRestUnknown) {
  const struct {
    const char* tag;
    const char* release;
  } cases[] = {
      {"", ""},           {"V5R10", "V5R10"},        {"v5R10", "v5R10"},  {"V6", "V6"},
      {"V4R1", "V4R1"},   {"X5R1", "unknown"},       {"V7R1", "unknown"}, {"V", "unknown"},
      {"5R1", "unknown"}, {"deprecated", "unknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(releaseTagOf(c.tag), c.release) << c.tag;
}

// A negative result means the first tag's number is higher, so V5R10 sorts before V5R9. The digit
// after V is not looked at, so V5R12 and V6R12 tie. The cases agree with reading the text after
// three bytes as a number: a blank before it is skipped, and text that is not a number reads as
// zero, which puts unknown after V5R1 and V5R-1 after V5Rx. A tag of three bytes or fewer ties
// with every tag.
TEST(ReleaseTag, ComparesTheNumbersAfterThreeBytes) {
  const struct {
    const char* a;
    const char* b;
    int result;
  } cases[] = {
      {"V5R10", "V5R9", -1},  {"V5R9", "V5R10", 1},   {"V5R12", "V6R12", 0}, {"V5R10", "v5R10", 0},
      {"unknown", "V5R1", 1}, {"V5Rx", "unknown", 0}, {"V5", "V5R10", 0},    {"V5R10", "V6R", 0},
      {"V5R 7", "V5R6", -1},  {"V5R-1", "V5Rx", 1},
  };
  for (const auto& c : cases) {
    VQTUnicodeString a(c.a), b(c.b);
    EXPECT_EQ(compareReleaseTags(&a, &b), c.result) << c.a << " vs " << c.b;
  }
  // A null tag on either side gives 0 rather than an order.
  VQTUnicodeString a("V5R1");
  EXPECT_EQ(compareReleaseTags(nullptr, &a), 0);
  EXPECT_EQ(compareReleaseTags(&a, nullptr), 0);
}

// The insertion sort the order is defined by: move tag i left while the tag
// before it compares greater.
std::vector<std::string> InsertionSorted(std::vector<std::string> tags) {
  // Equal tags break the inner loop, so the sort is stable. A short tag ties with everything, so
  // no tag moves past it. In the fifth case below, V5R2 passes V5R1 but then stops at V6, and V5R4
  // passes V5R3 and stops at V6, giving V5R2, V5R1, V6, V5R4, V5R3.
  for (size_t i = 1; i < tags.size(); ++i) {
    for (size_t j = i; j > 0; --j) {
      VQTUnicodeString before(tags[j - 1].c_str()), here(tags[j].c_str());
      if (compareReleaseTags(&before, &here) <= 0) break;
      std::swap(tags[j - 1], tags[j]);
    }
  }
  return tags;
}

// The views point into tags, which outlives the call, and the returned indices map back to the
// same positions.
std::vector<std::string> Ordered(const std::vector<std::string>& tags) {
  std::vector<std::string_view> views(tags.begin(), tags.end());
  std::vector<std::string> out;
  for (size_t i : releaseTagOrder(views)) out.push_back(tags[i]);
  return out;
}

TEST(ReleaseOrder, HighestFirstAndShortTagsStayPut) {
  const struct {
    std::vector<std::string> given;
    std::vector<std::string> ordered;
  } cases[] = {
      {{"V5R9", "V5R10", "V6R2"}, {"V5R10", "V5R9", "V6R2"}},
      {{"unknown", "V5R1", "V6R3"}, {"V6R3", "V5R1", "unknown"}},
      {{"V5R12", "V6R12", "V4R12"}, {"V5R12", "V6R12", "V4R12"}},  // equal numbers: order first met
      // Nothing passes a short tag.
      {{"V5R1", "V5", "V5R9", "unknown", "V6R", "V5R30"}, {"V5R1", "V5", "V5R9", "unknown", "V6R", "V5R30"}},
      {{"V5R1", "V5R2", "V6", "V5R3", "V5R4"}, {"V5R2", "V5R1", "V6", "V5R4", "V5R3"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ordered(c.given), c.ordered);
    EXPECT_EQ(InsertionSorted(c.given), c.ordered);
  }
}

// The fixed seed makes every run draw the same 300 lists, each of zero to eleven tags from the
// pool.
TEST(ReleaseOrder, SameAsTheInsertionSortOnMixedTags) {
  const char* const pool[] = {"V5R1", "V5R2", "V5R10", "v5R10", "V6R2",  "V6R10", "V4R7", "unknown", "V5",
                              "V6R",  "V5Rx", "V5R0",  "V5R-3", "V6R99", "V5R02", "v6R1", "V4"};
  std::mt19937 random(12345);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> tags;
    size_t n = random() % 12;
    for (size_t i = 0; i < n; ++i) tags.push_back(pool[random() % (sizeof pool / sizeof pool[0])]);
    // Releases are distinct when they are ordered.
    std::vector<std::string> distinct;
    for (const auto& t : tags)
      if (std::find(distinct.begin(), distinct.end(), t) == distinct.end()) distinct.push_back(t);
    EXPECT_EQ(Ordered(distinct), InsertionSorted(distinct));
  }
}

}  // namespace
