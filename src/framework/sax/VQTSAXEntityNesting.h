#pragma once
// VQTSAXEntityNesting: watches the internal general entities a document
// declares and tells when expanding one of them could go through more than
// kMaxDepth levels of entity references.
//
// Some expat releases expand nested entity references by recursion, one
// stack frame or more per level, so a long chain of entities each naming
// the one before (a few megabytes of declarations) would exhaust the stack;
// their amplification limit does not catch it, as such a chain expands to
// almost nothing. Expat 2.5.0 as Debian 12 first shipped it is one of them:
// a chain of 50 000 crashes it, 20 000 does not. A release cannot be told
// from the version number alone (Debian carries the fix under the same
// one), so the guard stays on for all. The reader stops the parse before a
// chain that deep can be referenced.
//
// What counts:
//   - only real references: "&name;" in the replacement text, not inside a
//     comment, a processing instruction or a CDATA section of it;
//   - a cycle is not refused here: the parser reports a referenced cycle
//     itself ("recursive entity reference"), and one never referenced does
//     no harm. An expansion visits each entity of a cycle at most once, so
//     a cycle weighs as many levels as it has entities;
//   - a document declaring kMaxDepth entities or fewer is never refused,
//     as no expansion can be deeper than the number of entities.
// kMaxDepth lies far above any chain a real document holds and far below
// what exhausts a thread's stack.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/VQTKeyedHash.h"

class VQTSAXEntityNesting {
 public:
  static constexpr int kMaxDepth = 1000;

  // Records the declaration of an internal general entity with its
  // replacement text (character references already replaced; references to
  // other general entities as "&name;"). A second declaration of a name is
  // ignored, as the parser ignores it. Returns false when expanding some
  // declared entity could now nest more than kMaxDepth levels deep.
  bool Declare(std::string_view name, std::string_view replacementText);

  // The names a replacement text refers to, in order (repeats kept).
  static std::vector<std::string_view> References(std::string_view replacementText);

 private:
  struct Entity {
    bool declared = false;
    int depth = 0;                       // levels of the deepest expansion, itself included
    std::vector<uint32_t> references;    // entities its text names
    std::vector<uint32_t> referencedBy;  // declared entities whose text names this one
  };
  uint32_t IndexOf(std::string_view name);
  // Sets the depth of `entity` to at least `depth` and carries the increase
  // to every declared entity that names it. False when a depth passes
  // kMaxDepth, which a cycle may cause without a chain that deep.
  bool Raise(uint32_t entity, int depth);
  // Sets every declared entity's depth to the bound above (the entities of
  // a cycle counted once each) and returns the deepest.
  int SetExactDepths();

  std::unordered_map<std::string, uint32_t, VQTKeyedHasher> m_index;  // names come from the document
  std::vector<Entity> m_entities;
  int m_declared = 0;
  bool m_tracking = false;          // depths are kept once more than kMaxDepth entities are declared
  std::vector<uint32_t> m_pending;  // work list of Raise, kept to reuse its storage
};
