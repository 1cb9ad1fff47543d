// The key sets of the search index: made by parts, sorted by key bytes then
// record, the same for any number of threads.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "search/ztRFXSearchKeys.h"

namespace {

using Keyed = std::pair<std::string, uint32_t>;

// Keys that defeat an eight-byte prefix in every way: long shared stems
// (cut at 7, 8, 9, 16 and 17 bytes), keys that are prefixes of others,
// namesakes, bytes above 0x7F, empty and very long keys.
std::vector<Keyed> HardKeys() {
  const char* const stems[] = {"",
                               "g",
                               "getname",
                               "getnames",
                               "getnamesx",
                               "kinulightareanotification::",
                               "kinulightareanotification::cr",
                               "\xC3\xA9t\xC3\xA9",
                               "\xFF\xFE",
                               "aaaaaaaaaaaaaaaa",
                               "aaaaaaaaaaaaaaaaa"};
  std::vector<Keyed> keys;
  uint32_t rec = 0;
  uint32_t mix = 12345;
  for (int round = 0; round < 700; ++round) {
    for (const char* stem : stems) {
      mix = mix * 1103515245u + 12345u;
      std::string key = stem;
      switch (mix >> 29) {
        case 0: break;  // the stem itself: namesakes
        case 1: key += static_cast<char>('a' + (mix >> 8) % 3); break;
        case 2: key += std::to_string((mix >> 8) % 50); break;
        case 3: key += std::string((mix >> 8) % 20, 'z'); break;
        default: key += std::to_string(mix % 1000) + "::" + stem; break;
      }
      if (key.empty()) key = "x";
      keys.emplace_back(key, rec);
      rec += 1 + (mix >> 12) % 3;  // records need not follow one another
    }
  }
  keys.emplace_back(std::string(3u << 20, 'q'), rec++);  // longer than a chunk
  keys.emplace_back(std::string(3u << 20, 'q') + "r", rec++);
  // Made in an order of their own, not the record order.
  std::reverse(keys.begin() + 100, keys.end() - 200);
  return keys;
}

// Makes the keys in `parts` parts with room to spare, every third slot
// unused, then sorts on `threads` threads.
void Make(ztRFXSearchKeys& set, const std::vector<Keyed>& keys, size_t parts, size_t threads) {
  std::vector<size_t> rooms;
  for (size_t p = 0; p < parts; ++p) rooms.push_back(keys.size() / parts + 7);
  std::vector<ztRFXSearchKeys::Maker> makers = set.Open(rooms);
  for (size_t i = 0; i < keys.size(); ++i)
    ASSERT_TRUE(makers[i * parts / keys.size()].Add(keys[i].first, keys[i].second, static_cast<uint8_t>(i)));
  ASSERT_TRUE(set.Close(makers));
  set.Sort(threads);
}

TEST(SearchKeys, SortedByBytesThenRecordForEveryThreadCount) {
  std::vector<Keyed> keys = HardKeys();
  std::vector<Keyed> expected = keys;
  std::sort(expected.begin(), expected.end());  // std::string compares bytes as unsigned
  for (size_t threads : {1, 2, 3, 7}) {
    ztRFXSearchKeys set(false);
    Make(set, keys, threads, threads);
    ASSERT_EQ(set.Size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(set.KeyView(i), expected[i].first) << "threads " << threads << " entry " << i;
      ASSERT_EQ(set.Rec(i), expected[i].second) << "threads " << threads << " entry " << i;
      for (size_t depth = 0; depth <= std::min<size_t>(expected[i].first.size(), 12); ++depth)
        ASSERT_EQ(set.KeyByte(i, depth), static_cast<unsigned char>(expected[i].first.c_str()[depth]));
    }
  }
}

TEST(SearchKeys, KeepsTheExtraByteOfEachKey) {
  std::vector<Keyed> keys = HardKeys();
  ztRFXSearchKeys set(true);
  Make(set, keys, 2, 2);
  ASSERT_EQ(set.Size(), keys.size());
  // The extra byte was the key's position when made.
  for (size_t i = 0; i < set.Size(); ++i) {
    auto made = std::find(keys.begin(), keys.end(), Keyed(std::string(set.KeyView(i)), set.Rec(i)));
    ASSERT_NE(made, keys.end());
    EXPECT_EQ(set.Extra(i), static_cast<uint8_t>(made - keys.begin()));
  }
}

TEST(SearchKeys, MoreKeysThanRoomIsRefused) {
  ztRFXSearchKeys set(false);
  std::vector<ztRFXSearchKeys::Maker> makers = set.Open({1});
  ASSERT_TRUE(makers[0].Add("one", 0));
  EXPECT_THROW(makers[0].Add("two", 1), std::logic_error);
}

}  // namespace
