#pragma once
// ztODBText: one text field of a record, held in a single heap block
// (length, bytes, NUL) behind one pointer, so that a record with many
// text fields stays small. A field distinguishes "never set" (no block) from
// "set to an empty text" (a block of length 0); both read as "". While a
// ztODBTextArena::Scope is active the block comes from that arena and is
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
  // The rule of a 255-byte field: a NUL-terminated text of at most 254 bytes
  // is stored; null or a longer text is ignored (the field keeps its value).
  void AssignField(const char* text);
  void Clear();
  bool IsSet() const { return m_block != nullptr; }
  bool IsEmpty() const { return Size() == 0; }
  size_t Size() const { return m_block ? (m_block->length & kLengthMask) : 0; }
  // NUL-terminated bytes; "" when unset. Valid until the next Assign or Clear.
  const char* CStr() const { return m_block ? m_block->bytes : ""; }
  // Null when unset.
  const char* CStrOrNull() const { return m_block ? m_block->bytes : nullptr; }
  std::string_view View() const { return m_block ? std::string_view(m_block->bytes, Size()) : std::string_view(); }

 private:
  // The top bit of the length marks a block owned by an arena.
  static constexpr uint32_t kArenaBit = 0x80000000u;
  static constexpr uint32_t kLengthMask = 0x7FFFFFFFu;
  struct Block {
    uint32_t length;
    char bytes[1];  // length bytes and a NUL
  };
  Block* m_block = nullptr;
};
