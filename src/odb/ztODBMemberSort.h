#pragma once
// Sorts a member list in the order of ztODBFwMember::compareZtODBFwMember,
// keeping the filing order of records that compare equal. Each record's sort
// key is computed once (its name is read through one virtual call), and most
// comparisons are settled by the first fifteen bytes of the names, held in
// the key, without touching the records.

#include <vector>

#include "odb/ztODBFwMember.h"
#include "odb/ztODBMemberFacts.h"

// With `facts`, also gives the facts of every entry of the sorted list,
// position by position, read while the keys are. With `threads` above 1 a
// long list is cut into that many runs whose keys are read and sorted at
// once, then merged: the keys order every entry strictly (ties end on the
// filing position), so the result is the same.
void ztODBSortMembers(VQTListPtrztODBFwMember& members, std::vector<ztODBMemberFacts>* facts = nullptr,
                      int threads = 1);
