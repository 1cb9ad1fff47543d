// Names chosen to share one value of a public hash keep short chains in the
// object database's tables: the class and member dictionaries of a
// workspace, and the arena's shared container texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collision_fixtures.h"
#include "odb/ztODB.h"
#include "ws_builder.h"

namespace {

class OdbHashFlood : public ::testing::TestWithParam<VQTHashKey> {
 protected:
  void SetUp() override { m_key = std::make_unique<ztest::ScopedHashKey>(GetParam()); }
  void TearDown() override { m_key.reset(); }

 private:
  std::unique_ptr<ztest::ScopedHashKey> m_key;
};

// Classes under colliding names, each filed twice (a namesake in a second
// framework), then a child of the last one: both dictionaries probe little
// and the father is the first-filed class of its name.
TEST_P(OdbHashFlood, WorkspaceDictionaries) {
  const std::vector<std::string> names = ztest::CollidingNames("fnv1a32");
  ztODBWorkspace ws("Flood");
  ztODBFramework* a = ztest::Fw(ws, "A");
  ztODBFramework* b = ztest::Fw(ws, "B");
  std::vector<ztODBClass*> first;
  for (const std::string& n : names) first.push_back(&ztest::Add<ztODBClass>(ws, n, a, n.c_str()));
  for (const std::string& n : names) ztest::Add<ztODBClass>(ws, n, b, n.c_str());
  ztODBClass& child = ztest::Subclass(ws, "Child", a, "Child", names.back().c_str());
  ws.SolveFatherClass();
  EXPECT_LE(ws.GetHDicoOfClass()->LongestProbe(), ztest::kMaxDictionaryProbe);
  EXPECT_LE(ws.GetHDicoOfMember()->LongestProbe(), ztest::kMaxDictionaryProbe);
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(ws.GetHDicoOfClass()->Locate(std::string_view(names[i])), first[i]) << names[i];
  EXPECT_EQ(ws.LocateMember(names[7].c_str()), first[7]);
  EXPECT_EQ(first.back()->GetDerivedClassList()->Size(), 1);
  EXPECT_EQ(first.back()->GetDerivedClassList()->Get(1), &child);
}

// Container texts that collide: each is stored once and found again, and
// the table's buckets stay short.
TEST_P(OdbHashFlood, ArenaSharedTexts) {
  const std::vector<std::string> names = ztest::CollidingNames("stdhash");
  ztODBArena arena;
  for (const std::string& n : names) {
    EXPECT_EQ(arena.FindShared(n), nullptr);
    arena.AddShared(n, n.data());
  }
  EXPECT_LE(arena.SharedLongestChain(), ztest::kMaxBucket);
  for (const std::string& n : names) EXPECT_EQ(arena.FindShared(std::string(n)), n.data()) << n;
}

INSTANTIATE_TEST_SUITE_P(TwoKeys, OdbHashFlood, ::testing::ValuesIn(ztest::TestHashKeys()),
                         [](const ::testing::TestParamInfo<VQTHashKey>& p) { return "Key" + std::to_string(p.index); });

}  // namespace
