#include "odb/ztODBMemberSort.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/VQTBucketCut.h"
#include "framework/VQTParallel.h"
#include "odb/ztODBPrefetch.h"

namespace {

const char* NameOf(const ztODBFwMember* m) {
  const char* name = m->GetName();
  return name ? name : "";
}

// 32 bytes; only the keys of one bucket (see below) are held at a time.
struct SortKey {
  // head, most significant byte first: the upper-cased first byte as a
  // signed char, flipped so that unsigned order is signed order, then the
  // first seven bytes of the name; tail: bytes 7 to 14; more: bytes 15 to
  // 22. All NUL-padded. Method names repeat across classes: most equal
  // names are told equal by their prefixes, without reading the records.
  uint64_t head;
  uint64_t tail;
  uint64_t more;
  unsigned int id;
  // Position in its bucket before the sort, which is filing order (the last
  // key, for stability); its top bit tells that the name goes on past the
  // prefix, which is the same for two keys whose prefixes are equal (a list
  // holds fewer than 2^31 members).
  uint32_t filed;
};

constexpr uint32_t kLongName = 0x80000000u;
constexpr size_t kPrefixBytes = 23;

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
  char prefix[kPrefixBytes + 1] = {};
  size_t length = strnlen(name, kPrefixBytes);
  std::memcpy(prefix, name, length);
  uint64_t initial = static_cast<uint8_t>(static_cast<uint8_t>(ztODBInitial(name)) ^ 0x80u);
  uint64_t head = (initial << 56) | (LoadBigEndian(prefix) >> 8);  // bytes 0..6
  uint64_t tail = LoadBigEndian(prefix + 7);                       // bytes 7..14
  uint64_t more = LoadBigEndian(prefix + 15);                      // bytes 15..22, byte 23 is 0
  return SortKey{head, tail, more, id, static_cast<uint32_t>(filed) | (length == kPrefixBytes ? kLongName : 0u)};
}

// The order of compareZtODBFwMember, then filing order; `items` is the
// bucket as filed, for the rare names that the prefixes do not tell apart.
struct Before {
  void* const* items;

  bool operator()(const SortKey& a, const SortKey& b) const {
    if (a.head != b.head) return a.head < b.head;
    if (a.tail != b.tail) return a.tail < b.tail;
    if (a.more != b.more) return a.more < b.more;
    // Equal prefixes: the names agree on their first 23 bytes; when one of
    // them ends there, both do.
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

// Below this many members one thread sorts faster than several start.
constexpr size_t kThreadsFrom = size_t{1} << 16;
constexpr int kMaxThreads = 64;

// Buckets: members whose names agree on the first two bytes of the order
// (upper-cased initial, first byte) form a contiguous stretch of the sorted
// list, so the list is first cut into buckets, stably, and each bucket is
// then sorted on its own with full keys. Only one bucket's keys are held per
// thread: a million members need a few MB of keys instead of 24.
constexpr size_t kBuckets = size_t{1} << 16;
// Parts that read the buckets at once (each holds a count per bucket, 256 KB).
constexpr size_t kMaxCutParts = 8;

uint16_t BucketOf(const char* name) {
  unsigned initial = static_cast<uint8_t>(static_cast<uint8_t>(ztODBInitial(name)) ^ 0x80u);
  return static_cast<uint16_t>(initial << 8 | static_cast<uint8_t>(name[0]));
}

// A bucket this large is first cut by the second byte of its names.
constexpr size_t kCutBucketFrom = 1024;

// The second byte of a key's name: the keys of one bucket agree on all the
// head above it.
size_t SecondByte(const SortKey& key) { return static_cast<size_t>(key.head >> 40) & 0xFF; }

// Sorts keys whose names agree on their initial and first byte: cut in place
// by the second byte, each part then sorted alone (fewer comparisons, on
// keys that fit the cache better).
void SortKeysOfBucket(std::vector<SortKey>& keys, const Before& before) {
  if (keys.size() < kCutBucketFrom) {
    std::sort(keys.begin(), keys.end(), before);
    return;
  }
  const std::vector<size_t> start = VQTCutIntoBuckets(keys.data(), keys.size(), 256, SecondByte);
  for (size_t b = 0; b < 256; ++b)
    std::sort(keys.begin() + static_cast<std::ptrdiff_t>(start[b]),
              keys.begin() + static_cast<std::ptrdiff_t>(start[b + 1]), before);
}

// Sorts the bucket items[0, count), whose entries are records in filing
// order, in place; `keys` is the caller's buffer.
void SortBucket(void** items, size_t count, std::vector<SortKey>& keys) {
  keys.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (i + kZtODBPrefetchAhead < count) ztODBPrefetchRecordAndTexts(items[i + kZtODBPrefetchAhead]);
    const ztODBFwMember* m = static_cast<const ztODBFwMember*>(items[i]);
    keys[i] = KeyOf(NameOf(m), m->Id(), i);
  }
  SortKeysOfBucket(keys, Before{items});
  // A sorted key's prefix is spent: it takes its record's address, and the
  // bucket is rewritten from the keys, without a second copy of it.
  static_assert(sizeof(uintptr_t) <= sizeof(uint64_t), "an address fits in a key's head");
  for (SortKey& key : keys) key.head = reinterpret_cast<uintptr_t>(items[key.filed & ~kLongName]);
  for (size_t i = 0; i < count; ++i) items[i] = reinterpret_cast<void*>(static_cast<uintptr_t>(keys[i].head));
}

}  // namespace

void ztODBSortMembers(VQTListPtrztODBFwMember& members, std::vector<ztODBMemberFacts>* facts, int threads) {
  std::vector<void*>& items = members.Raw().Items();
  const size_t n = items.size();
  const size_t workers = threads > 1 && n >= kThreadsFrom ? static_cast<size_t>(std::min(threads, kMaxThreads)) : 1;

  // Each record's bucket, read in filing order by a few parts of the list at
  // once; null entries come first, in their order, as bucket 0 (the buckets
  // of names are 1 on).
  const size_t parts = std::min<size_t>(workers, kMaxCutParts);
  std::vector<uint16_t> bucketOf(n);
  std::vector<std::vector<uint32_t>> counts(parts);  // per part, per bucket
  VQTRunParts(parts, [&](size_t p) {
    std::vector<uint32_t>& count = counts[p];
    count.assign(kBuckets + 1, 0);
    for (size_t i = VQTPartBegin(n, parts, p), end = VQTPartBegin(n, parts, p + 1); i < end; ++i) {
      ztODBFwMember* m = static_cast<ztODBFwMember*>(items[i]);
      if (!m) {
        ++count[0];
        continue;
      }
      m->NoteFilingPosition(static_cast<uint32_t>(i));
      bucketOf[i] = BucketOf(NameOf(m));
      ++count[size_t{bucketOf[i]} + 1];
    }
  });
  // start[b]: where bucket b begins; counts[p][b] becomes where part p's
  // entries of bucket b go.
  std::vector<uint32_t> start(kBuckets + 2, 0);
  for (size_t b = 0; b <= kBuckets; ++b) {
    uint32_t at = start[b];
    for (std::vector<uint32_t>& count : counts) {
      uint32_t c = count[b];
      count[b] = at;
      at += c;
    }
    start[b + 1] = at;
  }
  // Cut stably: the list in bucket order, each bucket in filing order. The
  // list as filed goes as soon as it is copied.
  {
    std::vector<void*> cut(n);
    VQTRunParts(parts, [&](size_t p) {
      std::vector<uint32_t>& next = counts[p];
      for (size_t i = VQTPartBegin(n, parts, p), end = VQTPartBegin(n, parts, p + 1); i < end; ++i)
        cut[items[i] ? next[size_t{bucketOf[i]} + 1]++ : next[0]++] = items[i];
    });
    items.swap(cut);
  }
  std::vector<uint16_t>().swap(bucketOf);
  std::vector<std::vector<uint32_t>>().swap(counts);

  // The buckets of names (bucket 0 holds the null entries), each with the
  // key buffer of the worker that sorts it.
  {
    std::vector<std::vector<SortKey>> keys(workers);
    VQTRunBucketsLargestFirst(start, 1, workers, [&](size_t worker, size_t b) {
      SortBucket(items.data() + start[b], start[b + 1] - start[b], keys[worker]);
    });
  }

  // The facts come once the keys are gone, each worker reading its part of
  // the sorted list, a record asked for ahead of its turn.
  if (!facts) return;
  facts->assign(n, ztODBMemberFacts());
  VQTRunParts(workers, [&](size_t w) {
    const size_t from = VQTPartBegin(n, workers, w), to = VQTPartBegin(n, workers, w + 1);
    for (size_t i = from; i < to; ++i) {
      if (i + kZtODBPrefetchAhead < to) ztODBPrefetchRecordAndTexts(items[i + kZtODBPrefetchAhead]);
      (*facts)[i] = ztODBFactsOf(static_cast<const ztODBFwMember*>(items[i]));
    }
  });
}
