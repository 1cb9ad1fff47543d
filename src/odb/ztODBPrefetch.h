#pragma once
// Prefetching for the loops that visit member records out of the order they
// lie in memory: the page writers and the link script walk the member list in
// sorted order, where every record and every text is a cache miss that stalls
// the loop unless it was asked for a few entries ahead. Every distance the
// library uses for that is here; how they were measured, and what was tried
// and dropped, is in bench/PROFILE.md ("Where the time goes").
//
// Prefetching changes no result: a wrong distance costs time, never bytes.

#include <cstddef>

#include "odb/ztODBFwMember.h"
#include "odb/ztODBMemberKinds.h"
#include "odb/ztODBMethod.h"

// A record and the texts built with it, this many entries ahead (measured on
// a million members: 24 came out ahead of 10, 16 and 32).
constexpr size_t kZtODBPrefetchAhead = 24;
// The container texts of a method or data member, shared texts that lie
// elsewhere: asked for once the record itself has arrived, this many entries
// ahead (the addresses are read from the record).
constexpr size_t kZtODBSharedTextsAhead = 8;
// Records being freed at workspace teardown, this many entries ahead.
constexpr size_t kZtODBTeardownAhead = 16;
static_assert(kZtODBSharedTextsAhead < kZtODBPrefetchAhead,
              "the shared texts are asked for once the record has been asked for");

// Asks for the two cache lines of a record alone (its destructor's reads).
inline void ztODBPrefetchRecord(const void* record) {
  if (!record) return;
  const char* p = static_cast<const char*>(record);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 64);
}

// Asks for the cache lines of a record built in an arena together with those
// of the texts built with it, which follow it there: name, page file stem,
// argument list and abstract lie within some 300 bytes. The requests need
// nothing of the record yet, so they all go out at once. Null is ignored.
inline void ztODBPrefetchRecordAndTexts(const void* record) {
  if (!record) return;
  const char* p = static_cast<const char*>(record);
  for (int line = 0; line < 6; ++line) __builtin_prefetch(p + 64 * line);
}

// Asks for the container name and type of a method, global function or data
// member (`kind` its kind code); nothing for other kinds or null. Reads the
// record: call it only once the record has been asked for.
inline void ztODBPrefetchSharedTexts(const ztODBFwMember* m, int kind) {
  if (!m) return;
  const ztODBContainerTexts* texts = nullptr;
  if (kind == ztODBKindMethod || kind == ztODBKindGlobalFunction)
    texts = static_cast<const ztODBMethod*>(m);
  else if (kind == ztODBKindData)
    texts = static_cast<const ztODBData*>(m);
  if (!texts) return;
  // An unset text gives a null address, which a prefetch ignores.
  __builtin_prefetch(texts->GetContainerName());
  __builtin_prefetch(texts->GetContainerType());
}

// What a walk asks for ahead of the entry it is at.
enum class ztODBPrefetchWhat {
  Records,                // each record and its own texts
  RecordsAndSharedTexts,  // and, for entries that read them, the container texts
};

// Walks entries 0..n-1 in order and calls visit(k) for each entry k for which
// listed(k) holds, asking for the record of a listed entry (recordAt(k), a
// const ztODBFwMember*) kZtODBPrefetchAhead entries before it is visited and,
// with RecordsAndSharedTexts, for its container texts (kindAt(k) its kind
// code) kZtODBSharedTextsAhead entries before.
// REQUIRES: listed, recordAt and kindAt are cheap and read no record; they may
// be called for any entry in 0..n-1, in any order, more than once.
template <ztODBPrefetchWhat kWhat, class Listed, class RecordAt, class KindAt, class Visit>
void ztODBWalkPrefetching(size_t n, Listed listed, RecordAt recordAt, KindAt kindAt, Visit visit) {
  for (size_t k = 0; k < n; ++k) {
    const size_t record = k + kZtODBPrefetchAhead;
    if (record < n && listed(record)) ztODBPrefetchRecordAndTexts(recordAt(record));
    if constexpr (kWhat == ztODBPrefetchWhat::RecordsAndSharedTexts) {
      const size_t shared = k + kZtODBSharedTextsAhead;
      if (shared < n && listed(shared)) ztODBPrefetchSharedTexts(recordAt(shared), kindAt(shared));
    }
    if (listed(k)) visit(k);
  }
}
