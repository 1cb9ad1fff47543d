/*
 * Keeps entries in insertion order in m_entries and indexes them with an open-addressed, linearly
 * probed slot table whose size is a power of two, kept at most three-quarters full, where only a
 * key's first entry gets a slot. Insert copies the key and indexes it at once. AppendBorrowed and
 * AppendAll only append, and IndexPending, run first by each lookup, catches up the entries past
 * m_indexed.
 */
#include "framework/VQTHashDico.h"

#include <cstring>

namespace {
constexpr size_t kKeyChunk = 1u << 16;

uint64_t MakeSlot(uint32_t hash, uint32_t index) { return (uint64_t(hash) << 32) | index; }
}  // namespace

VQTHashDico::VQTHashDico(int size) : m_hashKey(VQTProcessHashKey()) {
  // Doubles from 16 until there are at least twice `size` slots: size 10 gives 32, while zero or a
  // negative size keeps 16.
  size_t slots = 16;
  while (size > 0 && slots < static_cast<size_t>(size) * 2) slots *= 2;
  m_slots.assign(slots, kEmptySlot);
}

uint32_t VQTHashDico::FindFirst(std::string_view key, uint32_t hash) const {
  size_t mask = m_slots.size() - 1;
  // Probes onward from the hash's home slot; the loop ends because the load limit always leaves an
  // empty slot.
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    uint64_t slot = m_slots[i];
    if (slot == kEmptySlot) return kNone;
    if (uint32_t(slot >> 32) != hash) continue;
    uint32_t idx = uint32_t(slot);
    if (KeyOf(m_entries[idx]) == key) return idx;
  }
}

size_t VQTHashDico::LongestProbe() const {
  IndexPending();
  size_t mask = m_slots.size() - 1;
  size_t longest = 0;
  for (size_t i = 0; i < m_slots.size(); ++i) {
    if (m_slots[i] == kEmptySlot) continue;
    size_t home = uint32_t(m_slots[i] >> 32) & mask;
    // Wrapping distance from the home slot: with 32 slots, home 30 and position 1 give ((1 - 30) &
    // 31) + 1 = 4 probes.
    size_t probes = ((i - home) & mask) + 1;
    if (probes > longest) longest = probes;
  }
  return longest;
}

// Re-places each slot by its stored hash half, so no key is hashed again and no entry is read.
void VQTHashDico::Grow() const {
  std::vector<uint64_t> old;
  old.swap(m_slots);
  m_slots.assign(old.size() * 2, kEmptySlot);
  size_t mask = m_slots.size() - 1;
  for (uint64_t slot : old) {
    if (slot == kEmptySlot) continue;
    size_t i = uint32_t(slot >> 32) & mask;
    while (m_slots[i] != kEmptySlot) i = (i + 1) & mask;
    m_slots[i] = slot;
  }
}

bool VQTHashDico::IndexEntry(uint32_t idx) const {
  const Entry& e = m_entries[idx];
  if (FindFirst(KeyOf(e), e.hash) != kNone) return false;
  // Grows before passing three-quarters full: 32 slots hold 24 keys, and the 25th doubles them to
  // 64.
  if ((m_distinctKeys + 1) * 4 > m_slots.size() * 3) Grow();
  size_t mask = m_slots.size() - 1;
  size_t i = e.hash & mask;
  while (m_slots[i] != kEmptySlot) i = (i + 1) & mask;
  m_slots[i] = MakeSlot(e.hash, idx);
  ++m_distinctKeys;
  return true;
}

void VQTHashDico::IndexPending() const {
  // Slots are read at random: asking for the slot of an entry a few places
  // ahead lets its cache miss overlap the work on the current one.
  constexpr size_t kAhead = 8;
  size_t n = m_entries.size();
  // All hashes are computed first, so the prefetch below can read the slot of the entry eight
  // places ahead.
  for (size_t i = m_indexed; i < n; ++i) m_entries[i].hash = HashOf(KeyOf(m_entries[i]));
  for (size_t i = m_indexed; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(&m_slots[m_entries[i + kAhead].hash & (m_slots.size() - 1)]);
    IndexEntry(static_cast<uint32_t>(i));
  }
  m_indexed = n;
}

const char* VQTHashDico::CopyKey(std::string_view key) {
  if (key.size() > m_keyLeft) {
    // A key over a quarter chunk gets its own exactly sized block and the current chunk stays in
    // use; otherwise a fresh 64 KiB chunk replaces it.
    size_t size = key.size() > kKeyChunk / 4 ? key.size() : kKeyChunk;
    m_keyChunks.emplace_back(new char[size]);
    if (size != kKeyChunk) {
      memcpy(m_keyChunks.back().get(), key.data(), key.size());
      return m_keyChunks.back().get();
    }
    m_keyNext = m_keyChunks.back().get();
    m_keyLeft = size;
  }
  char* copy = m_keyNext;
  if (!key.empty()) memcpy(copy, key.data(), key.size());
  m_keyNext += key.size();
  m_keyLeft -= key.size();
  return copy;
}

int VQTHashDico::Insert(std::string_view key, void* value) {
  IndexPending();
  uint32_t idx = static_cast<uint32_t>(m_entries.size());
  m_entries.push_back(Entry{CopyKey(key), value, static_cast<uint32_t>(key.size()), HashOf(key)});
  // Set only after IndexPending above has indexed every older entry, so IndexEntry checks the new
  // key against all earlier keys.
  m_indexed = m_entries.size();
  return IndexEntry(idx) ? 0 : 1;
}

void VQTHashDico::AppendBorrowed(std::string_view key, void* value) {
  m_entries.push_back(Entry{key.data(), value, static_cast<uint32_t>(key.size()), 0});  // hashed when indexed
}

void VQTHashDico::AppendAll(VQTHashDico& from) {
  if (&from == this) return;
  // The moved entries are indexed, like appended ones, by the next lookup.
  m_entries.insert(m_entries.end(), from.m_entries.begin(), from.m_entries.end());
  for (auto& chunk : from.m_keyChunks) m_keyChunks.push_back(std::move(chunk));
  from.m_entries.clear();
  from.m_keyChunks.clear();
  from.m_keyNext = nullptr;
  from.m_keyLeft = 0;
  from.m_slots.assign(from.m_slots.size(), kEmptySlot);
  from.m_distinctKeys = 0;
  from.m_indexed = 0;
  from.m_cursor = kNone;
}

void* VQTHashDico::Locate(std::string_view key) const {
  IndexPending();
  uint32_t idx = FindFirst(key, HashOf(key));
  return idx == kNone ? nullptr : m_entries[idx].value;
}

void* VQTHashDico::Next(const VQTUnicodeString* previousKey, VQTUnicodeString& keyOut) {
  uint32_t next;
  if (!previousKey) {
    next = 0;
  } else if (m_cursor != kNone && m_cursor < m_entries.size() && KeyOf(m_entries[m_cursor]) == previousKey->View()) {
    next = m_cursor + 1;  // the usual walk: the key just returned
  } else {
    IndexPending();
    uint32_t first = FindFirst(previousKey->View(), HashOf(previousKey->View()));
    if (first == kNone) {
      m_cursor = kNone;
      return nullptr;
    }
    next = first + 1;
  }
  if (next >= m_entries.size()) {
    m_cursor = kNone;
    return nullptr;
  }
  m_cursor = next;
  const Entry& e = m_entries[next];
  keyOut.Bytes().assign(e.key, e.keyLength);
  return e.value;
}
