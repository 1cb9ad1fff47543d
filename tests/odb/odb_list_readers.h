#pragma once
// Readers for the object database tests that turn member lists into ids and
// names (workspaces are built with ws_builder.h).

#include <string>
#include <vector>

#include "odb/ztODB.h"

namespace odbtest {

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
