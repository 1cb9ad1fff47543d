/*
 * Holds each flavour's kind words, indexed by search kind, and its idl switch, and maps a listed
 * member to a search kind. ztRFXSearchKindOf works mainly from the member's facts; only a C++ data
 * member is read itself, for its container type.
 */
#include "search/ztRFXSearchKinds.h"

#include <cstring>

#include "odb/ztODB.h"

// Words as the master index of each flavour writes them.
const ztRFXSearchFlavour kZtRFXSearchCpp = {"C++",
                                            {"class", "interface", "collection", "method", "property", "data member",
                                             "data member", "global function", "define", "enum", "struct", "typedef"},
                                            false};

// In the IDL flavour, class and interface both read "object" and both data kinds read "data"; the
// idl switch makes a method with traits a property and every data member other data.
const ztRFXSearchFlavour kZtRFXSearchIdl = {"IDL",
                                            {"object", "object", "collection", "method", "property", "data", "data",
                                             "global function", "define", "enum", "struct", "typedef"},
                                            true};

bool ztRFXSearchKindHasAnchor(int kind) {
  return kind == ztRFXSearchMethod || kind == ztRFXSearchProperty || kind == ztRFXSearchClassData;
}

ztRFXSearchKind ztRFXSearchKindOf(const ztODBFwMember& m, const ztODBMemberFacts& f,
                                  const ztRFXSearchFlavour& flavour) {
  switch (f.kind) {
    case ztODBKindClass:
    case ztODBKindInterface:
      if (f.traits & ztODBCollectionBit) return ztRFXSearchCollection;
      return f.kind == ztODBKindInterface ? ztRFXSearchInterface : ztRFXSearchClass;
    // In IDL any nonzero traits make a method a property; in C++ a method always stays a method.
    case ztODBKindMethod: return (flavour.idl && f.traits) ? ztRFXSearchProperty : ztRFXSearchMethod;
    case ztODBKindData: {
      if (flavour.idl) return ztRFXSearchOtherData;
      // Only C++ data members reach this: container type "class" gives an anchored result, a null
      // or any other type gives a page link only.
      const char* type = static_cast<const ztODBData&>(m).GetContainerType();
      return (type && strcmp(type, "class") == 0) ? ztRFXSearchClassData : ztRFXSearchOtherData;
    }
    case ztODBKindGlobalFunction: return ztRFXSearchFunction;
    case ztODBKindDefine: return ztRFXSearchDefine;
    case ztODBKindEnum: return ztRFXSearchEnum;
    case ztODBKindStruct: return ztRFXSearchStruct;
    // Every kind code not named above, unknown ones included, is listed as a typedef.
    default: return ztRFXSearchTypedef;
  }
}
