#include "odb/ztODBText.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "odb/ztODBTextArena.h"

void ztODBText::Assign(std::string_view bytes) {
  // The new block is filled before the old one is freed: `bytes` may point
  // into the old block (a field set from its own value).
  // Texts are attribute values: far below 2 GiB, the limit of the length.
  if (bytes.size() > kLengthMask) bytes = bytes.substr(0, kLengthMask);
  size_t size = offsetof(Block, bytes) + bytes.size() + 1;
  ztODBTextArena* arena = ztODBTextArena::Current();
  void* raw = arena ? arena->Allocate(size) : std::malloc(size);
  if (!raw) throw std::bad_alloc();
  Block* block = static_cast<Block*>(raw);
  block->length = static_cast<uint32_t>(bytes.size()) | (arena ? kArenaBit : 0u);
  if (!bytes.empty()) std::memcpy(block->bytes, bytes.data(), bytes.size());
  block->bytes[bytes.size()] = '\0';
  Clear();
  m_block = block;
}

void ztODBText::AssignField(const char* text) {
  if (!text) return;
  size_t n = strnlen(text, kZtODBFieldMax + 1);  // never reads past byte 255
  if (n <= kZtODBFieldMax) Assign(std::string_view(text, n));
}

void ztODBText::Clear() {
  if (m_block && !(m_block->length & kArenaBit)) std::free(m_block);
  m_block = nullptr;
}
