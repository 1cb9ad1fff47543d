/*
 * Hands out records and texts from large malloc'ed chunks, which the destructor frees all
 * together. Allocate bumps a cursor through the current chunk. Shared texts are looked up first in
 * a small ring of recent entries, then in a table. Scope sets the thread's current arena.
 */
#include "odb/ztODBArena.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

ztODBArena::~ztODBArena() {
  for (char* chunk : m_chunks) std::free(chunk);
}

void* ztODBArena::Allocate(size_t bytes, size_t align) {
  // Chunks come from malloc (16-byte aligned): padding the cursor suffices.
  size_t pad = (align - (reinterpret_cast<uintptr_t>(m_next) & (align - 1))) & (align - 1);
  if (m_next && pad <= m_left) {
    m_next += pad;
    m_left -= pad;
  }
  // Rounds the size up so the cursor stays aligned for the next call: 5 bytes at align 4 become 8.
  bytes = (bytes + align - 1) & ~(align - 1);
  if (bytes > m_left || (reinterpret_cast<uintptr_t>(m_next) & (align - 1)) != 0) {
    // A text larger than a quarter chunk gets a chunk of its own, so the
    // current chunk keeps its free room.
    size_t size = bytes > kChunkSize / 4 ? bytes : kChunkSize;
    m_chunks.reserve(m_chunks.size() + 1);  // the chunk is never lost to a failed push_back
    char* chunk = static_cast<char*>(std::malloc(size));
    if (!chunk) throw std::bad_alloc();
    m_chunks.push_back(chunk);
    m_reserved += size;
    // A chunk of its own is returned whole, and the cursor stays in the current chunk. A chunk of
    // exactly kChunkSize becomes the new current chunk.
    if (size != kChunkSize) return chunk;
    m_next = chunk;
    m_left = size;
  }
  void* p = m_next;
  m_next += bytes;
  m_left -= bytes;
  return p;
}

void ztODBArena::Adopt(ztODBArena& other) {
  if (&other == this) return;
  m_chunks.insert(m_chunks.end(), other.m_chunks.begin(), other.m_chunks.end());
  m_reserved += other.m_reserved;
  // Emptying the source's list keeps its destructor from freeing the chunks this arena now holds.
  other.m_chunks.clear();
  other.m_next = nullptr;
  other.m_left = 0;
  other.m_reserved = 0;
  other.m_shared.clear();
  for (Recent& r : other.m_recent) r = Recent{};
}

const void* ztODBArena::FindRecent(std::string_view text) const {
  for (const Recent& r : m_recent)
    if (r.block && r.text == text) return r.block;
  return nullptr;
}

const void* ztODBArena::FindShared(std::string_view text) {
  if (const void* recent = FindRecent(text)) return recent;
  auto it = m_shared.find(text);
  if (it == m_shared.end()) return nullptr;
  // A table hit is entered in the ring, so the next lookup of the same text ends there.
  Remember(it->first, it->second);
  return it->second;
}

void ztODBArena::AddShared(std::string_view text, const void* block) {
  m_shared.emplace(text, block);
  Remember(text, block);
}

size_t ztODBArena::SharedLongestChain() const {
  size_t longest = 0;
  for (size_t b = 0, n = m_shared.bucket_count(); b < n; ++b) longest = std::max(longest, m_shared.bucket_size(b));
  return longest;
}

void ztODBArena::Remember(std::string_view text, const void* block) {
  m_recent[m_recentNext] = Recent{text, block};
  // A ring of kRecent slots: the fifth text remembered overwrites slot 0, the oldest.
  m_recentNext = (m_recentNext + 1) % kRecent;
}

// Saving the previous arena lets scopes nest; the destructor restores it.
ztODBArena::Scope::Scope(ztODBArena* arena) : m_previous(s_current) { s_current = arena; }

ztODBArena::Scope::~Scope() { s_current = m_previous; }
