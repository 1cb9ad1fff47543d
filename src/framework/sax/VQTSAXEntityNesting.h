#pragma once
// VQTSAXEntityNesting: watches the internal general entities a document
// declares and tells when one of them would expand through more than
// kMaxDepth levels of entity references.
//
// expat expands nested entity references by recursion, one stack frame or
// more per level, so a long chain of entities each naming the one before
// (a few megabytes of declarations) would exhaust the stack. expat's
// amplification limit does not catch it: such a chain expands to almost
// nothing. The reader stops the parse before any reference is expanded.
//
// Depths are kept up to date as declarations arrive in any order (an entity
// may name one declared after it). Each entity's depth only grows and is
// capped at kMaxDepth + 1, so the work is bounded by kMaxDepth times the
// number of references.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/VQTKeyedHash.h"

class VQTSAXEntityNesting {
 public:
  static constexpr int kMaxDepth = 64;

  // Records the declaration of an internal general entity with its
  // replacement text (character references already replaced; references to
  // other general entities as "&name;"). A second declaration of a name is
  // ignored, as the parser ignores it. Returns false when some declared
  // entity now nests more than kMaxDepth levels deep (a cycle counts as too
  // deep).
  bool Declare(std::string_view name, std::string_view replacementText);

 private:
  struct Entity {
    bool declared = false;
    int depth = 0;                      // levels of expansion, itself included
    std::vector<uint32_t> referencedBy;  // entities whose text names this one
  };
  uint32_t IndexOf(std::string_view name);
  bool Raise(uint32_t entity, int depth);

  std::unordered_map<std::string, uint32_t, VQTKeyedHasher> m_index;  // names come from the document
  std::vector<Entity> m_entities;
  std::vector<uint32_t> m_pending;  // work list of Raise, kept to reuse its storage
};
