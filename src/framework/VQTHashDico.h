#pragma once
// VQTHashDico: string key to untyped pointer, with duplicate keys kept.
//
// Inserting a key already present adds a second entry. Locate answers the
// value of the earliest entry of a key; Next walks every entry in insertion
// order. Insert and Locate cost O(1) on average however many entries share a
// key. The dictionary never owns the values.
//
// Entries filed with AppendBorrowed are indexed only when a lookup first
// needs them, in one pass that fetches the hash slots ahead of use: a
// dictionary filled while a large input is read and looked up rarely or
// never costs little more than the list of its entries.
//
// Keys are hashed with the keyed hash of the process (VQTKeyedHash.h), so
// names chosen to collide cannot make the probe sequences long; the order of
// the entries never depends on the hash.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/VQTKeyedHash.h"
#include "framework/VQTUnicodeString.h"

class VQTHashDico {
 public:
  explicit VQTHashDico(int size = 10);
  virtual ~VQTHashDico() = default;
  VQTHashDico(const VQTHashDico&) = delete;
  VQTHashDico& operator=(const VQTHashDico&) = delete;

  // Adds an entry with a copy of the key; returns 0 (1 when the key is
  // already present: the entry is added all the same).
  int Insert(const VQTUnicodeString& key, void* value) { return Insert(key.View(), value); }
  int Insert(std::string_view key, void* value);
  // Adds an entry without copying the key, whose bytes must stay unchanged
  // for the life of the dictionary, and without looking the key up.
  void AppendBorrowed(std::string_view key, void* value);
  // Moves every entry of `from` after the entries of this dictionary, in
  // their order, with the keys `from` copied; `from` is left empty. Borrowed
  // keys must outlive this dictionary.
  void AppendAll(VQTHashDico& from);
  // Value of the earliest entry with this key, or null.
  void* Locate(const VQTUnicodeString& key) const { return Locate(key.View()); }
  void* Locate(std::string_view key) const;
  // Given null, the first entry; given the key just returned, the entry after
  // it. Writes the entry's key to `keyOut` and returns its value; null after
  // the last entry. (Walks are not meant to be interleaved: a key that occurs
  // several times is found again through the last entry returned.)
  void* Next(const VQTUnicodeString* previousKey, VQTUnicodeString& keyOut);
  int Size() const { return static_cast<int>(m_entries.size()); }
  // The most slots a lookup of a filed key reads (0 when empty): how well
  // the keys spread, for tests and diagnostics.
  size_t LongestProbe() const;

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Entry {
    const char* key;  // in m_keyChunks or borrowed
    void* value;
    uint32_t keyLength;
    // Of the key; an appended entry gets it when it is indexed, hence mutable.
    mutable uint32_t hash;
  };
  // A slot holds the hash (high half) and the index of a key's first entry
  // (low half), so that most probes settle without touching the entries.
  // Later entries of a key get no slot: they are reached in insertion order
  // only, by Next.
  static constexpr uint64_t kEmptySlot = ~uint64_t(0);

  static std::string_view KeyOf(const Entry& e) { return std::string_view(e.key, e.keyLength); }
  uint32_t FindFirst(std::string_view key, uint32_t hash) const;
  // Indexes the entries appended since the last lookup.
  void IndexPending() const;
  // Gives entry `idx` a slot when it is the first of its key; false when an
  // earlier entry has the key.
  bool IndexEntry(uint32_t idx) const;
  void Grow() const;
  const char* CopyKey(std::string_view key);
  // The 32 bits of the keyed hash that slots hold.
  uint32_t HashOf(std::string_view key) const { return static_cast<uint32_t>(VQTSipHash13(m_hashKey, key)); }

  VQTHashKey m_hashKey;                              // the process key when built
  std::vector<Entry> m_entries;                      // insertion order
  std::vector<std::unique_ptr<char[]>> m_keyChunks;  // copied key bytes; never moved
  char* m_keyNext = nullptr;
  size_t m_keyLeft = 0;
  // The index: brought up to date by lookups, hence mutable.
  mutable std::vector<uint64_t> m_slots;  // open addressing
  mutable size_t m_distinctKeys = 0;
  mutable size_t m_indexed = 0;  // entries [0, m_indexed) are indexed
  uint32_t m_cursor = kNone;     // last entry returned by Next
};
