#include "odb/ztODBFwMember.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "odb/ztODBArena.h"

namespace {
// Each record is preceded by one word telling where its memory came from.
constexpr uint64_t kFromHeap = 0;
constexpr uint64_t kFromArena = 1;
constexpr size_t kHeader = 8;  // keeps the record 8-byte aligned, as malloc+8 does
}  // namespace

void* ztODBFwMember::operator new(size_t size) {
  ztODBArena* arena = ztODBArena::Current();
  void* raw = arena ? arena->Allocate(kHeader + size, 8) : std::malloc(kHeader + size);
  if (!raw) throw std::bad_alloc();
  *static_cast<uint64_t*>(raw) = arena ? kFromArena : kFromHeap;
  return static_cast<char*>(raw) + kHeader;
}

void ztODBFwMember::operator delete(void* record) {
  if (!record) return;
  void* raw = static_cast<char*>(record) - kHeader;
  if (*static_cast<uint64_t*>(raw) == kFromHeap) std::free(raw);
}

ztODBFwMember::~ztODBFwMember() { delete m_doublonFileName; }

void ztODBFwMember::SetName(const char* name) { SetField(m_name, name); }

void ztODBFwMember::SetHtmlFileName(std::string_view fileName) {
  size_t n = fileName.size();
  if (n >= 1 && n <= kZtODBFieldMax) m_htmlFileName.Assign(fileName);
}

void ztODBFwMember::SetDoublonFName(const VQTUnicodeString& fileName) {
  if (!m_doublonFileName)
    m_doublonFileName = new VQTUnicodeString(fileName);
  else
    *m_doublonFileName = fileName;
}

const VQTUnicodeString& ztODBFwMember::getDoublonFName() const {
  static const VQTUnicodeString empty;
  return m_doublonFileName ? *m_doublonFileName : empty;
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
