#include "odb/ztODBFwMember.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "odb/ztODBArena.h"

namespace {
// The record whose destructor has just run on this thread, when it lies in an
// arena: the delete that follows must leave its bytes to the arena. A record
// carries that in its extras word, so no header precedes it; the destructor
// reads it while the record is still alive.
thread_local const void* s_arenaRecordDestroyed = nullptr;
}  // namespace

void* ztODBFwMember::operator new(size_t size) {
  ztODBArena* arena = ztODBArena::Current();
  void* raw = arena ? arena->Allocate(size, 8) : std::malloc(size);
  if (!raw) throw std::bad_alloc();
  return raw;
}

void ztODBFwMember::operator delete(void* record) {
  if (!record) return;
  if (record == s_arenaRecordDestroyed) {
    s_arenaRecordDestroyed = nullptr;
    return;
  }
  std::free(record);
}

// Made by operator new in the arena current on this thread, if any: the
// constructor runs right after it, on the same thread, under the same arena.
ztODBFwMember::ztODBFwMember() : m_extras(ztODBArena::Current() ? kRecordInArena : 0) {}

ztODBFwMember::~ztODBFwMember() {
  s_arenaRecordDestroyed = (m_extras & kRecordInArena) ? this : nullptr;
  Extras* e = extras();
  if (!e) return;
  delete e->doublonFileName;
  if (m_extras & kExtrasInArena)
    e->~Extras();  // the arena keeps the bytes
  else
    delete e;
}

ztODBFwMember::Extras& ztODBFwMember::TakeExtras() {
  if (!extras()) {
    ztODBArena* arena = ztODBArena::Current();
    if (arena)
      m_extras |=
          reinterpret_cast<uintptr_t>(new (arena->Allocate(sizeof(Extras), alignof(Extras))) Extras) | kExtrasInArena;
    else
      m_extras |= reinterpret_cast<uintptr_t>(new Extras);
  }
  return *extras();
}

void ztODBFwMember::setDeprecatedTag(std::string_view tag) { TakeExtras().deprecatedTag.Assign(tag); }

void ztODBFwMember::SetContainDoublon(int flag) {
  if (flag != 0 || extras()) TakeExtras().containDoublon = flag;
}

void ztODBFwMember::SetPropertyFlag(unsigned int flag) {
  if (flag != 0 || extras()) TakeExtras().isProperty = flag;
}

void ztODBFwMember::SetName(const char* name) { SetField(m_name, name); }

void ztODBFwMember::SetHtmlFileName(std::string_view fileName) {
  size_t n = fileName.size();
  // The members of a class name its page one after the other.
  if (n >= 1 && n <= kZtODBFieldMax) m_htmlFileName.AssignRecent(fileName);
}

void ztODBFwMember::SetDoublonFName(const VQTUnicodeString& fileName) {
  Extras& e = TakeExtras();
  if (!e.doublonFileName)
    e.doublonFileName = new VQTUnicodeString(fileName);
  else
    *e.doublonFileName = fileName;
}

const VQTUnicodeString& ztODBFwMember::getDoublonFName() const {
  static const VQTUnicodeString empty;
  const Extras* e = extras();
  return e && e->doublonFileName ? *e->doublonFileName : empty;
}

int ztODBFwMember::compareZtODBFwMember(const ztODBFwMember* a, const ztODBFwMember* b) {
  if (!a) return -1;
  if (!b) return 1;
  const char* na = a->GetName();
  const char* nb = b->GetName();
  if (!na) return -1;
  if (!nb) return 1;
  // Signed first bytes: bytes from 0x80 up are negative and come first.
  signed char ia = static_cast<signed char>(ztODBInitial(na));
  signed char ib = static_cast<signed char>(ztODBInitial(nb));
  if (ia < ib) return -1;
  if (ia > ib) return 1;
  int c = strcmp(na, nb);
  if (c != 0) return c;
  unsigned int ida = a->Id(), idb = b->Id();
  if (ida < idb) return -1;
  if (ida > idb) return 1;
  return 0;
}
