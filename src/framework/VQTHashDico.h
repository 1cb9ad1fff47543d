#pragma once
// VQTHashDico: string key to untyped pointer, with duplicate keys kept.
//
// Inserting a key already present adds a second entry. Locate answers the
// value of the earliest entry of a key; Next walks every entry in insertion
// order. Insert and Locate cost O(1) on average however many entries share a
// key. The dictionary never owns the values.

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/VQTUnicodeString.h"

class VQTHashDico {
 public:
  explicit VQTHashDico(int size = 10);
  virtual ~VQTHashDico() = default;
  VQTHashDico(const VQTHashDico&) = delete;
  VQTHashDico& operator=(const VQTHashDico&) = delete;

  // Adds an entry; returns 0 (1 when the key is already present: the entry is
  // added all the same).
  int Insert(const VQTUnicodeString& key, void* value);
  int Insert(std::string_view key, void* value);
  // Value of the earliest entry with this key, or null.
  void* Locate(const VQTUnicodeString& key) const { return Locate(key.View()); }
  void* Locate(std::string_view key) const;
  // Given null, the first entry; given the key just returned, the entry after
  // it. Writes the entry's key to `keyOut` and returns its value; null after
  // the last entry.
  void* Next(const VQTUnicodeString* previousKey, VQTUnicodeString& keyOut);
  int Size() const { return static_cast<int>(m_entries.size()); }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Entry {
    void* value;
    size_t keyOffset;
    uint32_t keyLength;
    uint32_t hash;
    uint32_t nextSameKey;  // next entry of the same key, in insertion order
    uint32_t lastSameKey;  // meaningful on the first entry of a key only
  };

  std::string_view KeyOf(const Entry& e) const { return std::string_view(m_keys.data() + e.keyOffset, e.keyLength); }
  uint32_t FindFirst(std::string_view key, uint32_t hash) const;
  void Grow();

  std::vector<Entry> m_entries;   // insertion order
  std::string m_keys;             // key bytes of every entry, back to back
  std::vector<uint32_t> m_slots;  // open addressing: index of a key's first entry
  size_t m_distinctKeys = 0;
  uint32_t m_cursor = kNone;      // last entry returned by Next
};
