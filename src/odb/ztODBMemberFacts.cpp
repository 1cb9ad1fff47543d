/*
 * Gathers a member's list facts: the pointer overload turns a null entry into all-zero facts and a
 * null name into "", and the reference overload then reads the kind, the name's length and
 * initial, the flags and, for classes and methods, the traits.
 */
#include "odb/ztODBMemberFacts.h"

#include <cstring>

#include "odb/ztODB.h"

ztODBMemberFacts ztODBFactsOf(const ztODBFwMember* m) {
  // A null entry keeps every field zero, ztODBFactPresent included.
  if (!m) return ztODBMemberFacts();
  const char* name = m->GetName();
  return ztODBFactsOf(*m, name ? name : "");
}

ztODBMemberFacts ztODBFactsOf(const ztODBFwMember& record, const char* name) {
  const ztODBFwMember* m = &record;
  ztODBMemberFacts facts;
  int kind = m->GetMType();
  facts.nameLength = static_cast<uint32_t>(strlen(name));
  facts.kind = static_cast<uint8_t>(kind);
  facts.initial = ztODBInitial(name);
  facts.flags = ztODBFactPresent;
  if (name[0] != '\0') facts.flags |= ztODBFactNamed;
  if (m->GetFramework()) facts.flags |= ztODBFactFramework;
  if (!m->HtmlFileNameView().empty()) facts.flags |= ztODBFactPage;
  if (!m->DeprecatedTagView().empty()) facts.flags |= ztODBFactDeprecated;
  // Only classes, interfaces, methods and global functions set traits; any other kind keeps 0.
  if (kind == ztODBKindClass || kind == ztODBKindInterface)
    facts.traits = static_cast<uint8_t>(static_cast<const ztODBClass*>(m)->GetCharacteristics());
  else if (kind == ztODBKindMethod || kind == ztODBKindGlobalFunction)
    facts.traits = static_cast<const ztODBMethod*>(m)->IsProperty() ? 1 : 0;
  return facts;
}
