#include "framework/VQTHashDico.h"

namespace {
// FNV-1a: cheap, and good enough for names.
uint32_t HashBytes(std::string_view key) {
  uint32_t h = 2166136261u;
  for (unsigned char c : key) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}
}  // namespace

VQTHashDico::VQTHashDico(int size) {
  size_t slots = 16;
  while (size > 0 && slots < static_cast<size_t>(size) * 2) slots *= 2;
  m_slots.assign(slots, kNone);
}

uint32_t VQTHashDico::FindFirst(std::string_view key, uint32_t hash) const {
  size_t mask = m_slots.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    uint32_t idx = m_slots[i];
    if (idx == kNone) return kNone;
    const Entry& e = m_entries[idx];
    if (e.hash == hash && KeyOf(e) == key) return idx;
  }
}

void VQTHashDico::Grow() {
  std::vector<uint32_t> old;
  old.swap(m_slots);
  m_slots.assign(old.size() * 2, kNone);
  size_t mask = m_slots.size() - 1;
  for (uint32_t idx : old) {
    if (idx == kNone) continue;
    size_t i = m_entries[idx].hash & mask;
    while (m_slots[i] != kNone) i = (i + 1) & mask;
    m_slots[i] = idx;
  }
}

int VQTHashDico::Insert(const VQTUnicodeString& key, void* value) { return Insert(key.View(), value); }

int VQTHashDico::Insert(std::string_view key, void* value) {
  uint32_t hash = HashBytes(key);
  uint32_t idx = static_cast<uint32_t>(m_entries.size());
  Entry e{value, m_keys.size(), static_cast<uint32_t>(key.size()), hash, kNone, kNone};
  m_keys.append(key);
  uint32_t first = FindFirst(key, hash);
  m_entries.push_back(e);
  if (first != kNone) {
    Entry& head = m_entries[first];
    m_entries[head.lastSameKey].nextSameKey = idx;
    head.lastSameKey = idx;
    return 1;
  }
  m_entries[idx].lastSameKey = idx;
  if ((m_distinctKeys + 1) * 4 > m_slots.size() * 3) Grow();
  size_t mask = m_slots.size() - 1;
  size_t i = hash & mask;
  while (m_slots[i] != kNone) i = (i + 1) & mask;
  m_slots[i] = idx;
  ++m_distinctKeys;
  return 0;
}

void* VQTHashDico::Locate(std::string_view key) const {
  uint32_t idx = FindFirst(key, HashBytes(key));
  return idx == kNone ? nullptr : m_entries[idx].value;
}

void* VQTHashDico::Next(const VQTUnicodeString* previousKey, VQTUnicodeString& keyOut) {
  uint32_t next;
  if (!previousKey) {
    next = 0;
  } else if (m_cursor != kNone && m_cursor < m_entries.size() && KeyOf(m_entries[m_cursor]) == previousKey->View()) {
    next = m_cursor + 1;  // the usual walk: the key just returned
  } else {
    uint32_t first = FindFirst(previousKey->View(), HashBytes(previousKey->View()));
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
  keyOut.Bytes().assign(m_keys.data() + e.keyOffset, e.keyLength);
  return e.value;
}
