#include "odb/ztODBMemberSort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct SortKey {
  // Byte 7 (most significant): the upper-cased first byte as a signed char,
  // flipped so that unsigned order is signed order; bytes 6..0: the first
  // seven bytes of the name, NUL-padded.
  uint64_t prefix;
  const char* name;
  ztODBFwMember* member;
  unsigned int id;
  // Position in filing order (the last key, for stability); its top bit tells
  // that the name goes on past the seven bytes of the prefix, which is the
  // same for two keys whose prefixes are equal (a list holds fewer than 2^31
  // members).
  uint32_t filed;
};

constexpr uint32_t kLongName = 0x80000000u;

uint64_t PrefixOf(const char* name) {
  uint64_t prefix = static_cast<uint8_t>(static_cast<uint8_t>(ztODBInitial(name)) ^ 0x80u);
  bool ended = false;
  for (int i = 0; i < 7; ++i) {
    uint8_t byte = 0;
    if (!ended) {
      byte = static_cast<uint8_t>(name[i]);
      ended = byte == 0;
    }
    prefix = (prefix << 8) | byte;
  }
  return prefix;
}

bool Before(const SortKey& a, const SortKey& b) {
  if (a.prefix != b.prefix) return a.prefix < b.prefix;
  // Equal prefixes: the names agree on their first seven bytes; when one of
  // them ends there, both do.
  if (a.filed & kLongName) {
    int c = strcmp(a.name + 7, b.name + 7);
    if (c != 0) return c < 0;
  }
  if (a.id != b.id) return a.id < b.id;
  return a.filed < b.filed;
}

}  // namespace

void ztODBSortMembers(VQTListPtrztODBFwMember& members) {
  std::vector<void*>& items = members.Raw().Items();
  // Null entries sort first, in their order.
  std::vector<SortKey> keys;
  keys.reserve(items.size());
  size_t nulls = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    ztODBFwMember* m = static_cast<ztODBFwMember*>(items[i]);
    if (!m) {
      items[nulls++] = nullptr;
      continue;
    }
    const char* name = m->GetName();
    if (!name) name = "";
    uint32_t filed = static_cast<uint32_t>(i) | (strnlen(name, 7) == 7 ? kLongName : 0u);
    keys.push_back(SortKey{PrefixOf(name), name, m, m->Id(), filed});
  }
  std::sort(keys.begin(), keys.end(), Before);
  for (size_t i = 0; i < keys.size(); ++i) items[nulls + i] = keys[i].member;
}
