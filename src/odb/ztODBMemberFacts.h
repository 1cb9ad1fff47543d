#pragma once
// ztODBMemberFacts: what the page writers need to know of a member to decide
// whether to list it, on which page and under which initial, gathered when
// the member list is sorted, in the one pass that reads the records in the
// order they lie in memory. The writers walk the list in sorted order, where
// every record read is a cache miss; with the facts they read a record only
// for an entry they actually write.

#include <cstdint>

class ztODBFwMember;

struct ztODBMemberFacts {
  uint32_t nameLength = 0;  // of the shown name (GetName)
  uint8_t kind = 0;         // GetMType
  char initial = '\0';      // ztODBInitial of the shown name
  uint8_t flags = 0;        // ztODBFact* bits
  // A class's characteristic bits (ztODBInterfaceBit and the others, all in
  // the low byte); 1 for a method that is a property; 0 otherwise.
  uint8_t traits = 0;
};

enum : uint8_t {
  ztODBFactPresent = 1,     // the list entry is a record, not null
  ztODBFactNamed = 2,       // the shown name is not empty
  ztODBFactFramework = 4,   // the record belongs to a framework
  ztODBFactPage = 8,        // the page file stem is not empty
  ztODBFactDeprecated = 16  // the deprecated tag is not empty
};

// The facts of one list entry; all zero for null.
ztODBMemberFacts ztODBFactsOf(const ztODBFwMember* member);
// The same for a record whose shown name (GetName; "" for null) is at hand.
ztODBMemberFacts ztODBFactsOf(const ztODBFwMember& member, const char* shownName);
