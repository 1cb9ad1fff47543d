#pragma once
// ztODBText: one text field of a record, held in a single block (length,
// bytes, NUL) behind one pointer, so that a record with many text fields
// stays small. A field distinguishes "never set" (no block) from "set to an
// empty text" (a block of length 0); both read as "". While a
// ztODBArena::Scope is active the block comes from that arena and is
// freed with it, not by the field.

#include <cstddef>
#include <cstdint>
#include <string_view>

// Longest text a 255-byte field holds (a NUL follows it).
constexpr size_t kZtODBFieldMax = 254;

class ztODBText {
 public:
  ztODBText() = default;
  ~ztODBText() { Clear(); }
  ztODBText(const ztODBText&) = delete;
  ztODBText& operator=(const ztODBText&) = delete;

  void Assign(std::string_view bytes);
  // The same for a text that many records repeat: inside an arena, records
  // holding equal texts share one block.
  void AssignShared(std::string_view bytes);
  // The rule of a 255-byte field: a NUL-terminated text of at most 254 bytes
  // is stored; null or a longer text is ignored (the field keeps its value).
  void AssignField(const char* text);
  void AssignField(std::string_view text) {
    if (text.size() <= kZtODBFieldMax) Assign(text);
  }
  void Clear() {
    // Arena blocks go with their arena: dropping one costs nothing.
    if (m_tagged && !(m_tagged & kArenaTag)) FreeBlock();
    m_tagged = 0;
  }
  bool IsSet() const { return m_tagged != 0; }
  // The block belongs to an arena: its bytes stay unchanged until the arena goes.
  bool InArena() const { return (m_tagged & kArenaTag) != 0; }
  bool IsEmpty() const { return Size() == 0; }
  size_t Size() const { return IsSet() ? block()->length : 0; }
  // NUL-terminated bytes; "" when unset. Valid until the next Assign or Clear.
  const char* CStr() const { return IsSet() ? block()->bytes : ""; }
  // Null when unset.
  const char* CStrOrNull() const { return IsSet() ? block()->bytes : nullptr; }
  std::string_view View() const {
    return IsSet() ? std::string_view(block()->bytes, block()->length) : std::string_view();
  }

 private:
  struct Block {
    uint32_t length;
    char bytes[1];  // length bytes and a NUL
  };
  // Blocks are 4-byte aligned; the low bit of the pointer marks one owned by
  // an arena, so clearing a field never has to read its block.
  static constexpr uintptr_t kArenaTag = 1;
  Block* block() const { return reinterpret_cast<Block*>(m_tagged & ~kArenaTag); }
  void FreeBlock();
  uintptr_t m_tagged = 0;
};
