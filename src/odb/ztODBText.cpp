#include "odb/ztODBText.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "odb/ztODBArena.h"

void ztODBText::Take(std::string_view bytes) {
  // Texts are attribute values, far below the 4 GiB a length can count.
  if (bytes.size() > UINT32_MAX - 8) bytes = bytes.substr(0, UINT32_MAX - 8);
  size_t header = HeaderSize(bytes.size());
  size_t size = header + bytes.size() + 1;
  ztODBArena* arena = ztODBArena::Current();
  // malloc's blocks are 16-byte aligned, the arena's as asked: never odd.
  void* raw = arena ? arena->Allocate(size, 2) : std::malloc(size);
  if (!raw) throw std::bad_alloc();
  unsigned char* fresh = static_cast<unsigned char*>(raw);
  if (header == 1) {
    fresh[0] = static_cast<unsigned char>(bytes.size());
  } else {
    fresh[0] = kLongLength;
    uint32_t length = static_cast<uint32_t>(bytes.size());
    std::memcpy(fresh + 1, &length, sizeof length);
  }
  if (!bytes.empty()) std::memcpy(fresh + header, bytes.data(), bytes.size());
  fresh[header + bytes.size()] = '\0';
  // The old block goes only now: `bytes` may point into it (a field set from
  // its own value).
  Clear();
  m_tagged = reinterpret_cast<uintptr_t>(fresh) | (arena ? kArenaTag : 0);
}

void ztODBText::Assign(std::string_view bytes) { Take(bytes); }

void ztODBText::AssignField(const char* text) {
  if (!text) return;
  size_t n = strnlen(text, kZtODBFieldMax + 1);  // never reads past byte 255
  if (n <= kZtODBFieldMax) Assign(std::string_view(text, n));
}

void ztODBText::FreeBlock() { std::free(const_cast<unsigned char*>(block())); }

void ztODBText::AssignShared(std::string_view bytes) { ShareOrTake(bytes, /*table=*/true); }

void ztODBText::AssignRecent(std::string_view bytes) { ShareOrTake(bytes, /*table=*/false); }

void ztODBText::ShareOrTake(std::string_view bytes, bool table) {
  ztODBArena* arena = ztODBArena::Current();
  if (!arena) {
    Take(bytes);
    return;
  }
  if (const void* shared = table ? arena->FindShared(bytes) : arena->FindRecent(bytes)) {
    Clear();
    m_tagged = reinterpret_cast<uintptr_t>(shared) | kArenaTag;
    return;
  }
  Take(bytes);
  if (table)
    arena->AddShared(View(), block());
  else
    arena->AddRecent(View(), block());
}
