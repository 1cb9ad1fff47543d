// Lists of the framework: 1-based positions, a stable sort, duplicates
// removed keeping the first occurrence.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/VQTLists.h"

namespace {

// key is what the comparator sorts on; order records the append position, so stability shows in
// the sorted sequence of orders.
struct Item {
  int key;
  int order;
};

int CompareKeys(const Item* a, const Item* b) { return a->key - b->key; }

// Positions run from 1 to Size inclusive.
std::vector<int> Orders(const VQTListPtr<Item>& list) {
  std::vector<int> orders;
  for (int i = 1; i <= list.Size(); ++i) orders.push_back(list[i]->order);
  return orders;
}

TEST(BaseLists, PointerListIsOneBased) {
  Item a{1, 1}, b{2, 2};
  VQTListPtr<Item> list;
  // An out-of-range index gives null instead of failing, on an empty list and at 0, Size+1 and -1
  // alike.
  EXPECT_EQ(list[1], nullptr);
  list.Append(&a);
  list.Append(&b);
  EXPECT_EQ(list.Size(), 2);
  EXPECT_EQ(list[1], &a);
  EXPECT_EQ(list[2], &b);
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(list[3], nullptr);
  EXPECT_EQ(list.Get(-1), nullptr);
}

// Equal keys keep the order in which they were appended.
TEST(BaseLists, QuickSortIsStable) {
  std::vector<Item> items;
  const int keys[] = {3, 1, 2, 1, 3, 2, 1, 3};
  for (int i = 0; i < 8; ++i) items.push_back({keys[i], i + 1});
  VQTListPtr<Item> list;
  for (const Item& item : items) list.Append(&item);
  list.QuickSort(CompareKeys);
  // Keys 3,1,2,1,3,2,1,3 carry orders 1 to 8. Key 1 holds orders 2,4,7, key 2 holds 3,6 and key 3
  // holds 1,5,8, which gives 2,4,7,3,6,1,5,8.
  EXPECT_EQ(Orders(list), (std::vector<int>{2, 4, 7, 3, 6, 1, 5, 8}));
}

TEST(BaseLists, PointerRemoveDuplicatesKeepsFirst) {
  Item a{1, 1}, b{2, 2}, c{3, 3};
  VQTListPtr<Item> list, removed;
  for (Item* p : {&b, &a, &b, &c, &a, &b}) list.Append(p);
  list.RemoveDuplicates(&removed);
  EXPECT_EQ(Orders(list), (std::vector<int>{2, 1, 3}));
  // From b,a,b,c,a,b the first b, a and c stay in place. The later copies go to removed in list
  // order: b at 3, a at 5 and b at 6, giving orders 2,1,2.
  EXPECT_EQ(Orders(removed), (std::vector<int>{2, 1, 2}));
}

TEST(BaseLists, RawCompare) {
  Item a{1, 1}, b{2, 2};
  VQTRawCollPV x, y;
  auto byKey = [](const void* p, const void* q) {
    return static_cast<const Item*>(p)->key - static_cast<const Item*>(q)->key;
  };
  // Two empty collections compare equal. Elements are compared in turn and a shorter prefix sorts
  // first: [a] is less than [a,b], and [a,a] is less than [a,b] because key 1 is less than key 2.
  EXPECT_EQ(VQTRawCollPV::Compare(x, y, byKey), 0);
  x.Append(&a);
  y.Append(&a);
  EXPECT_EQ(VQTRawCollPV::Compare(x, y, byKey), 0);
  y.Append(&b);
  EXPECT_LT(VQTRawCollPV::Compare(x, y, byKey), 0);
  x.Append(&a);
  EXPECT_LT(VQTRawCollPV::Compare(x, y, byKey), 0);
  EXPECT_GT(VQTRawCollPV::Compare(y, x, byKey), 0);
}

std::vector<std::string> Texts(const VQTListValVQTUnicodeString& list) {
  std::vector<std::string> texts;
  for (int i = 1; i <= list.Size(); ++i) texts.emplace_back(list[i].View());
  return texts;
}

TEST(BaseLists, StringListLocateAndRemoveDuplicates) {
  VQTListValVQTUnicodeString list;
  for (const char* s : {"V5R9", "V5R10", "V5R9", "", "v5R10", "V5R10", ""}) list.Append(VQTUnicodeString(s));
  EXPECT_EQ(list.Locate(VQTUnicodeString("V5R9")), 1);
  // The second argument is the 1-based position where the search starts, included. The result is
  // the position found, or 0 when there is none at or after it.
  EXPECT_EQ(list.Locate(VQTUnicodeString("V5R9"), 2), 3);
  EXPECT_EQ(list.Locate(VQTUnicodeString("V5R9"), 4), 0);
  EXPECT_EQ(list.Locate(VQTUnicodeString("")), 4);
  EXPECT_EQ(list.Locate(VQTUnicodeString("V6")), 0);
  list.RemoveDuplicates();
  // Matching is case-sensitive, so "v5R10" survives next to "V5R10". The two empty strings reduce
  // to one.
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"V5R9", "V5R10", "", "v5R10"}));
}

int CompareFirstByte(const VQTUnicodeString* a, const VQTUnicodeString* b) {
  // An empty string counts as byte 0, and bytes are read as unsigned.
  unsigned char x = a->IsEmpty() ? 0 : static_cast<unsigned char>(a->View()[0]);
  unsigned char y = b->IsEmpty() ? 0 : static_cast<unsigned char>(b->View()[0]);
  return x - y;
}

TEST(BaseLists, StringListQuickSortIsStable) {
  VQTListValVQTUnicodeString list;
  for (const char* s : {"b2", "a1", "b1", "a2", "c", "a3"}) list.Append(VQTUnicodeString(s));
  list.QuickSort(CompareFirstByte);
  // Only the first byte is compared, so "b2" stays ahead of "b1" in append order.
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a1", "a2", "a3", "b2", "b1", "c"}));
}

}  // namespace
