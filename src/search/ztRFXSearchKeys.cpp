#include "search/ztRFXSearchKeys.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "framework/VQTBucketCut.h"

namespace {

uint64_t PrefixOf(std::string_view key) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; ++i) prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return prefix;
}

// Bytes [depth, depth + 8) of a NUL-terminated key at least `depth` bytes
// long, big-endian and zero-padded past its end.
uint64_t ChunkAt(const char* key, size_t depth) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(key) + depth;
  uint64_t chunk = 0;
  size_t i = 0;
  for (; i < 8 && p[i]; ++i) chunk = (chunk << 8) | p[i];
  return i == 0 ? 0 : chunk << (8 * (8 - i));
}

// A type, not a function: std::sort inlines its comparisons.
struct ByPrefixThenRec {
  bool operator()(const ztRFXSearchKeys::Entry& a, const ztRFXSearchKeys::Entry& b) const {
    return a.prefix != b.prefix ? a.prefix < b.prefix : a.rec < b.rec;
  }
};

// Entries are first cut by their two first key bytes.
constexpr size_t kBuckets = size_t{1} << 16;
// Below this many entries the cut costs more than it saves.
constexpr size_t kBucketsFrom = size_t{1} << 12;

size_t BucketOf(const ztRFXSearchKeys::Entry& e) { return static_cast<size_t>(e.prefix >> 48); }

}  // namespace

bool ztRFXSearchKeys::Maker::Add(std::string_view key, uint32_t rec, uint8_t extra) {
  if (m_count == m_room) throw std::logic_error("search index: more keys than room for them");
  const size_t need = key.size() + 1 + (m_withExtra ? 1 : 0);
  if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < need) {
    if (m_chunks.size() == kMaxChunks) return false;
    // A key longer than a chunk gets one of its own size: it still begins
    // at a position an offset can hold.
    Chunk chunk;
    chunk.size = std::max(kChunkBytes, need);
    chunk.bytes.reset(new char[chunk.size]);
    m_chunks.push_back(std::move(chunk));
  }
  Chunk& chunk = m_chunks.back();
  char* at = chunk.bytes.get() + chunk.used;
  if (!key.empty()) memcpy(at, key.data(), key.size());
  at[key.size()] = '\0';
  if (m_withExtra) at[key.size() + 1] = static_cast<char>(extra);
  Entry& e = m_first[m_count++];
  e.prefix = PrefixOf(key);
  e.offset = static_cast<uint32_t>((m_chunks.size() - 1) << kChunkBits | chunk.used);
  e.rec = rec;
  chunk.used += need;
  return true;
}

std::vector<ztRFXSearchKeys::Maker> ztRFXSearchKeys::Open(const std::vector<size_t>& rooms) {
  Release();
  size_t total = 0;
  for (size_t room : rooms) total += room;
  m_entries.reset(new Entry[total]);
  std::vector<Maker> makers;
  makers.reserve(rooms.size());
  size_t first = 0;
  for (size_t room : rooms) {
    makers.push_back(Maker(m_entries.get() + first, room, m_withExtra));
    first += room;
  }
  return makers;
}

bool ztRFXSearchKeys::Close(std::vector<Maker>& makers) {
  size_t chunks = 0;
  for (const Maker& maker : makers) chunks += maker.m_chunks.size();
  if (chunks > kMaxChunks) {
    Release();
    return false;
  }
  m_chunks.reserve(chunks);
  size_t size = 0;
  for (Maker& maker : makers) {
    const uint32_t shift = static_cast<uint32_t>(m_chunks.size() << kChunkBits);
    for (Chunk& chunk : maker.m_chunks) m_chunks.push_back(std::move(chunk));
    std::vector<Chunk>().swap(maker.m_chunks);
    // Packed down in order: a part's entries never start before `size`.
    for (size_t k = 0; k < maker.m_count; ++k) {
      Entry e = maker.m_first[k];
      e.offset += shift;
      m_entries[size++] = e;
    }
    maker.m_count = 0;
  }
  m_size = size;
  return true;
}

// Entries [lo, hi) share their first `depth` key bytes and hold the next
// eight in `prefix`: sorted by those, each run of equal bytes that goes on is
// sorted by the eight after, and so on. A key is read once per eight bytes it
// shares with another, never by a comparison; `prefix` is as it was after.
void ztRFXSearchKeys::SortRange(Entry* lo, Entry* hi, size_t depth) const {
  if (depth >= kDeepestChunk) {
    // So deep, the rest of the keys is compared whole: the recursion ends.
    std::sort(lo, hi, [this, depth](const Entry& a, const Entry& b) {
      if (a.prefix != b.prefix) return a.prefix < b.prefix;
      if (a.prefix & 0xFF) {
        int c = strcmp(Bytes(a.offset) + depth + 8, Bytes(b.offset) + depth + 8);
        if (c != 0) return c < 0;
      }
      return a.rec < b.rec;
    });
    return;
  }
  std::sort(lo, hi, ByPrefixThenRec());
  for (Entry* a = lo; a < hi;) {
    Entry* b = a + 1;
    while (b < hi && b->prefix == a->prefix) ++b;
    // A prefix ending in NUL is a whole key: equal keys stay in record order.
    if (b - a > 1 && (a->prefix & 0xFF)) {
      const uint64_t shared = a->prefix;
      for (Entry* e = a; e < b; ++e) {
        if (e + 16 < b) __builtin_prefetch(Bytes(e[16].offset) + depth + 8);
        e->prefix = ChunkAt(Bytes(e->offset), depth + 8);
      }
      SortRange(a, b, depth + 8);
      for (Entry* e = a; e < b; ++e) e->prefix = shared;
    }
    a = b;
  }
}

void ztRFXSearchKeys::Sort(size_t threads) {
  Entry* begin = m_entries.get();
  const size_t n = m_size;
  if (n < kBucketsFrom) {
    SortRange(begin, begin + n, 0);
    return;
  }
  // Cut in place by the first two key bytes into buckets (each bucket a
  // stretch of the sorted entries), then sort the buckets, the largest first,
  // on the threads: a bucket needs far fewer comparisons than the whole.
  const std::vector<size_t> start = VQTCutIntoBuckets(begin, n, kBuckets, BucketOf);
  VQTRunBucketsLargestFirst(start, 0, threads, [this, begin, &start](size_t, size_t b) {
    SortRange(begin + start[b], begin + start[b + 1], 0);
  });
}

void ztRFXSearchKeys::Release() {
  std::vector<Chunk>().swap(m_chunks);
  m_entries.reset();
  m_size = 0;
}
