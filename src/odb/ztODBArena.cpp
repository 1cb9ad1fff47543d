#include "odb/ztODBTextArena.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {
thread_local ztODBTextArena* t_current = nullptr;
}

ztODBTextArena::~ztODBTextArena() {
  for (char* chunk : m_chunks) std::free(chunk);
}

void* ztODBTextArena::Allocate(size_t bytes) {
  bytes = (bytes + alignof(uint32_t) - 1) & ~(alignof(uint32_t) - 1);
  if (bytes > m_left) {
    // A text larger than a quarter chunk gets a chunk of its own, so the
    // current chunk keeps its free room.
    size_t size = bytes > kChunkSize / 4 ? bytes : kChunkSize;
    char* chunk = static_cast<char*>(std::malloc(size));
    if (!chunk) throw std::bad_alloc();
    m_chunks.push_back(chunk);
    m_reserved += size;
    if (size != kChunkSize) return chunk;
    m_next = chunk;
    m_left = size;
  }
  void* p = m_next;
  m_next += bytes;
  m_left -= bytes;
  return p;
}

ztODBTextArena* ztODBTextArena::Current() { return t_current; }

ztODBTextArena::Scope::Scope(ztODBTextArena* arena) : m_previous(t_current) { t_current = arena; }

ztODBTextArena::Scope::~Scope() { t_current = m_previous; }
