#pragma once
// ztODBArena: bump allocator for the records of one workspace and their
// texts. While a Scope is active, every record created and every ztODBText
// assigned on this thread takes its memory from that arena instead of the
// heap; such memory is never freed piece by piece but all at once with the
// arena. A million members then
// cost a few hundred large allocations instead of millions of small ones,
// and the workspace tears down in one sweep.
//
// Invariant: a text block taken from an arena is only referenced by records
// that the arena's owner destroys before the arena.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/VQTKeyedHash.h"

class ztODBArena {
 public:
  ztODBArena() = default;
  ~ztODBArena();
  ztODBArena(const ztODBArena&) = delete;
  ztODBArena& operator=(const ztODBArena&) = delete;

  // `bytes` of storage aligned to `align` (a power of two up to 16); never null.
  void* Allocate(size_t bytes, size_t align = alignof(uint32_t));
  size_t BytesReserved() const { return m_reserved; }

  // Takes over every block of `other`, which is left empty and usable: what
  // was allocated there now lives as long as this arena. Its shared texts are
  // not shared further (later texts get blocks of their own).
  void Adopt(ztODBArena& other);

  // Shared blocks for texts that many records repeat (container names and
  // types): the block stored for `text`, or null; and its registration,
  // whose `text` must be the bytes of `block` itself.
  const void* FindShared(std::string_view text);
  void AddShared(std::string_view text, const void* block);
  // The same among the last few texts shared only: no table lookup, and a
  // text added here is not entered in the table.
  const void* FindRecent(std::string_view text) const;
  void AddRecent(std::string_view text, const void* block) { Remember(text, block); }
  // The most shared texts that lie in one bucket of their table: how well
  // they spread, for tests and diagnostics.
  size_t SharedLongestChain() const;

  // The arena texts go to on this thread, or null (heap).
  static ztODBArena* Current() { return s_current; }

  // Makes `arena` current for the lifetime of the scope (null: the heap).
  class Scope {
   public:
    explicit Scope(ztODBArena* arena);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ztODBArena* m_previous;
  };

 private:
  // The default model for the code it is built into: the library must load
  // with dlopen too, where an initial-exec variable may find no room in the
  // static TLS block.
  static inline thread_local ztODBArena* s_current = nullptr;

  // A little under 1 MiB: with malloc's header a chunk still fits in 256 pages.
  static constexpr size_t kChunkSize = (1u << 20) - 64;
  std::vector<char*> m_chunks;
  char* m_next = nullptr;
  size_t m_left = 0;
  size_t m_reserved = 0;
  // Keys point into the blocks; keyed hash, since the texts come from input.
  VQTTextMap<const void*> m_shared;
  // The texts shared last: the members of one class come one after the
  // other and repeat its name and kind, so most lookups end here.
  struct Recent {
    std::string_view text;
    const void* block = nullptr;
  };
  static constexpr size_t kRecent = 4;
  Recent m_recent[kRecent];
  size_t m_recentNext = 0;
  // `text` lies in `block`.
  void Remember(std::string_view text, const void* block);
};
