#include "odb/ztODBText.h"

#include <cstdlib>
#include <cstring>
#include <new>

void ztODBText::Assign(std::string_view bytes) {
  // The new block is filled before the old one is freed: `bytes` may point
  // into the old block (a field set from its own value).
  void* raw = std::malloc(offsetof(Block, bytes) + bytes.size() + 1);
  if (!raw) throw std::bad_alloc();
  Block* block = static_cast<Block*>(raw);
  block->length = static_cast<uint32_t>(bytes.size());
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
  std::free(m_block);
  m_block = nullptr;
}
