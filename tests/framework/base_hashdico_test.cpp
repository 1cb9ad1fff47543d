// VQTHashDico: duplicate keys are kept, Locate answers the first value filed
// under a key, Next walks every entry in filing order.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/VQTHashDico.h"

namespace {

void* P(long n) { return reinterpret_cast<void*>(n); }

std::vector<std::pair<std::string, long>> Walk(VQTHashDico& dico) {
  std::vector<std::pair<std::string, long>> entries;
  VQTUnicodeString key;
  for (void* value = dico.Next(nullptr, key); value; value = dico.Next(&key, key))
    entries.emplace_back(std::string(key.View()), reinterpret_cast<long>(value));
  return entries;
}

TEST(BaseHashDico, DuplicatesKeptLocateGivesFirstNextWalksAll) {
  VQTHashDico dico(4);
  EXPECT_EQ(dico.Insert(VQTUnicodeString("a"), P(1)), 0);
  EXPECT_EQ(dico.Insert(VQTUnicodeString("b"), P(2)), 0);
  EXPECT_EQ(dico.Insert(VQTUnicodeString("a"), P(3)), 1);  // already present: added all the same
  EXPECT_EQ(dico.Insert(VQTUnicodeString(""), P(4)), 0);
  EXPECT_EQ(dico.Insert(VQTUnicodeString("b"), P(5)), 1);
  EXPECT_EQ(dico.Size(), 5);
  EXPECT_EQ(dico.Locate(VQTUnicodeString("a")), P(1));
  EXPECT_EQ(dico.Locate(VQTUnicodeString("b")), P(2));
  EXPECT_EQ(dico.Locate(VQTUnicodeString("")), P(4));
  EXPECT_EQ(dico.Locate(VQTUnicodeString("c")), nullptr);
  EXPECT_EQ(dico.Locate(VQTUnicodeString("A")), nullptr);
  std::vector<std::pair<std::string, long>> expected = {{"a", 1}, {"b", 2}, {"a", 3}, {"", 4}, {"b", 5}};
  EXPECT_EQ(Walk(dico), expected);
  EXPECT_EQ(Walk(dico), expected);  // a second walk starts over
}

TEST(BaseHashDico, EmptyDictionary) {
  VQTHashDico dico;
  VQTUnicodeString key("untouched");
  EXPECT_EQ(dico.Next(nullptr, key), nullptr);
  EXPECT_EQ(dico.Locate(VQTUnicodeString("x")), nullptr);
}

// A hundred thousand namesakes among other keys: filing, locating and
// walking stay linear.
TEST(BaseHashDico, HundredThousandEntriesUnderOneKey) {
  const long n = 100000;
  VQTHashDico dico(16);
  for (long i = 1; i <= n; ++i) {
    dico.Insert(VQTUnicodeString("same"), P(i));
    if (i % 10 == 0) dico.Insert(VQTUnicodeString(("k" + std::to_string(i)).c_str()), P(-i));
  }
  EXPECT_EQ(dico.Size(), n + n / 10);
  EXPECT_EQ(dico.Locate(VQTUnicodeString("same")), P(1));
  EXPECT_EQ(dico.Locate(VQTUnicodeString("k50000")), P(-50000));
  std::vector<std::pair<std::string, long>> walked = Walk(dico);
  ASSERT_EQ(walked.size(), static_cast<size_t>(n + n / 10));
  long nextSame = 1;
  for (const auto& entry : walked) {
    if (entry.first == "same") {
      ASSERT_EQ(entry.second, nextSame);
      ++nextSame;
    } else {
      // Each other key comes right after the namesake filed before it.
      ASSERT_EQ(entry.first, "k" + std::to_string(nextSame - 1));
      ASSERT_EQ(entry.second, -(nextSame - 1));
    }
  }
  EXPECT_EQ(nextSame, n + 1);
}

TEST(BaseHashDico, ManyDistinctKeysAllFound) {
  VQTHashDico dico(10);
  const long n = 50000;
  for (long i = 0; i < n; ++i) dico.Insert(VQTUnicodeString(("name" + std::to_string(i)).c_str()), P(i + 1));
  for (long i = 0; i < n; ++i)
    ASSERT_EQ(dico.Locate(VQTUnicodeString(("name" + std::to_string(i)).c_str())), P(i + 1)) << i;
  EXPECT_EQ(dico.Locate(VQTUnicodeString("name50000")), nullptr);
}

// Entries appended without a lookup are indexed when a lookup comes: mixed
// with copied inserts, the earliest entry of a key still answers and Next
// still walks in filing order.
TEST(BaseHashDico, AppendedEntriesIndexedOnFirstLookup) {
  const std::string keys[] = {"m", "n", "m", "o", "n"};
  VQTHashDico dico(2);
  dico.AppendBorrowed(keys[0], P(1));
  dico.AppendBorrowed(keys[1], P(2));
  EXPECT_EQ(dico.Insert(VQTUnicodeString("m"), P(3)), 1);  // sees the appended "m"
  dico.AppendBorrowed(keys[2], P(4));
  EXPECT_EQ(dico.Locate(VQTUnicodeString("m")), P(1));
  dico.AppendBorrowed(keys[3], P(5));
  dico.AppendBorrowed(keys[4], P(6));
  EXPECT_EQ(dico.Insert(VQTUnicodeString("p"), P(7)), 0);
  EXPECT_EQ(dico.Locate(VQTUnicodeString("o")), P(5));
  EXPECT_EQ(dico.Locate(VQTUnicodeString("n")), P(2));
  std::vector<std::pair<std::string, long>> expected = {{"m", 1}, {"n", 2}, {"m", 3}, {"m", 4},
                                                        {"o", 5}, {"n", 6}, {"p", 7}};
  EXPECT_EQ(Walk(dico), expected);
}

// A large batch indexed in one pass, the table growing on the way.
TEST(BaseHashDico, LargeAppendedBatchAllFound) {
  const long n = 60000;
  std::vector<std::string> keys;
  keys.reserve(n);
  for (long i = 0; i < n; ++i) keys.push_back("key" + std::to_string(i % (n / 2)));
  VQTHashDico dico(10);
  for (long i = 0; i < n; ++i) dico.AppendBorrowed(keys[i], P(i + 1));
  for (long i = 0; i < n / 2; ++i) ASSERT_EQ(dico.Locate(keys[i]), P(i + 1)) << i;
  EXPECT_EQ(dico.Locate(std::string_view("key30000")), nullptr);
  EXPECT_EQ(dico.Size(), n);
}

// Entries moved from another dictionary follow those already there, copied
// and borrowed keys alike: a key of both answers with this dictionary's value,
// and the one left behind is empty and usable.
TEST(BaseHashDico, AppendAllMovesEntriesBehindInTheirOrder) {
  const std::string borrowed[] = {"b", "c"};
  VQTHashDico into(2);
  EXPECT_EQ(into.Insert(VQTUnicodeString("a"), P(1)), 0);
  into.AppendBorrowed(borrowed[0], P(2));
  EXPECT_EQ(into.Locate(VQTUnicodeString("b")), P(2));  // indexed before the move
  VQTHashDico from(2);
  {
    std::string transient = "a";  // copied by Insert: may go before the move
    from.Insert(VQTUnicodeString(transient.c_str()), P(3));
  }
  from.AppendBorrowed(borrowed[1], P(4));
  from.Insert(VQTUnicodeString("b"), P(5));
  from.AppendBorrowed(borrowed[1], P(6));

  into.AppendAll(from);
  EXPECT_EQ(from.Size(), 0);
  EXPECT_EQ(from.Locate(VQTUnicodeString("a")), nullptr);
  EXPECT_EQ(Walk(from), (std::vector<std::pair<std::string, long>>{}));
  std::vector<std::pair<std::string, long>> expected = {{"a", 1}, {"b", 2}, {"a", 3}, {"c", 4}, {"b", 5}, {"c", 6}};
  EXPECT_EQ(Walk(into), expected);
  EXPECT_EQ(into.Locate(VQTUnicodeString("a")), P(1));
  EXPECT_EQ(into.Locate(VQTUnicodeString("b")), P(2));
  EXPECT_EQ(into.Locate(VQTUnicodeString("c")), P(4));

  from.Insert(VQTUnicodeString("d"), P(7));
  EXPECT_EQ(from.Locate(VQTUnicodeString("d")), P(7));
  EXPECT_EQ(into.Locate(VQTUnicodeString("d")), nullptr);
}

}  // namespace
