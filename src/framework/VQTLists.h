#pragma once
// 1-based lists of the framework: the untyped pointer collection behind every
// record list, its typed facade, and the list of strings. Pointer lists never
// own what they point to.

#include <algorithm>
#include <vector>

#include "framework/VQTUnicodeString.h"

// Comparison of two entries: negative, 0 or positive.
typedef int (*VQTRawCompareFunc)(const void* a, const void* b);

class VQTRawCollPV {
 public:
  VQTRawCollPV() = default;
  virtual ~VQTRawCollPV() = default;

  void Append(void* item) { m_items.push_back(item); }
  int Size() const { return static_cast<int>(m_items.size()); }
  // Entry at the 1-based position i; null outside 1..Size().
  void* Get(int i) const { return (i >= 1 && i <= Size()) ? m_items[static_cast<size_t>(i - 1)] : nullptr; }
  void* operator[](int i) const { return Get(i); }
  void RemoveAll() { m_items.clear(); }
  void Reserve(size_t n) { m_items.reserve(n); }

  // Sorts in place. The sort is stable: entries that compare equal keep their
  // order, so the same input always gives the same order.
  template <class Compare>
  void QuickSort(Compare compare) {
    std::stable_sort(m_items.begin(), m_items.end(), [&compare](void* a, void* b) { return compare(a, b) < 0; });
  }

  // Drops every repeated pointer, keeping its first occurrence; the dropped
  // entries are appended to `removed` when it is given.
  void RemoveDuplicates(VQTRawCollPV* removed = nullptr);

  // 0 when both lists have the same size and every pair of entries compares
  // equal; otherwise the first nonzero comparison, or the size difference.
  static int Compare(const VQTRawCollPV& a, const VQTRawCollPV& b, VQTRawCompareFunc compare);

  std::vector<void*>& Items() { return m_items; }
  const std::vector<void*>& Items() const { return m_items; }

 private:
  std::vector<void*> m_items;
};

// Typed facade over VQTRawCollPV: VQTListPtrztODBFwMember and its sisters.
template <class T>
class VQTListPtr {
 public:
  typedef int (*CompareFunc)(const T* a, const T* b);

  void Append(const T* item) { m_raw.Append(const_cast<T*>(item)); }
  int Size() const { return m_raw.Size(); }
  T* Get(int i) const { return static_cast<T*>(m_raw.Get(i)); }
  T* operator[](int i) const { return Get(i); }
  void Reserve(size_t n) { m_raw.Reserve(n); }
  void QuickSort(CompareFunc compare) {
    m_raw.QuickSort([compare](const void* a, const void* b) {
      return compare(static_cast<const T*>(a), static_cast<const T*>(b));
    });
  }
  void RemoveDuplicates(VQTListPtr* removed = nullptr) { m_raw.RemoveDuplicates(removed ? &removed->m_raw : nullptr); }
  static int Compare(const VQTListPtr& a, const VQTListPtr& b, VQTRawCompareFunc compare) {
    return VQTRawCollPV::Compare(a.m_raw, b.m_raw, compare);
  }
  VQTRawCollPV& Raw() { return m_raw; }
  const VQTRawCollPV& Raw() const { return m_raw; }

 private:
  VQTRawCollPV m_raw;
};

// 1-based list of strings.
class VQTListValVQTUnicodeString {
 public:
  typedef int (*CompareFunc)(const VQTUnicodeString* a, const VQTUnicodeString* b);

  void Append(const VQTUnicodeString& value) { m_items.push_back(value); }
  int Size() const { return static_cast<int>(m_items.size()); }
  VQTUnicodeString& operator[](int i) { return m_items.at(static_cast<size_t>(i - 1)); }
  const VQTUnicodeString& operator[](int i) const { return m_items.at(static_cast<size_t>(i - 1)); }
  // Position (1-based) of the first entry equal to `value` at or after `first`; 0 when none.
  int Locate(const VQTUnicodeString& value, int first = 1) const;
  // Drops every repeated value, keeping its first occurrence (hashing, linear time).
  void RemoveDuplicates();
  // Stable sort with the given comparison.
  void QuickSort(CompareFunc compare);

 private:
  std::vector<VQTUnicodeString> m_items;
};
