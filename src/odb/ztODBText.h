#pragma once
// ztODBText: one text field of a record, held in a single block (length,
// bytes, NUL) behind one pointer, so that a record with many text fields
// stays small. The length takes one byte below 255 (nearly every text: a
// field holds at most 254 bytes), five bytes above, and blocks are only
// 2-byte aligned: four-byte lengths and their padding cost a million members
// some 20 MB. A field distinguishes "never set" (no block) from "set to an
// empty text" (a block of length 0); both read as "". While a
// ztODBArena::Scope is active the block comes from that arena and is
// freed with it, not by the field.

#include <cstddef>
#include <cstdint>
#include <cstring>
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
  // The same for a text that runs of records repeat (the members of one
  // class name its page): shared with one of the texts the arena shared last,
  // never entered in its table, so texts that do not repeat cost nothing more.
  void AssignRecent(std::string_view bytes);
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
  size_t Size() const { return IsSet() ? LengthOf(block()) : 0; }
  // NUL-terminated bytes; "" when unset. Valid until the next Assign or Clear.
  const char* CStr() const { return IsSet() ? BytesOf(block()) : ""; }
  // Null when unset.
  const char* CStrOrNull() const { return IsSet() ? BytesOf(block()) : nullptr; }
  std::string_view View() const {
    if (!IsSet()) return std::string_view();
    const unsigned char* b = block();
    return std::string_view(BytesOf(b), LengthOf(b));
  }

 private:
  // A block: one length byte L; when L < kLongLength the text's length is L,
  // otherwise the four bytes after it hold the length (native byte order);
  // then the bytes and a NUL. Blocks start at even addresses; the low bit of
  // the pointer marks one owned by an arena, so clearing a field never has
  // to read its block.
  static constexpr unsigned char kLongLength = 255;
  static size_t HeaderSize(size_t length) { return length < kLongLength ? 1 : 1 + sizeof(uint32_t); }
  static size_t LengthOf(const unsigned char* b) {
    if (b[0] < kLongLength) return b[0];
    uint32_t length;
    std::memcpy(&length, b + 1, sizeof length);
    return length;
  }
  static const char* BytesOf(const unsigned char* b) {
    return reinterpret_cast<const char*>(b + (b[0] < kLongLength ? 1 : 1 + sizeof(uint32_t)));
  }
  static constexpr uintptr_t kArenaTag = 1;
  const unsigned char* block() const { return reinterpret_cast<const unsigned char*>(m_tagged & ~kArenaTag); }
  // Takes a block of `bytes` from the current arena, or the heap.
  void Take(std::string_view bytes);
  // Shares a block the current arena holds for `bytes` (among all it shared
  // with `table`, among the last few without), or takes one and offers it.
  void ShareOrTake(std::string_view bytes, bool table);
  void FreeBlock();
  uintptr_t m_tagged = 0;
};
