#pragma once
// ztODBWorkspace: root of the object database of one run. It owns every
// framework and member record, files members under their names (duplicate
// names kept, the first filed answers a lookup), keeps the member list that
// every page writer walks (sorted once, stably, on first request) and holds
// the root class under which the class hierarchy hangs.
//
// Thread safety: none while records are filed, sorted or linked. Once
// SolveFatherClass has run and GetListOfMember and GetMemberFacts have been
// called, the page writers only read it and may do so on several threads.
// Lifetime: the records, frameworks and texts live as long as the workspace
// (and the arena they were built in, which must outlive it).

#include <memory>
#include <string>
#include <vector>

#include "framework/VQTHashDico.h"
#include "odb/ztODBArena.h"
#include "odb/ztODBClass.h"
#include "odb/ztODBFramework.h"
#include "odb/ztODBMemberFacts.h"

class ztODBWorkspace {
 public:
  ztODBWorkspace();
  explicit ztODBWorkspace(const char* name);
  // A workspace whose records and texts go to `recordArena` instead of its
  // own arena; `recordArena` must outlive the workspace and, once its records
  // have been moved on with Absorb, the workspace that took them.
  ztODBWorkspace(const char* name, ztODBArena* recordArena);
  virtual ~ztODBWorkspace();
  ztODBWorkspace(const ztODBWorkspace&) = delete;
  ztODBWorkspace& operator=(const ztODBWorkspace&) = delete;

  void SetName(const char* name);
  const char* GetName() const { return m_name.CStr(); }

  // Takes ownership; null is ignored.
  void AppendInFrameworkList(ztODBFramework* framework);
  VQTListPtrztODBFramework* GetFwList() { return m_fwList; }
  ztODBClass* GetRootClass() { return &m_rootClass; }
  void AppendToRootClass(ztODBClass* cls) { m_rootClass.AddDerivedClass(cls); }

  // Files a class in the class dictionary (not owned through it); ignored
  // when either pointer is null.
  void AddClassInHDico(const char* name, const ztODBFwMember* member);
  VQTHashDico* GetHDicoOfClass() { return &m_classDico; }
  // Files a member in the member dictionary and appends it to the member
  // list, which owns it from then on; ignored when either pointer is null.
  // No page looks members up by name, and the dictionary would cost a
  // million members some 35 MB: it is built on first request, from the
  // member list, each record under its own name. Only a member filed under
  // another name (one too long for the record) has it built at once.
  void AddMemberInHDico(const char* name, const ztODBFwMember* member);
  // The member dictionary, built now if it is not yet (in filing order, also
  // once the list is sorted).
  VQTHashDico* GetHDicoOfMember() {
    BuildMemberDico();
    return &m_memberDico;
  }
  ztODBFwMember* LocateMember(const char* name);

  // The member list, sorted with compareZtODBFwMember on the first call.
  VQTListPtrztODBFwMember* GetListOfMember();
  // Sorts the member list now, unless it is sorted already, on up to
  // `threads` threads (the order is the same); GetListOfMember then only reads.
  void SortMembers(int threads);
  // Facts of the entries of the member list, position by position (see
  // ztODBMemberFacts.h): those the sort gathered, or gathered anew when the
  // list's size has changed since. The vector has one entry per list entry.
  // REQUIRES: GetListOfMember() called first (the facts follow sorted order);
  // the records are not changed after it (the facts would not follow).
  const std::vector<ztODBMemberFacts>& GetMemberFacts();
  // Links every class whose father name is set to the first-filed class of
  // that name, walking classes in filing order.
  // REQUIRES: called once per run, after every record is filed.
  int SolveFatherClass();

  // Frees every member record now, on up to `threads` threads (a record's
  // destructor touches only what the record owns): the end of a run, where
  // a million records in sorted order take a tenth of a second to free.
  // REQUIRES: no other thread uses the workspace, and only its destructor
  // follows (the dictionaries still point to the records).
  void FreeMembers(int threads);

  // Arena for the records filed here and their texts: activate it with a
  // ztODBArena::Scope while records are built. It outlives every record.
  ztODBArena* GetArena() { return m_recordArena; }

  // Moves everything `part` holds behind what this workspace holds, as if its
  // frameworks and records had been filed here in the order they were filed
  // there: frameworks, member and class dictionaries, member list and the
  // classes under the root. This workspace owns them from then on; `part` is
  // left empty. The arena the records live in must outlive this workspace
  // (adopt it with TakeArena).
  void Absorb(ztODBWorkspace& part);
  // Takes over the blocks of `arena` (see ztODBArena::Adopt).
  void TakeArena(ztODBArena& arena) { m_arena.Adopt(arena); }
  // A new arena that this workspace owns and frees after its records: for
  // records built in workspaces of their own and absorbed here later (the
  // readers of a concurrent scan), so that nothing has to change hands at
  // the end, when a failed allocation could no longer be undone.
  ztODBArena* MakeArena();

 private:
  ztODBArena m_arena;  // first members: destroyed after everything that points into them
  std::vector<std::unique_ptr<ztODBArena>> m_otherArenas;
  ztODBArena* m_recordArena = &m_arena;
  ztODBText m_name;
  VQTListPtrztODBFramework* m_fwList;
  VQTHashDico m_memberDico;  // see m_memberDicoBuilt
  // False while the member dictionary is still to be built from the list.
  bool m_memberDicoBuilt = false;
  VQTHashDico m_classDico;
  ztODBClass m_rootClass;
  VQTListPtrztODBFwMember m_memberList;
  std::vector<ztODBMemberFacts> m_memberFacts;
  int m_sorted = 0;

  void BuildMemberDico();
  void MakeRoomForMembers(size_t more);
};
