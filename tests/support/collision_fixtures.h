#pragma once
// Names that share one value of a public unseeded hash (tests/data/collisions,
// written by bench/gen_floods; see the README there), and how long a chain
// they make in a table.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/VQTKeyedHash.h"
#include "test_support.h"

namespace ztest {

// The names of one fixture file: "fnv1a32", "stdhash" or "stdhash_tags".
inline std::vector<std::string> CollidingNames(const std::string& fixture) {
  std::vector<std::string> names;
  std::string text = ReadFile(std::string(ZTRFX_TEST_DATA) + "/collisions/" + fixture + ".txt");
  for (size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) names.push_back(text.substr(start, end - start));
  }
  return names;
}

// 32-bit FNV-1a, the hash the dictionaries once used.
inline uint32_t Fnv1a32(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
  return h;
}

// The longest chain of a standard unordered container: its fullest bucket.
template <class Container>
size_t LongestBucket(const Container& c) {
  size_t longest = 0;
  for (size_t b = 0; b < c.bucket_count(); ++b)
    if (c.bucket_size(b) > longest) longest = c.bucket_size(b);
  return longest;
}

// Two fixed keys, so that the chain lengths the tests see are always the same.
inline const std::vector<VQTHashKey>& TestHashKeys() {
  static const std::vector<VQTHashKey> keys = {{0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull},
                                               {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull}};
  return keys;
}

// Bounds on the chains of 300 colliding names under a keyed table. Over 20 000
// random keys the longest probe of the dictionary was 59 slots and the fullest
// bucket held 7 names; under the public hashes both are 300.
constexpr size_t kMaxDictionaryProbe = 64;
constexpr size_t kMaxBucket = 10;

// Sets the process key for the life of the object, then restores the old one.
class ScopedHashKey {
 public:
  explicit ScopedHashKey(const VQTHashKey& key) : m_saved(VQTProcessHashKey()) { VQTSetProcessHashKey(key); }
  ~ScopedHashKey() { VQTSetProcessHashKey(m_saved); }
  ScopedHashKey(const ScopedHashKey&) = delete;
  ScopedHashKey& operator=(const ScopedHashKey&) = delete;

 private:
  VQTHashKey m_saved;
};

}  // namespace ztest
