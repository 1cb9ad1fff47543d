#pragma once
// The keys of one set of the search index and the record each stands for,
// sorted by their bytes. An entry is 16 bytes: the key's first eight bytes
// big-endian (zero-padded: keys hold no NUL), which settle most comparisons,
// where the key lies, and its record. The keys lie NUL-terminated in chunks,
// each followed by an extra byte when the set keeps one; a chunk is never
// moved or grown, so a set's memory is about what its keys take.
//
// Keys are made by the parts of a pass at once: each part is given room in
// the entry table (one slot per record it may add a key for) and chunks of
// its own; closing the pass packs the entries in part order.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class ztRFXSearchKeys {
 public:
  struct Entry {
    uint64_t prefix;
    uint32_t offset;  // chunk << kChunkBits | position in the chunk
    uint32_t rec;     // the record; equal keys are ordered by it
  };

 private:
  static constexpr unsigned kChunkBits = 20;
  static constexpr size_t kChunkBytes = size_t(1) << kChunkBits;
  static constexpr size_t kMaxChunks = size_t(1) << (32 - kChunkBits);
  // Keys are sorted eight bytes at a time down to this depth, then whole.
  static constexpr size_t kDeepestChunk = 256;

  struct Chunk {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    size_t used = 0;
  };

 public:
  // The keys one part of a pass makes.
  class Maker {
   public:
    // Adds `key` (no NUL in it) for record `rec`, with `extra` after it when
    // the set keeps one. False, adding nothing, when the part's chunks are
    // full (4 GiB).
    bool Add(std::string_view key, uint32_t rec, uint8_t extra = 0);

   private:
    friend class ztRFXSearchKeys;
    Maker(Entry* first, size_t room, bool withExtra) : m_first(first), m_room(room), m_withExtra(withExtra) {}
    Entry* m_first;
    size_t m_room;
    size_t m_count = 0;
    bool m_withExtra;
    std::vector<Chunk> m_chunks;
  };

  explicit ztRFXSearchKeys(bool withExtra) : m_withExtra(withExtra) {}

  // Starts a pass whose parts have room for `rooms[p]` keys each; the set's
  // previous keys are dropped.
  std::vector<Maker> Open(const std::vector<size_t>& rooms);
  // Ends the pass: the keys of every part, in part order. False, leaving the
  // set empty, when they pass 4 GiB.
  bool Close(std::vector<Maker>& makers);

  // Orders the entries by key bytes, then by record, on up to `threads`
  // threads. Each record has one key at most, so the order is total and the
  // same for any number of threads.
  void Sort(size_t threads);

  size_t Size() const { return m_size; }
  const Entry& At(size_t i) const { return m_entries[i]; }
  uint32_t Rec(size_t i) const { return m_entries[i].rec; }
  // The key of entry i, NUL-terminated.
  const char* Key(size_t i) const { return Bytes(m_entries[i].offset); }
  std::string_view KeyView(size_t i) const { return std::string_view(Key(i)); }
  // Byte `depth` of the key of entry i, which must not be past its NUL.
  unsigned char KeyByte(size_t i, size_t depth) const {
    if (depth < 8) return static_cast<unsigned char>(m_entries[i].prefix >> (56 - 8 * depth));
    return static_cast<unsigned char>(Key(i)[depth]);
  }
  // The extra byte of entry i (the set must keep one).
  uint8_t Extra(size_t i) const {
    std::string_view key = KeyView(i);
    return static_cast<uint8_t>(key.data()[key.size() + 1]);
  }
  // Asks for the cache line where entry i's key begins.
  void PrefetchKey(size_t i) const { __builtin_prefetch(Key(i)); }

  // Gives back all memory.
  void Release();

 private:
  void SortRange(Entry* lo, Entry* hi, size_t depth) const;
  const char* Bytes(uint32_t offset) const {
    return m_chunks[offset >> kChunkBits].bytes.get() + (offset & (kChunkBytes - 1));
  }

  bool m_withExtra;
  std::vector<Chunk> m_chunks;
  std::unique_ptr<Entry[]> m_entries;  // not initialised: slots never used cost no memory
  size_t m_size = 0;
};
