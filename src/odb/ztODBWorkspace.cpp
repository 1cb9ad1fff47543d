#include "odb/ztODBWorkspace.h"

#include <algorithm>

#include "framework/VQTParallel.h"
#include "odb/ztODBMemberSort.h"
#include "odb/ztODBPrefetch.h"

namespace {
// Below this many records one thread frees them faster than several start.
constexpr size_t kFreeOnThreadsFrom = size_t{1} << 16;

// Deletes the records items[from, to). The list is in sorted order, not in
// the order the records lie in memory: each record is asked for a few
// deletions ahead.
void FreeMembersIn(const std::vector<void*>& items, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    if (i + kZtODBTeardownAhead < to) ztODBPrefetchRecord(items[i + kZtODBTeardownAhead]);
    delete static_cast<ztODBFwMember*>(items[i]);
  }
}
}  // namespace

// The list is made last: a dictionary failing to allocate would otherwise lose it.
ztODBWorkspace::ztODBWorkspace() : m_fwList(nullptr), m_memberDico(10), m_classDico(10) {
  m_fwList = new VQTListPtrztODBFramework;
}

ztODBWorkspace::ztODBWorkspace(const char* name) : ztODBWorkspace() { SetName(name); }

ztODBWorkspace::ztODBWorkspace(const char* name, ztODBArena* recordArena) : ztODBWorkspace() {
  if (recordArena) m_recordArena = recordArena;
  SetName(name);
}

ztODBWorkspace::~ztODBWorkspace() {
  if (m_fwList) {
    for (int i = 1, n = m_fwList->Size(); i <= n; ++i) delete m_fwList->Get(i);
    delete m_fwList;
    m_fwList = nullptr;
  }
  FreeMembersIn(m_memberList.Raw().Items(), 0, m_memberList.Raw().Items().size());
  // The member list, the root class and the dictionaries go with the object;
  // they only point to records freed above.
}

void ztODBWorkspace::FreeMembers(int threads) {
  m_memberFacts.clear();
  m_rootClass.GetDerivedClassList()->Raw().RemoveAll();
  std::vector<void*>& items = m_memberList.Raw().Items();
  const size_t n = items.size();
  const size_t parts = threads > 1 && n >= kFreeOnThreadsFrom ? static_cast<size_t>(threads) : 1;
  VQTRunParts(parts, [&](size_t p) { FreeMembersIn(items, VQTPartBegin(n, parts, p), VQTPartBegin(n, parts, p + 1)); });
  items.clear();
}

void ztODBWorkspace::SetName(const char* name) { m_name.AssignField(name); }

void ztODBWorkspace::AppendInFrameworkList(ztODBFramework* framework) {
  if (framework && m_fwList) m_fwList->Append(framework);
}

namespace {
// A record built in this workspace's arena keeps its name there unchanged for
// the workspace's life: the dictionary can use those bytes as its key.
void FileUnderName(VQTHashDico& dico, ztODBArena& arena, const char* name, const ztODBFwMember* member) {
  std::string_view key(name);
  ztODBFwMember* record = const_cast<ztODBFwMember*>(member);
  if (ztODBArena::Current() == &arena && member->NameInArena() && member->NameView() == key)
    dico.AppendBorrowed(member->NameView(), record);
  else
    dico.Insert(key, record);
}
}  // namespace

void ztODBWorkspace::Absorb(ztODBWorkspace& part) {
  if (&part == this) return;
  std::vector<void*>& members = m_memberList.Raw().Items();
  std::vector<void*>& moved = part.m_memberList.Raw().Items();
  std::vector<void*>& rooted = part.m_rootClass.GetDerivedClassList()->Raw().Items();
  std::vector<void*>& roots = m_rootClass.GetDerivedClassList()->Raw().Items();
  // Whatever may fail to allocate comes first, while every record and
  // framework still has one owner: a failure leaves `part` owning its own.
  // The dictionaries only point to records: entries of `part` copied before
  // a failure are never read again (the run ends and the workspace goes).
  if (part.m_fwList && m_fwList) m_fwList->Raw().Items().reserve(m_fwList->Size() + part.m_fwList->Size());
  MakeRoomForMembers(moved.size());
  roots.reserve(roots.size() + rooted.size());
  if (m_memberDicoBuilt || part.m_memberDicoBuilt) {
    BuildMemberDico();
    part.BuildMemberDico();
    m_memberDico.AppendAll(part.m_memberDico);
  }
  m_classDico.AppendAll(part.m_classDico);
  // Nothing below allocates.
  if (part.m_fwList) {
    for (int i = 1, n = part.m_fwList->Size(); i <= n; ++i) {
      ztODBFramework* framework = part.m_fwList->Get(i);
      framework->SetWorkspace(this);
      AppendInFrameworkList(framework);
    }
    part.m_fwList->Raw().RemoveAll();
  }
  members.insert(members.end(), moved.begin(), moved.end());
  moved.clear();
  part.m_memberFacts.clear();
  roots.insert(roots.end(), rooted.begin(), rooted.end());
  rooted.clear();
}

ztODBArena* ztODBWorkspace::MakeArena() {
  m_otherArenas.push_back(std::make_unique<ztODBArena>());
  return m_otherArenas.back().get();
}

void ztODBWorkspace::AddClassInHDico(const char* name, const ztODBFwMember* member) {
  if (!name || !member) return;
  FileUnderName(m_classDico, *m_recordArena, name, member);
}

void ztODBWorkspace::AddMemberInHDico(const char* name, const ztODBFwMember* member) {
  if (!name || !member) return;
  if (!m_memberDicoBuilt && member->NameView() != std::string_view(name)) BuildMemberDico();
  if (m_memberDicoBuilt) FileUnderName(m_memberDico, *m_recordArena, name, member);
  MakeRoomForMembers(1);
  m_memberList.Append(member);
}

void ztODBWorkspace::MakeRoomForMembers(size_t more) {
  // A quarter more at a time, not twice: the list's slack stays small when
  // the run peaks (the sort copies the list once).
  std::vector<void*>& members = m_memberList.Raw().Items();
  size_t needed = members.size() + more;
  if (needed > members.capacity()) members.reserve(std::max(needed, members.size() + members.size() / 4 + 64));
}

void ztODBWorkspace::BuildMemberDico() {
  if (m_memberDicoBuilt) return;
  m_memberDicoBuilt = true;
  std::vector<void*> filed;
  filed.reserve(m_memberList.Raw().Items().size());
  for (void* item : m_memberList.Raw().Items())
    if (item) filed.push_back(item);
  // A sorted list goes back to filing order, which the sort noted in each record.
  if (m_sorted)
    std::stable_sort(filed.begin(), filed.end(), [](void* a, void* b) {
      return static_cast<ztODBFwMember*>(a)->FilingPosition() < static_cast<ztODBFwMember*>(b)->FilingPosition();
    });
  for (void* item : filed) {
    ztODBFwMember* record = static_cast<ztODBFwMember*>(item);
    // An arena text never moves and lives as long as the records filed here.
    if (record->NameInArena())
      m_memberDico.AppendBorrowed(record->NameView(), record);
    else
      m_memberDico.Insert(record->NameView(), record);
  }
}

ztODBFwMember* ztODBWorkspace::LocateMember(const char* name) {
  if (!name) return nullptr;
  return static_cast<ztODBFwMember*>(GetHDicoOfMember()->Locate(std::string_view(name)));
}

VQTListPtrztODBFwMember* ztODBWorkspace::GetListOfMember() {
  SortMembers(1);
  return &m_memberList;
}

void ztODBWorkspace::SortMembers(int threads) {
  if (m_sorted) return;
  m_sorted = 1;
  // The order of compareZtODBFwMember, stable, with precomputed keys.
  ztODBSortMembers(m_memberList, &m_memberFacts, threads);
}

const std::vector<ztODBMemberFacts>& ztODBWorkspace::GetMemberFacts() {
  const std::vector<void*>& items = m_memberList.Raw().Items();
  if (m_memberFacts.size() != items.size()) {
    m_memberFacts.clear();
    m_memberFacts.reserve(items.size());
    for (void* item : items) m_memberFacts.push_back(ztODBFactsOf(static_cast<const ztODBFwMember*>(item)));
  }
  return m_memberFacts;
}

int ztODBWorkspace::SolveFatherClass() {
  VQTUnicodeString key;
  for (void* v = m_classDico.Next(nullptr, key); v; v = m_classDico.Next(&key, key)) {
    // AddClassInHDico takes any record: one that is not a class is neither
    // resolved nor taken as a father.
    ztODBClass* cls = dynamic_cast<ztODBClass*>(static_cast<ztODBFwMember*>(v));
    if (!cls) continue;
    const char* father = cls->GetFatherName();
    if (father[0] == '\0') continue;
    void* found = m_classDico.Locate(std::string_view(father));
    ztODBClass* fatherClass = found ? dynamic_cast<ztODBClass*>(static_cast<ztODBFwMember*>(found)) : nullptr;
    if (fatherClass) fatherClass->AddDerivedClass(cls);
  }
  return 0;
}
