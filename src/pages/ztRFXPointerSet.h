#pragma once
// ztRFXPointerSet: a set of record addresses in one flat table (open
// addressing, linear probing). Inserting costs no allocation except when the
// table doubles, so a walk over a million classes does not allocate per class.

#include <cstddef>
#include <cstdint>
#include <vector>

class ztRFXPointerSet {
 public:
  ztRFXPointerSet() : m_slots(64, nullptr) {}

  // true when `p` was not in the set yet (it is then added). Null is never added.
  bool Insert(const void* p) {
    if (!p) return false;
    if ((m_count + 1) * 2 > m_slots.size()) Grow();
    if (!Place(m_slots, p)) return false;
    ++m_count;
    return true;
  }
  bool Contains(const void* p) const {
    if (!p) return false;
    size_t mask = m_slots.size() - 1;
    for (size_t i = Hash(p) & mask;; i = (i + 1) & mask) {
      if (m_slots[i] == p) return true;
      if (!m_slots[i]) return false;
    }
  }

 private:
  static size_t Hash(const void* p) {
    uint64_t x = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<size_t>(x);
  }
  // Invariant: the table is a power of two and never more than half full, so
  // a free slot always ends a probe.
  static bool Place(std::vector<const void*>& slots, const void* p) {
    size_t mask = slots.size() - 1;
    for (size_t i = Hash(p) & mask;; i = (i + 1) & mask) {
      if (slots[i] == p) return false;
      if (!slots[i]) {
        slots[i] = p;
        return true;
      }
    }
  }
  void Grow() {
    std::vector<const void*> bigger(m_slots.size() * 2, nullptr);
    for (const void* p : m_slots)
      if (p) Place(bigger, p);
    m_slots.swap(bigger);
  }

  std::vector<const void*> m_slots;
  size_t m_count = 0;
};
