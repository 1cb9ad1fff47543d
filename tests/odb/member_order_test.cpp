// Order of member lists: upper-cased first byte taken as a signed char, then
// the whole names byte by byte, then the id; records that compare equal keep
// their filing order.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "odb_list_readers.h"
#include "test_support.h"
#include "ws_builder.h"

namespace {

// A record's name and id, as filed and as read back from the sorted list.
typedef std::pair<std::string, unsigned int> NameId;

struct OrderCase {
  const char* label;
  std::vector<NameId> filed;     // in filing order
  std::vector<NameId> expected;  // order of the sorted member list
};

// Files each pair as a global function in a fresh workspace and reads back the workspace's member
// list, which comes out sorted, over positions 1 to Size.
std::vector<NameId> SortedNameIds(const std::vector<NameId>& filed) {
  ztODBWorkspace ws("root");
  for (const NameId& r : filed) ztest::File(ws, ztest::NewFunction(r.first.c_str(), r.second));
  const VQTListPtrztODBFwMember& list = *ws.GetListOfMember();
  std::vector<NameId> out;
  for (int i = 1; i <= list.Size(); ++i) out.emplace_back(list.Get(i)->GetName(), list.Get(i)->Id());
  return out;
}

class MemberOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(MemberOrder, SortedListFollowsTheMemberOrder) {
  const OrderCase& c = GetParam();
  EXPECT_EQ(SortedNameIds(c.filed), c.expected) << c.label;
}

// For the first row, the upper-cased initials are B, A, A, _, 2 and Z, and as signed chars '2'
// (50) < 'A' (65) < 'B' < 'Z' (90) < '_' (95). "Apple" comes before "apple" because 'A' (65) < 'a'
// (97) in the byte comparison that follows.
const OrderCase kOrderCases[] = {
    {"initial then bytes: digits first, underscore after letters",
     {{"banana", 1}, {"Apple", 2}, {"apple", 3}, {"_x", 4}, {"2d", 5}, {"Zed", 6}},
     {{"2d", 5}, {"Apple", 2}, {"apple", 3}, {"banana", 1}, {"Zed", 6}, {"_x", 4}}},
    {"within one initial upper case comes before lower case",
     {{"add", 1}, {"Add", 2}, {"Ab", 3}, {"AZ", 4}},
     {{"AZ", 4}, {"Ab", 3}, {"Add", 2}, {"add", 1}}},
    {"initial groups case-insensitively: b... between A... and C...",
     {{"Cat", 1}, {"bat", 2}, {"Bat", 3}, {"ant", 4}},
     {{"ant", 4}, {"Bat", 3}, {"bat", 2}, {"Cat", 1}}},
    {"first bytes from 0x80 up are negative and come before digits",
     {{"9", 1}, {"\xC3\xA9t\xC3\xA9", 2}, {"A", 3}, {"\x80x", 4}, {"\xFFy", 5}},
     {{"\x80x", 4}, {"\xC3\xA9t\xC3\xA9", 2}, {"\xFFy", 5}, {"9", 1}, {"A", 3}}},
    {"an empty name (initial NUL) comes after high bytes and before digits",
     {{"1", 1}, {"", 2}, {"\xE2\x82\xAC", 3}},
     {{"\xE2\x82\xAC", 3}, {"", 2}, {"1", 1}}},
    {"after the first byte, bytes compare unsigned: high bytes after ASCII",
     {{"A\xC3\xA9", 1}, {"Az", 2}},
     {{"Az", 2}, {"A\xC3\xA9", 1}}},
    {"only a..z are upper-cased: [ and ` keep their places around the letters",
     {{"`q", 1}, {"[q", 2}, {"zq", 3}, {"{q", 4}, {"@q", 5}},
     {{"@q", 5}, {"zq", 3}, {"[q", 2}, {"`q", 1}, {"{q", 4}}},
    {"equal names ordered by id",
     {{"Open", 7}, {"Open", 3}, {"Close", 9}, {"Open", 5}},
     {{"Close", 9}, {"Open", 3}, {"Open", 5}, {"Open", 7}}},
    {"ids compare unsigned",
     {{"Open", 0xFFFFFFFFu}, {"Open", 0}, {"Open", 0x80000000u}},
     {{"Open", 0}, {"Open", 0x80000000u}, {"Open", 0xFFFFFFFFu}}},
    {"a prefix sorts before the longer name", {{"Openx", 1}, {"Open", 2}}, {{"Open", 2}, {"Openx", 1}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MemberOrder, ::testing::ValuesIn(kOrderCases), ztest::LabelName());

// Forty records with the same name and id must come out in the order they were filed, with "Alpha"
// and "Tail" records filed between them.
TEST(MemberOrderStability, EqualNameAndIdKeepFilingOrder) {
  ztODBWorkspace ws("root");
  // Interleaved with others so that a non-stable sort would have to move them.
  std::vector<ztODBFwMember*> same;
  ztest::File(ws, ztest::NewFunction("Zed", 1));
  for (int i = 0; i < 40; ++i) {
    same.push_back(&ztest::File(ws, ztest::NewFunction("Same", 4)));
    ztest::File(ws, ztest::NewFunction(i % 2 ? "Alpha" : "Tail", static_cast<unsigned int>(i)));
  }
  const VQTListPtrztODBFwMember& list = *ws.GetListOfMember();
  std::vector<ztODBFwMember*> sorted;
  for (int i = 1; i <= list.Size(); ++i)
    if (std::string(list.Get(i)->GetName()) == "Same") sorted.push_back(list.Get(i));
  EXPECT_EQ(sorted, same);
}

// The alias is set after the class has been filed, yet the list read afterwards places the class
// under "Foo", between "Egg" and "Gum".
TEST(MemberOrderClassAlias, AliasIsTheNameThatSorts) {
  ztODBWorkspace ws("root");
  ztest::File(ws, ztest::NewFunction("Gum", 1));
  ztest::File(ws, ztest::NewFunction("Egg", 2));
  ztODBClass* cls = &ztest::Class(ws, "Bar", nullptr, nullptr);
  cls->setId(3);
  cls->SetAlias("Foo");
  ztest::File(ws, ztest::NewFunction("Bat", 4));
  EXPECT_STREQ(cls->GetName(), "Foo");
  std::vector<std::string> expected = {"Bat", "Egg", "Foo", "Gum"};
  EXPECT_EQ(odbtest::NamesOf(*ws.GetListOfMember()), expected);
}

// A null record sorts before any record, and two nulls give -1, not 0.
TEST(MemberOrderCompare, NullRecordsSortFirst) {
  ztODBMethod m;
  m.SetName("x");
  EXPECT_EQ(ztODBFwMember::compareZtODBFwMember(nullptr, &m), -1);
  EXPECT_EQ(ztODBFwMember::compareZtODBFwMember(&m, nullptr), 1);
  EXPECT_EQ(ztODBFwMember::compareZtODBFwMember(nullptr, nullptr), -1);
}

// The comparison gives exactly -1, 0 or 1. Two distinct records with the same name and id give 0.
// "close" comes before "Open" because the upper-cased initials compare C < O, even though the byte
// 'c' (99) is greater than 'O' (79).
TEST(MemberOrderCompare, SignOfEachStep) {
  ztODBMethod open3, open7, other3, close;
  open3.SetName("Open");
  open3.setId(3);
  open7.SetName("Open");
  open7.setId(7);
  other3.SetName("Open");
  other3.setId(3);
  close.SetName("close");
  EXPECT_EQ(ztODBFwMember::compareZtODBFwMember(&open3, &open7), -1);
  EXPECT_EQ(ztODBFwMember::compareZtODBFwMember(&open7, &open3), 1);
  EXPECT_EQ(ztODBFwMember::compareZtODBFwMember(&open3, &other3), 0);
  EXPECT_EQ(ztODBFwMember::compareZtODBFwMember(&close, &open3), -1);  // C before O
  EXPECT_EQ(ztODBFwMember::compareZtODBFwMember(&open3, &close), 1);
}

}  // namespace
