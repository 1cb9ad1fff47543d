// Names chosen to share one value of a public hash keep short chains in the
// framework's text-keyed tables, which hash with the process key: the
// dictionary, the text map and set (release grouping, string list
// duplicates), the entity names of the SAX layer.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "collision_fixtures.h"
#include "framework/VQTHashDico.h"
#include "framework/VQTKeyedHash.h"
#include "framework/VQTLists.h"
#include "framework/sax/VQTSAXEntityNesting.h"

namespace {

using ztest::CollidingNames;
using ztest::LongestBucket;

// The fixtures are what they claim: one shared value each under the public
// hash, hence one chain of every name in a table that uses it.
TEST(HashFlood, FixturesShareOneValueOfThePublicHash) {
  const std::vector<std::string> fnv = CollidingNames("fnv1a32");
  ASSERT_EQ(fnv.size(), 300u);
  for (const std::string& n : fnv) EXPECT_EQ(ztest::Fnv1a32(n), ztest::Fnv1a32(fnv[0])) << n;
#if defined(__GLIBCXX__) && SIZE_MAX == UINT64_MAX
  for (const char* fixture : {"stdhash", "stdhash_tags"}) {
    const std::vector<std::string> names = CollidingNames(fixture);
    ASSERT_EQ(names.size(), 300u);
    std::unordered_set<std::string_view> plain(names.begin(), names.end());
    EXPECT_EQ(plain.size(), 300u);
    EXPECT_EQ(LongestBucket(plain), 300u) << fixture;
  }
#endif
}

class HashFloodUnderKey : public ::testing::TestWithParam<VQTHashKey> {
 protected:
  void SetUp() override { m_key = std::make_unique<ztest::ScopedHashKey>(GetParam()); }
  void TearDown() override { m_key.reset(); }

 private:
  std::unique_ptr<ztest::ScopedHashKey> m_key;
};

// Filed by copy and borrowed, with a namesake after every name: the probes
// stay short, lookups find the first value, the walk keeps filing order.
TEST_P(HashFloodUnderKey, DictionaryProbesStayShort) {
  const std::vector<std::string> names = CollidingNames("fnv1a32");
  for (bool borrowed : {false, true}) {
    VQTHashDico dico;
    std::vector<std::string> order;
    for (size_t i = 0; i < names.size(); ++i) {
      for (int copy = 0; copy < 2; ++copy) {
        void* value = reinterpret_cast<void*>(2 * i + copy + 1);
        if (borrowed)
          dico.AppendBorrowed(names[i], value);
        else
          dico.Insert(std::string_view(names[i]), value);
        order.push_back(names[i]);
      }
    }
    EXPECT_LE(dico.LongestProbe(), ztest::kMaxDictionaryProbe) << (borrowed ? "borrowed" : "copied");
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(dico.Locate(std::string_view(names[i])), reinterpret_cast<void*>(2 * i + 1)) << names[i];
    VQTUnicodeString key;
    size_t k = 0;
    for (void* v = dico.Next(nullptr, key); v; v = dico.Next(&key, key), ++k) {
      ASSERT_LT(k, order.size());
      EXPECT_EQ(key.View(), order[k]);
      EXPECT_EQ(v, reinterpret_cast<void*>(k + 1));
    }
    EXPECT_EQ(k, order.size());
  }
}

// The containers of the tables keyed by input text: release tags to their
// section, the set of a string list's duplicates, entity names to their
// index.
TEST_P(HashFloodUnderKey, TextContainersKeepShortBuckets) {
  const std::vector<std::string> tags = CollidingNames("stdhash_tags");
  VQTTextMap<size_t> byTag;
  for (const std::string& t : tags) byTag.emplace(t, byTag.size());
  EXPECT_LE(LongestBucket(byTag), ztest::kMaxBucket);

  const std::vector<std::string> names = CollidingNames("stdhash");
  VQTTextSet seen(names.begin(), names.end());
  EXPECT_EQ(seen.size(), names.size());
  EXPECT_LE(LongestBucket(seen), ztest::kMaxBucket);

  std::unordered_map<std::string, uint32_t, VQTKeyedHasher> entities;
  for (const std::string& n : names) entities.emplace(n, static_cast<uint32_t>(entities.size()));
  EXPECT_LE(LongestBucket(entities), ztest::kMaxBucket);
}

INSTANTIATE_TEST_SUITE_P(TwoKeys, HashFloodUnderKey, ::testing::ValuesIn(ztest::TestHashKeys()),
                         [](const ::testing::TestParamInfo<VQTHashKey>& p) { return "Key" + std::to_string(p.index); });

// Duplicates among colliding names are still told apart from distinct ones.
TEST(HashFlood, StringListDropsOnlyTrueDuplicates) {
  const std::vector<std::string> names = CollidingNames("stdhash");
  VQTListValVQTUnicodeString list;
  for (int round = 0; round < 2; ++round)
    for (const std::string& n : names) list.Append(VQTUnicodeString(n.c_str()));
  list.RemoveDuplicates();
  ASSERT_EQ(list.Size(), static_cast<int>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(list[static_cast<int>(i) + 1].View(), names[i]);
}

// Colliding entity names, each naming the one before: the chain is measured
// as deep as it is (names made up continue it past the colliding ones) and
// stopped past the limit.
TEST(HashFlood, EntityNestingOverCollidingNames) {
  std::vector<std::string> names;
  for (const std::string& n : CollidingNames("stdhash"))
    if ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= 'a' && n[0] <= 'z')) names.push_back(n);
  ASSERT_GT(names.size(), 100u);
  const size_t last = static_cast<size_t>(VQTSAXEntityNesting::kMaxDepth);
  for (size_t i = 0; names.size() <= last; ++i) names.push_back("more" + std::to_string(i));
  VQTSAXEntityNesting nesting;
  EXPECT_TRUE(nesting.Declare(names[0], "text"));
  for (size_t i = 1; i < last; ++i) EXPECT_TRUE(nesting.Declare(names[i], "&" + names[i - 1] + ";")) << i;
  EXPECT_FALSE(nesting.Declare(names[last], "&" + names[last - 1] + ";"));
}

}  // namespace
