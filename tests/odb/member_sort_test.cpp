// The precomputed-key sort of the member list must give exactly the order of
// a stable sort with compareZtODBFwMember, for any names.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "odb/ztODB.h"
#include "odb/ztODBMemberSort.h"

namespace {

// Names drawn from a small alphabet so that long common prefixes, equal names,
// case pairs, bytes from 0x80 and names shorter than the key prefix all occur.
std::string RandomName(std::mt19937& rng) {
  static const char alphabet[] = {'a', 'A', 'b', 'B', '_', '0', '9', ' ', '\x80', '\xff', 'z', 'Z'};
  std::uniform_int_distribution<int> length(0, 12), pick(0, sizeof alphabet - 1), shared(0, 3);
  std::string name = shared(rng) == 0 ? "commonPrefix" : "";
  for (int i = length(rng); i > 0; --i) name.push_back(alphabet[pick(rng)]);
  return name;
}

TEST(MemberSort, MatchesStableSortWithTheMemberComparison) {
  std::mt19937 rng(12345);
  for (int round = 0; round < 50; ++round) {
    std::vector<std::unique_ptr<ztODBFwMember>> owned;
    VQTListPtrztODBFwMember list;
    std::uniform_int_distribution<unsigned> id(0, 3);
    for (int i = 0; i < 300; ++i) {
      auto* m = i % 7 == 0 ? static_cast<ztODBFwMember*>(new ztODBClass) : new ztODBDefine;
      m->SetName(RandomName(rng).c_str());
      m->setId(id(rng));
      if (i % 7 == 0 && i % 2 == 0) static_cast<ztODBClass*>(m)->SetAlias(RandomName(rng).c_str());
      owned.emplace_back(m);
      list.Append(m);
    }
    std::vector<void*> expected = list.Raw().Items();
    std::stable_sort(expected.begin(), expected.end(), [](void* a, void* b) {
      return ztODBFwMember::compareZtODBFwMember(static_cast<ztODBFwMember*>(a), static_cast<ztODBFwMember*>(b)) < 0;
    });
    ztODBSortMembers(list);
    ASSERT_EQ(list.Raw().Items(), expected) << "round " << round;
  }
}

TEST(MemberSort, NullEntriesComeFirstInTheirOrder) {
  ztODBDefine b, a;
  b.SetName("b");
  a.SetName("a");
  VQTListPtrztODBFwMember list;
  list.Append(&b);
  list.Append(nullptr);
  list.Append(&a);
  list.Append(nullptr);
  ztODBSortMembers(list);
  ASSERT_EQ(list.Size(), 4);
  EXPECT_EQ(list.Get(1), nullptr);
  EXPECT_EQ(list.Get(2), nullptr);
  EXPECT_EQ(list.Get(3), &a);
  EXPECT_EQ(list.Get(4), &b);
}

}  // namespace
