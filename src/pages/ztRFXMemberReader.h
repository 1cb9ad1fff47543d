#pragma once
// What the page writers read of member records, in the cheapest way that
// gives the same bytes: each text as a view with its length (no strlen on
// the hot path), the record's static type picked from its kind code (no
// dynamic_cast) and framework names looked up once per framework. The walk
// over the sorted members, with its prefetching, is ztODBWalkPrefetching
// (odb/ztODBPrefetch.h).

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "odb/ztODB.h"

// The member list as the plain array behind it (position k is member k + 1).
typedef std::vector<void*> ztRFXMemberItems;

inline const ztODBFwMember* ztRFXMemberAt(const ztRFXMemberItems& items, size_t k) {
  return static_cast<const ztODBFwMember*>(items[k]);
}

typedef std::vector<ztODBMemberFacts> ztRFXMemberFacts;

// The record type behind each kind code: classes and interfaces are
// ztODBClass, methods and global functions ztODBMethod.
inline bool ztRFXIsClassKind(int kind) { return kind == ztODBKindClass || kind == ztODBKindInterface; }
inline bool ztRFXIsMethodKind(int kind) { return kind == ztODBKindMethod || kind == ztODBKindGlobalFunction; }

inline const ztODBClass* ztRFXAsClass(const ztODBFwMember& m, int kind) {
  return ztRFXIsClassKind(kind) ? static_cast<const ztODBClass*>(&m) : nullptr;
}
inline const ztODBMethod* ztRFXAsMethod(const ztODBFwMember& m, int kind) {
  return ztRFXIsMethodKind(kind) ? static_cast<const ztODBMethod*>(&m) : nullptr;
}
inline const ztODBData* ztRFXAsData(const ztODBFwMember& m, int kind) {
  return kind == ztODBKindData ? static_cast<const ztODBData*>(&m) : nullptr;
}

// The name the pages show (GetName): a class's alias when it is not empty,
// otherwise the stored name.
inline std::string_view ztRFXShownName(const ztODBFwMember& m, int kind) {
  if (const ztODBClass* cls = ztRFXAsClass(m, kind)) {
    const char* alias = cls->GetAlias();
    if (alias[0] != '\0') return std::string_view(alias);
  }
  return m.NameView();
}

// The same when its length is known from an earlier pass.
// REQUIRES: `length` is the member's ztODBMemberFacts::nameLength, gathered
// from this record after its last change.
inline std::string_view ztRFXShownName(const ztODBFwMember& m, int kind, size_t length) {
  assert(ztRFXShownName(m, kind).size() == length);
  if (const ztODBClass* cls = ztRFXAsClass(m, kind)) {
    const char* alias = cls->GetAlias();
    if (alias[0] != '\0') return std::string_view(alias, length);
  }
  return std::string_view(m.NameView().data(), length);
}

// The type word of a record (GetType) from its kind code; "" for a code
// outside the known kinds.
inline std::string_view ztRFXTypeWord(int kind) {
  switch (kind) {
    case ztODBKindData: return ztODBData::s_Type;
    case ztODBKindMethod: return ztODBMethod::s_TypeM;
    case ztODBKindGlobalFunction: return ztODBMethod::s_TypeF;
    case ztODBKindDefine: return ztODBDefine::s_Type;
    case ztODBKindEnum: return ztODBEnum::s_Type;
    case ztODBKindStruct: return ztODBStruct::s_Type;
    case ztODBKindTypedef: return ztODBTypedef::s_Type;
    case ztODBKindClass: return ztODBClass::s_TypeC;
    case ztODBKindInterface: return ztODBClass::s_TypeI;
    default: return std::string_view();
  }
}

// Names of frameworks by address. A run has a few hundred frameworks and a
// million members pointing to them: each name is measured once.
class ztRFXFrameworkNames {
 public:
  ztRFXFrameworkNames() : m_slots(64) {}

  std::string_view Of(const ztODBFramework* fw) {
    size_t mask = m_slots.size() - 1;
    for (size_t i = Hash(fw) & mask;; i = (i + 1) & mask) {
      Slot& s = m_slots[i];
      if (s.fw == fw) return s.name;
      if (!s.fw) {
        if ((m_count + 1) * 2 > m_slots.size()) {
          Grow();
          return Of(fw);  // at most once: the table now has room
        }
        s.fw = fw;
        s.name = std::string_view(fw->GetName());
        ++m_count;
        return s.name;
      }
    }
  }

 private:
  struct Slot {
    const ztODBFramework* fw = nullptr;
    std::string_view name;
  };
  static size_t Hash(const void* p) {
    uint64_t x = reinterpret_cast<uintptr_t>(p);
    return static_cast<size_t>((x >> 4) * 0x9E3779B97F4A7C15ull >> 32);
  }
  void Grow() {
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    size_t mask = m_slots.size() - 1;
    for (const Slot& s : old) {
      if (!s.fw) continue;
      size_t i = Hash(s.fw) & mask;
      while (m_slots[i].fw) i = (i + 1) & mask;
      m_slots[i] = s;
    }
  }
  std::vector<Slot> m_slots;
  size_t m_count = 0;
};
