#include "odb/ztODBMemberSort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

const char* NameOf(const ztODBFwMember* m) {
  const char* name = m->GetName();
  return name ? name : "";
}

// 24 bytes: a million members sort in 24 MB.
struct SortKey {
  // head, most significant byte first: the upper-cased first byte as a
  // signed char, flipped so that unsigned order is signed order, then the
  // first seven bytes of the name; tail: bytes 7 to 14. Both NUL-padded.
  uint64_t head;
  uint64_t tail;
  unsigned int id;
  // Position in the list before the sort (the last key, for stability); its
  // top bit tells that the name goes on past the fifteen bytes of the
  // prefix, which is the same for two keys whose prefixes are equal (a list
  // holds fewer than 2^31 members).
  uint32_t filed;
};

constexpr uint32_t kLongName = 0x80000000u;
constexpr size_t kPrefixBytes = 15;

uint64_t LoadBigEndian(const char* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  word = __builtin_bswap64(word);
#endif
  return word;
}

// The sort key of a member named `name` (never null).
SortKey KeyOf(const char* name, unsigned int id, size_t filed) {
  char prefix[16] = {};
  size_t length = strnlen(name, kPrefixBytes);
  std::memcpy(prefix, name, length);
  uint64_t initial = static_cast<uint8_t>(static_cast<uint8_t>(ztODBInitial(name)) ^ 0x80u);
  uint64_t head = (initial << 56) | (LoadBigEndian(prefix) >> 8);  // bytes 0..6
  uint64_t tail = LoadBigEndian(prefix + 7);                       // bytes 7..14, byte 15 is 0
  return SortKey{head, tail, id, static_cast<uint32_t>(filed) | (length == kPrefixBytes ? kLongName : 0u)};
}

// The order of compareZtODBFwMember, then filing order; `items` is the list
// as filed, for the rare names that the prefixes do not tell apart.
struct Before {
  const std::vector<void*>& items;

  bool operator()(const SortKey& a, const SortKey& b) const {
    if (a.head != b.head) return a.head < b.head;
    if (a.tail != b.tail) return a.tail < b.tail;
    // Equal prefixes: the names agree on their first fifteen bytes; when one
    // of them ends there, both do.
    if (a.filed & kLongName) {
      int c = strcmp(NameAt(a) + kPrefixBytes, NameAt(b) + kPrefixBytes);
      if (c != 0) return c < 0;
    }
    if (a.id != b.id) return a.id < b.id;
    return a.filed < b.filed;
  }

  const char* NameAt(const SortKey& key) const {
    return NameOf(static_cast<const ztODBFwMember*>(items[key.filed & ~kLongName]));
  }
};

// Runs task(0) .. task(count - 1), task(0) on the calling thread, the others
// on threads of their own; returns when all are done. The tasks throw nothing.
void RunTasks(size_t count, const std::function<void(size_t)>& task) {
  std::vector<std::thread> others;
  for (size_t t = 1; t < count; ++t) others.emplace_back(task, t);
  if (count > 0) task(0);
  for (std::thread& t : others) t.join();
}

// Below this many members one thread sorts faster than several start.
constexpr size_t kRunsFrom = size_t{1} << 16;
constexpr int kMaxRuns = 64;

}  // namespace

void ztODBSortMembers(VQTListPtrztODBFwMember& members, std::vector<ztODBMemberFacts>* facts, int threads) {
  std::vector<void*>& items = members.Raw().Items();
  const size_t n = items.size();
  size_t runs = threads > 1 && n >= kRunsFrom ? static_cast<size_t>(std::min(threads, kMaxRuns)) : 1;
  // Run r reads the entries [first[r], first[r + 1]) and writes their keys
  // from at[r] on (null entries have none: they sort first, in their order).
  std::vector<size_t> first(runs + 1), at(runs + 1, 0);
  for (size_t r = 0; r <= runs; ++r) first[r] = n / runs * r + std::min(r, n % runs);
  for (size_t r = 0; r < runs; ++r)
    at[r + 1] = at[r] + static_cast<size_t>(std::count_if(items.begin() + first[r], items.begin() + first[r + 1],
                                                          [](void* item) { return item != nullptr; }));
  const size_t nulls = n - at[runs];
  std::vector<SortKey> keys(at[runs]);
  // Facts in filing order, while each record is at hand (a null entry's stay all zero).
  std::vector<ztODBMemberFacts> filedFacts(facts ? n : 0);
  const Before before{items};
  RunTasks(runs, [&](size_t r) {
    SortKey* out = keys.data() + at[r];
    for (size_t i = first[r]; i < first[r + 1]; ++i) {
      const ztODBFwMember* m = static_cast<const ztODBFwMember*>(items[i]);
      if (!m) continue;
      const char* name = NameOf(m);
      if (facts) filedFacts[i] = ztODBFactsOf(*m, name);
      *out++ = KeyOf(name, m->Id(), i);
    }
    std::sort(keys.begin() + at[r], keys.begin() + at[r + 1], before);
  });
  // Sorted runs merged two by two, the merges of a round at once.
  for (size_t width = 1; width < runs; width *= 2) {
    size_t pairs = (runs + 2 * width - 1) / (2 * width);
    RunTasks(pairs, [&](size_t p) {
      size_t left = 2 * width * p, middle = std::min(left + width, runs), right = std::min(left + 2 * width, runs);
      if (middle < right)
        std::inplace_merge(keys.begin() + at[left], keys.begin() + at[middle], keys.begin() + at[right], before);
    });
  }

  // Null entries come first; the facts go before the list is rewritten, so
  // that the two copies of it are never held with the facts of both orders.
  if (facts) {
    facts->assign(items.size(), ztODBMemberFacts());
    for (size_t i = 0; i < keys.size(); ++i) (*facts)[nulls + i] = filedFacts[keys[i].filed & ~kLongName];
    std::vector<ztODBMemberFacts>().swap(filedFacts);
  }
  std::vector<void*> asFiled(items);
  for (size_t i = 0; i < nulls; ++i) items[i] = nullptr;
  for (size_t i = 0; i < keys.size(); ++i) items[nulls + i] = asFiled[keys[i].filed & ~kLongName];
}
