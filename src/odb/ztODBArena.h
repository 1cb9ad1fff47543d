#pragma once
// ztODBTextArena: bump allocator for the texts of the records of one
// workspace. While a Scope is active, every ztODBText assigned on this thread
// takes its block from that arena instead of the heap; such blocks are never
// freed one by one but all at once with the arena. A million members then
// cost a few hundred large allocations instead of millions of small ones,
// and the workspace tears down in one sweep.
//
// Invariant: a text block taken from an arena is only referenced by records
// that the arena's owner destroys before the arena.

#include <cstddef>
#include <vector>

class ztODBTextArena {
 public:
  ztODBTextArena() = default;
  ~ztODBTextArena();
  ztODBTextArena(const ztODBTextArena&) = delete;
  ztODBTextArena& operator=(const ztODBTextArena&) = delete;

  // `bytes` of storage aligned for a 32-bit length; never null.
  void* Allocate(size_t bytes);
  size_t BytesReserved() const { return m_reserved; }

  // The arena texts go to on this thread, or null (heap).
  static ztODBTextArena* Current();

  // Makes `arena` current for the lifetime of the scope (null: the heap).
  class Scope {
   public:
    explicit Scope(ztODBTextArena* arena);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ztODBTextArena* m_previous;
  };

 private:
  static constexpr size_t kChunkSize = 1u << 20;
  std::vector<char*> m_chunks;
  char* m_next = nullptr;
  size_t m_left = 0;
  size_t m_reserved = 0;
};
