/*
 * Implements duplicate removal, comparison, lookup and sorting for the pointer and string lists;
 * both RemoveDuplicates keep the first occurrence of each item and preserve order.
 */
#include "framework/VQTLists.h"

#include <string_view>
#include <unordered_set>

#include "framework/VQTKeyedHash.h"

void VQTRawCollPV::RemoveDuplicates(VQTRawCollPV* removed) {
  // Pointers are compared by address, so equal contents at different addresses both stay.
  std::unordered_set<const void*> seen;
  seen.reserve(m_items.size());
  size_t kept = 0;
  for (void* item : m_items) {
    if (seen.insert(item).second)
      m_items[kept++] = item;
    else if (removed)
      removed->Append(item);
  }
  m_items.resize(kept);
}

int VQTRawCollPV::Compare(const VQTRawCollPV& a, const VQTRawCollPV& b, VQTRawCompareFunc compare) {
  size_t n = std::min(a.m_items.size(), b.m_items.size());
  // A null compare skips the items and orders by length only.
  for (size_t i = 0; compare && i < n; ++i) {
    int c = compare(a.m_items[i], b.m_items[i]);
    if (c != 0) return c;
  }
  if (a.m_items.size() == b.m_items.size()) return 0;
  return a.m_items.size() < b.m_items.size() ? -1 : 1;
}

int VQTListValVQTUnicodeString::Locate(const VQTUnicodeString& value, int first) const {
  // Positions are 1-based; a first below 1 starts at 1, and 0 means not found.
  for (int i = first < 1 ? 1 : first; i <= Size(); ++i)
    if (m_items[static_cast<size_t>(i - 1)] == value) return i;
  return 0;
}

void VQTListValVQTUnicodeString::RemoveDuplicates() {
  VQTTextSet seen;
  seen.reserve(m_items.size());
  std::vector<VQTUnicodeString> kept;
  kept.reserve(m_items.size());
  for (VQTUnicodeString& item : m_items) {
    // The views point into m_items, which is not touched until the swap below.
    if (seen.insert(item.View()).second) kept.push_back(item);
  }
  m_items.swap(kept);
}

void VQTListValVQTUnicodeString::QuickSort(CompareFunc compare) {
  // stable_sort keeps equal items in their existing order.
  std::stable_sort(m_items.begin(), m_items.end(),
                   [compare](const VQTUnicodeString& a, const VQTUnicodeString& b) { return compare(&a, &b) < 0; });
}
