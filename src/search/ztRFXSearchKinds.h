#pragma once
// The kinds a search result shows, and which records are searched.
//
// A search kind is a record's kind code refined by what the master index
// shows for it: a class-like record is a collection, an interface or a class;
// a method may be a property; a data member links to its anchor only in a
// class (C++ rule). The words and the anchor rule are those of the master
// index of each flavour, so a result reads and links as its index entry does.

#include <cstdint>

#include "odb/ztODBMemberFacts.h"

class ztODBFwMember;

enum ztRFXSearchKind : uint8_t {
  ztRFXSearchClass = 0,
  ztRFXSearchInterface,
  ztRFXSearchCollection,
  ztRFXSearchMethod,
  ztRFXSearchProperty,
  ztRFXSearchClassData,  // a data member linked to its anchor
  ztRFXSearchOtherData,  // a data member linked to its page only
  ztRFXSearchFunction,
  ztRFXSearchDefine,
  ztRFXSearchEnum,
  ztRFXSearchStruct,
  ztRFXSearchTypedef,
  ztRFXSearchKindCount
};

struct ztRFXSearchFlavour {
  const char* name;  // shown in the page title
  const char* words[ztRFXSearchKindCount];
  bool idl;
};

extern const ztRFXSearchFlavour kZtRFXSearchCpp;
extern const ztRFXSearchFlavour kZtRFXSearchIdl;

// True when the result's link carries "#" and the name, as the master index
// links methods, properties and the data members of classes.
bool ztRFXSearchKindHasAnchor(int kind);

// Whether the search lists a member: it needs a framework, a shown name and a
// page file stem (without one the link would name no page).
inline bool ztRFXSearchListed(const ztODBMemberFacts& f) {
  const uint8_t needed = ztODBFactNamed | ztODBFactFramework | ztODBFactPage;
  return (f.flags & needed) == needed;
}

// The search kind of a listed member.
ztRFXSearchKind ztRFXSearchKindOf(const ztODBFwMember& m, const ztODBMemberFacts& f, const ztRFXSearchFlavour& flavour);
