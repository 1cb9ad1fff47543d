// Doublon page names chosen to share one value of a public hash keep short
// chains in the set of doublons already written to the link script.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collision_fixtures.h"
#include "linkscript/editJS.h"

namespace {

TEST(LinkScriptHashFlood, WrittenDoublonsKeepShortBuckets) {
  const std::vector<std::string> names = ztest::CollidingNames("stdhash");
  for (const VQTHashKey& key : ztest::TestHashKeys()) {
    ztest::ScopedHashKey scoped(key);
    editJSWrittenDoublons written;
    for (const std::string& n : names) EXPECT_TRUE(written.insert(n).second);
    for (const std::string& n : names) EXPECT_FALSE(written.insert(n).second);
    EXPECT_LE(ztest::LongestBucket(written), ztest::kMaxBucket);
  }
}

}  // namespace
