#include "odb/ztODBText.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "odb/ztODBArena.h"

void ztODBText::Assign(std::string_view bytes) {
  // Texts are attribute values, far below the 4 GiB a length can count.
  if (bytes.size() > UINT32_MAX - 8) bytes = bytes.substr(0, UINT32_MAX - 8);
  size_t size = offsetof(Block, bytes) + bytes.size() + 1;
  ztODBArena* arena = ztODBArena::Current();
  void* raw = arena ? arena->Allocate(size) : std::malloc(size);
  if (!raw) throw std::bad_alloc();
  Block* fresh = static_cast<Block*>(raw);
  fresh->length = static_cast<uint32_t>(bytes.size());
  if (!bytes.empty()) std::memcpy(fresh->bytes, bytes.data(), bytes.size());
  fresh->bytes[bytes.size()] = '\0';
  // The old block goes only now: `bytes` may point into it (a field set from
  // its own value).
  Clear();
  m_tagged = reinterpret_cast<uintptr_t>(fresh) | (arena ? kArenaTag : 0);
}

void ztODBText::AssignField(const char* text) {
  if (!text) return;
  size_t n = strnlen(text, kZtODBFieldMax + 1);  // never reads past byte 255
  if (n <= kZtODBFieldMax) Assign(std::string_view(text, n));
}

void ztODBText::FreeBlock() { std::free(block()); }

void ztODBText::AssignShared(std::string_view bytes) {
  ztODBArena* arena = ztODBArena::Current();
  if (!arena) {
    Assign(bytes);
    return;
  }
  if (const void* shared = arena->FindShared(bytes)) {
    Clear();
    m_tagged = reinterpret_cast<uintptr_t>(shared) | kArenaTag;
    return;
  }
  Assign(bytes);
  arena->AddShared(View(), block());
}
