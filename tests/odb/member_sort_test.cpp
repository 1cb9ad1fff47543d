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
    // Every tenth round is large enough that buckets of one first byte are
    // cut by their second byte before they are sorted.
    const int members = round % 10 == 0 ? 20000 : 300;
    for (int i = 0; i < members; ++i) {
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
    std::vector<ztODBMemberFacts> facts;
    ztODBSortMembers(list, &facts);
    ASSERT_EQ(list.Raw().Items(), expected) << "round " << round;
    // The facts gathered in filing order follow their records into sorted order.
    ASSERT_EQ(facts.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
      ztODBMemberFacts want = ztODBFactsOf(static_cast<ztODBFwMember*>(expected[k]));
      ASSERT_EQ(facts[k].nameLength, want.nameLength) << k;
      ASSERT_EQ(facts[k].initial, want.initial) << k;
      ASSERT_EQ(facts[k].kind, want.kind) << k;
      ASSERT_EQ(facts[k].flags, want.flags) << k;
    }
  }
}

// What the page writers route and skip by, for each kind of record.
TEST(MemberFacts, TellKindNameAndWhatIsSet) {
  ztODBFramework fw(nullptr);
  ztODBClass cls;
  cls.SetName("widget");
  cls.SetAlias("Gadget");  // the shown name
  cls.AddCharacteristic(ztODBExceptionBit | ztODBCollectionBit);
  cls.SetFramework(&fw);
  cls.SetHtmlFileName(VQTUnicodeString("Widget"));
  ztODBMethod property;
  property.SetName("size");
  property.SetContainerName(VQTUnicodeString("Gadget"));
  property.setIsProperty(7);
  property.setDeprecatedTag(VQTUnicodeString("R12"));
  ztODBMethod function;
  function.SetName("");
  ztODBData data;

  ztODBMemberFacts f = ztODBFactsOf(&cls);
  EXPECT_EQ(f.kind, ztODBKindClass);
  EXPECT_EQ(f.initial, 'G');
  EXPECT_EQ(f.nameLength, 6u);
  EXPECT_EQ(f.flags, ztODBFactPresent | ztODBFactNamed | ztODBFactFramework | ztODBFactPage);
  EXPECT_EQ(f.traits, ztODBExceptionBit | ztODBCollectionBit);

  f = ztODBFactsOf(&property);
  EXPECT_EQ(f.kind, ztODBKindMethod);
  EXPECT_EQ(f.initial, 'S');
  EXPECT_EQ(f.flags, ztODBFactPresent | ztODBFactNamed | ztODBFactDeprecated);
  EXPECT_EQ(f.traits, 1);

  f = ztODBFactsOf(&function);
  EXPECT_EQ(f.kind, ztODBKindGlobalFunction);
  EXPECT_EQ(f.flags, ztODBFactPresent);
  EXPECT_EQ(f.traits, 0);

  EXPECT_EQ(ztODBFactsOf(&data).kind, ztODBKindData);
  EXPECT_EQ(ztODBFactsOf(nullptr).flags, 0);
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

// A list long enough to be sorted in runs gives, with any number of threads,
// the order and facts of one thread: namesakes, long shared prefixes, equal
// ids and null entries spread over the runs.
TEST(MemberSort, RunsOnSeveralThreadsGiveTheOneThreadOrder) {
  std::mt19937 rng(777);
  std::uniform_int_distribution<unsigned> id(0, 2);
  std::vector<std::unique_ptr<ztODBFwMember>> owned;
  std::vector<void*> filed;
  for (int i = 0; i < 150000; ++i) {
    if (i % 9973 == 5) {
      filed.push_back(nullptr);
      continue;
    }
    auto* m = i % 5 == 0 ? static_cast<ztODBFwMember*>(new ztODBClass) : new ztODBDefine;
    m->SetName(RandomName(rng).c_str());
    m->setId(id(rng));
    owned.emplace_back(m);
    filed.push_back(m);
  }
  auto sorted = [&](int threads, std::vector<ztODBMemberFacts>& facts) {
    VQTListPtrztODBFwMember list;
    for (void* item : filed) list.Append(static_cast<ztODBFwMember*>(item));
    ztODBSortMembers(list, &facts, threads);
    return list.Raw().Items();
  };
  std::vector<ztODBMemberFacts> oneFacts;
  const std::vector<void*> one = sorted(1, oneFacts);
  for (int threads : {2, 3, 8, 64, 1000}) {
    std::vector<ztODBMemberFacts> facts;
    ASSERT_TRUE(sorted(threads, facts) == one) << threads << " threads";
    ASSERT_EQ(facts.size(), oneFacts.size());
    for (size_t k = 0; k < facts.size(); ++k) {
      ASSERT_EQ(facts[k].nameLength, oneFacts[k].nameLength) << k;
      ASSERT_EQ(facts[k].flags, oneFacts[k].flags) << k;
    }
  }
}

}  // namespace
