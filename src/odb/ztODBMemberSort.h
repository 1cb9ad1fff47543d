#pragma once
// Sorts a member list in the order of ztODBFwMember::compareZtODBFwMember,
// keeping the filing order of records that compare equal. Each record's sort
// key is computed once (its name is read through one virtual call), and most
// comparisons are settled by the first 23 bytes of the names, held in
// the key, without touching the records.

#include <vector>

#include "odb/ztODBFwMember.h"
#include "odb/ztODBMemberFacts.h"

// With `facts`, also gives the facts of every entry of the sorted list,
// position by position, read once the keys are gone. The list is first cut
// into buckets by the first bytes of the order, keeping filing order in each,
// and each bucket sorted with keys of its own; with `threads` above 1 a long
// list's buckets are sorted that many at a time (the result is the same).
// Each record is told its position in the list as it was before
// (NoteFilingPosition).
void ztODBSortMembers(VQTListPtrztODBFwMember& members, std::vector<ztODBMemberFacts>* facts = nullptr,
                      int threads = 1);
