#pragma once
// Small builders for the object database tests: records made and filed the
// way the record builder does it, and readers that turn lists into names.

#include <string>
#include <vector>

#include "odb/ztODB.h"

namespace odbtest {

// A method record with a name and an id (a global function: no container).
inline ztODBMethod* NewFunction(const char* name, unsigned int id) {
  ztODBMethod* m = new ztODBMethod;
  m->SetName(name);
  m->setId(id);
  return m;
}

// Files a record in the workspace under its own name; the workspace owns it.
inline ztODBFwMember* File(ztODBWorkspace& ws, ztODBFwMember* member) {
  ws.AddMemberInHDico(member->GetName(), member);
  return member;
}

// Files a class as the record builder does: under its name in both
// dictionaries; attached to the root class when it has no father attribute
// (father null), otherwise given the father name to resolve later.
inline ztODBClass* FileClass(ztODBWorkspace& ws, const char* name, const char* father, unsigned int id = 0) {
  ztODBClass* cls = new ztODBClass;
  cls->SetName(name);
  cls->setId(id);
  ws.AddMemberInHDico(name, cls);
  ws.AddClassInHDico(name, cls);
  if (father)
    cls->SetFatherName(father);
  else
    ws.AppendToRootClass(cls);
  return cls;
}

// The ids of the records of a list, in list order.
inline std::vector<unsigned int> IdsOf(const VQTListPtrztODBFwMember& list) {
  std::vector<unsigned int> ids;
  for (int i = 1; i <= list.Size(); ++i) {
    unsigned int id = 0;
    list.Get(i)->getId(id);
    ids.push_back(id);
  }
  return ids;
}

// The names (GetName) of the records of a list, in list order.
inline std::vector<std::string> NamesOf(const VQTListPtrztODBFwMember& list) {
  std::vector<std::string> names;
  for (int i = 1; i <= list.Size(); ++i) names.push_back(list.Get(i)->GetName());
  return names;
}

}  // namespace odbtest
