#include "search/ztRFXSearchIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <future>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "driver/ztRFXThreads.h"
#include "framework/VQTFileSystem.h"
#include "odb/ztODB.h"
#include "search/ztRFXSearchPage.h"
#include "search/ztRFXSearchText.h"

namespace {

// One listed member: the record, read in place, and what the index adds.
struct Rec {
  const ztODBFwMember* member;
  uint32_t fw;      // position in the framework table of index.js
  uint32_t master;  // position in the member list (the master index order)
  uint8_t kind;     // ztRFXSearchKind
  uint8_t odbKind;  // GetMType
};

// One key of a set. The key's bytes lie in the set's pool; `prefix` holds its
// first eight bytes big-endian (zero-padded: keys hold no NUL), so most
// comparisons never leave the entry.
struct Entry {
  uint64_t prefix;
  uint32_t offset;  // a set's keys stay under 4 GiB (checked)
  uint32_t rec;     // position in the record table
  uint32_t tie;     // order among equal keys
  uint16_t length;
  uint8_t lcp;  // h set: bytes the initials share with the folded name
};

std::string_view ShownName(const Rec& r) {
  if (r.odbKind == ztODBKindClass || r.odbKind == ztODBKindInterface) {
    const char* alias = static_cast<const ztODBClass*>(r.member)->GetAlias();
    if (alias[0] != '\0') return std::string_view(alias);
  }
  return r.member->NameView();
}

std::string_view ContainerOf(const Rec& r) {
  switch (r.odbKind) {
    case ztODBKindMethod: return static_cast<const ztODBMethod*>(r.member)->ContainerNameView();
    case ztODBKindData: return static_cast<const ztODBData*>(r.member)->ContainerNameView();
    case ztODBKindEnum: return static_cast<const ztODBEnum*>(r.member)->ContainerNameView();
    default: return std::string_view();
  }
}

// The container name lies apart from the record (records share it): asked
// for once the record itself has arrived.
void PrefetchShared(const Rec& r) {
  switch (r.odbKind) {
    case ztODBKindMethod: __builtin_prefetch(static_cast<const ztODBMethod*>(r.member)->GetContainerName()); break;
    case ztODBKindData: __builtin_prefetch(static_cast<const ztODBData*>(r.member)->GetContainerName()); break;
    case ztODBKindEnum: __builtin_prefetch(static_cast<const ztODBEnum*>(r.member)->GetContainerName()); break;
    default: break;
  }
}

void AppendNumber(std::string& out, uint64_t n) {
  char digits[24];
  char* end = digits + sizeof digits;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n);
  out.append(p, static_cast<size_t>(end - p));
}

// A record as the page reads it: [name, kind, framework, page, container].
// The page is 0 when it is the container's name, 1 when it is the record's
// own name, otherwise its text; the container is left out when empty.
void AppendRecord(const Rec& r, std::string& out) {
  std::string_view name = ShownName(r);
  std::string_view container = ContainerOf(r);
  std::string_view stem = r.member->HtmlFileNameView();
  out.push_back('[');
  ztRFXAppendJsString(name, out);
  out.push_back(',');
  AppendNumber(out, r.kind);
  out.push_back(',');
  AppendNumber(out, r.fw);
  out.push_back(',');
  if (!container.empty() && stem == container)
    out.push_back('0');
  else if (stem == name)
    out.push_back('1');
  else
    ztRFXAppendJsString(stem, out);
  if (!container.empty()) {
    out.push_back(',');
    ztRFXAppendJsString(container, out);
  }
  out.push_back(']');
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && memcmp(text.data(), prefix.data(), prefix.size()) == 0;
}

// True when the last UTF-8 character of `text` (sanitized) is complete.
bool EndsWithWholeCharacter(std::string_view text) {
  size_t i = text.size();
  size_t continuation = 0;
  while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80 && continuation < 3) {
    --i;
    ++continuation;
  }
  if (i == 0) return continuation == 0;
  unsigned char lead = static_cast<unsigned char>(text[i - 1]);
  size_t expected = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  return expected == continuation;
}

// Bounded max-heap of (tie, entry) pairs: keeps the `limit` smallest ties.
class TopList {
 public:
  void Offer(uint32_t tie, uint32_t entry, size_t limit) {
    if (limit == 0) return;
    if (m_items.size() < limit) {
      m_items.emplace_back(tie, entry);
      std::push_heap(m_items.begin(), m_items.end());
    } else if (tie < m_items.front().first) {
      std::pop_heap(m_items.begin(), m_items.end());
      m_items.back() = {tie, entry};
      std::push_heap(m_items.begin(), m_items.end());
    }
  }
  std::vector<std::pair<uint32_t, uint32_t>>& Items() { return m_items; }

 private:
  std::vector<std::pair<uint32_t, uint32_t>> m_items;
};

// Why a set stopped: printed by the caller once every set is done, so that
// the messages do not depend on how the sets were scheduled.
struct Failure {
  const char* what = nullptr;
  std::string path;
};

// One key set: its keys, sorted, then its blocks, summaries and directories
// under data/TAG. Reads the record table only, so the sets can be built on
// separate threads.
class KeySet {
 public:
  KeySet(char tag, const std::vector<Rec>& recs, const std::string& dir, const ztRFXSearchLimits& limits)
      : m_tag(tag), m_recs(recs), m_dir(dir), m_limits(limits) {}

  bool Failed() const { return m_failure.what != nullptr; }
  const Failure& GetFailure() const { return m_failure; }
  // The first bytes of the keys that have a directory, as index.js lists them.
  const std::string& Leads() const { return m_leads; }

  // Makes the set's keys (some records have none in h or q).
  bool MakeKeys() {
    m_entries.reserve(m_recs.size());
    std::string scratch, sanitized;
    // The keys are sorted next: the order they are made in does not matter.
    const uint32_t n = static_cast<uint32_t>(m_recs.size());
    for (uint32_t r = 0; r < n; ++r) {
      if (r + kZtODBPrefetchAhead < n) ztODBPrefetchRecordAndTexts(m_recs[r + kZtODBPrefetchAhead].member);
      if (m_tag == 'q' && r + kZtODBPrefetchAhead / 2 < n) PrefetchShared(m_recs[r + kZtODBPrefetchAhead / 2]);
      AddKey(r, scratch, sanitized);
    }
    if (m_pool.size() > UINT32_MAX) return Fail("#Error: the search keys exceed 4 GiB in ", SetDir());
    return true;
  }

  // Sorts the keys. Equal keys keep the master order, except in the h set:
  // there the order by name, `nameRank` (from the sorted n set).
  void Sort(const std::vector<uint32_t>* nameRank) {
    if (nameRank)
      for (Entry& e : m_entries) e.tie = (*nameRank)[e.rec];
    const char* pool = m_pool.data();
    std::sort(m_entries.begin(), m_entries.end(), [pool](const Entry& a, const Entry& b) {
      if (a.prefix != b.prefix) return a.prefix < b.prefix;
      size_t n = std::min(a.length, b.length);
      if (n > 8) {
        int c = memcmp(pool + a.offset + 8, pool + b.offset + 8, n - 8);
        if (c != 0) return c < 0;
      }
      if (a.length != b.length) return a.length < b.length;
      return a.tie < b.tie;
    });
  }

  // Of the sorted n set: every record's position in it.
  std::vector<uint32_t> NameRank() const {
    std::vector<uint32_t> rank(m_recs.size(), 0);
    for (size_t i = 0; i < m_entries.size(); ++i) rank[m_entries[i].rec] = static_cast<uint32_t>(i);
    return rank;
  }

  // Writes the sorted set's files.
  bool Write() {
    if (!MakeDir(SetDir())) return false;
    if (!WriteBlocks()) return false;
    FindSummaries();
    return WriteDirectories();
  }

  // Gives back the keys' memory once the files are written.
  void Release() {
    std::string().swap(m_pool);
    std::vector<Entry>().swap(m_entries);
    std::vector<std::string>().swap(m_firstKeys);
    std::vector<size_t>().swap(m_blockStarts);
    std::vector<Summary>().swap(m_summaries);
  }

 private:
  struct Summary {
    std::string prefix;
    size_t id;
  };

  bool Fail(const char* what, const std::string& path) {
    m_failure.what = what;
    m_failure.path = path;
    return false;
  }

  std::string_view Key(const Entry& e) const { return std::string_view(m_pool.data() + e.offset, e.length); }

  void AddKey(uint32_t r, std::string& scratch, std::string& sanitized) {
    const Rec& rec = m_recs[r];
    std::string_view name = ShownName(rec);
    scratch.clear();
    uint8_t lcp = 0;
    if (m_tag == 'n') {
      ztRFXAppendNameKey(name, scratch);
    } else if (m_tag == 'h') {
      sanitized.clear();
      ztRFXSanitizeUtf8(name, sanitized);
      if (ztRFXAppendHumpInitials(sanitized, scratch) < 2) return;
      ztRFXFoldAscii(sanitized);
      size_t n = 0;
      while (n < scratch.size() && n < sanitized.size() && n < 255 && scratch[n] == sanitized[n]) ++n;
      lcp = static_cast<uint8_t>(n);
    } else {
      std::string_view container = ContainerOf(rec);
      if (container.empty()) return;
      ztRFXAppendNameKey(container, scratch);
      scratch += "::";
      ztRFXAppendNameKey(name, scratch);
    }
    Entry e;
    e.prefix = 0;
    for (size_t i = 0; i < 8; ++i)
      e.prefix = (e.prefix << 8) | (i < scratch.size() ? static_cast<unsigned char>(scratch[i]) : 0u);
    e.offset = static_cast<uint32_t>(m_pool.size());
    e.length = static_cast<uint16_t>(scratch.size());  // at most 254 + 2 + 254 bytes
    e.rec = r;
    e.tie = rec.master;  // the h set's order by name is set when it is sorted
    e.lcp = lcp;
    m_pool += scratch;
    m_entries.push_back(e);
  }

  std::string SetDir() const { return m_dir + "/data/" + m_tag; }

  bool WriteBlocks() {
    std::string block, record;
    size_t start = 0;
    // Entries visit records far from their order in memory: the record table
    // is asked for twice as far ahead as the records it points to.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
      if (i + 2 * kZtODBPrefetchAhead < n) __builtin_prefetch(&m_recs[m_entries[i + 2 * kZtODBPrefetchAhead].rec]);
      if (i + kZtODBPrefetchAhead < n) {
        const Rec& ahead = m_recs[m_entries[i + kZtODBPrefetchAhead].rec];
        ztODBPrefetchRecordAndTexts(ahead.member);
      }
      if (i + kZtODBPrefetchAhead / 2 < n) PrefetchShared(m_recs[m_entries[i + kZtODBPrefetchAhead / 2].rec]);
      record.clear();
      AppendRecord(m_recs[m_entries[i].rec], record);
      if (i > start && block.size() + record.size() + 2 > m_limits.blockBytes) {
        if (!EmitBlock(start, block)) return false;
        block.clear();
        start = i;
      }
      block += i > start ? ",\n" : "\n";
      block += record;
    }
    return m_entries.empty() || EmitBlock(start, block);
  }

  bool EmitBlock(size_t start, const std::string& records) {
    size_t id = m_blockStarts.size();
    m_blockStarts.push_back(start);
    m_firstKeys.push_back(std::string(Key(m_entries[start])));
    std::string text = Opening("b", id);
    text += "[";
    text += records;
    text += "\n]);\n";
    return WriteFile(SetDir() + "/b" + std::to_string(id) + ".js", text);
  }

  // ZS.got("n/b12", -- the call every data file makes.
  std::string Opening(const char* what, size_t id) const {
    std::string s = "ZS.got(\"";
    s += m_tag;
    s += '/';
    s += what;
    AppendNumber(s, id);
    s += "\",";
    return s;
  }

  // The page's rule: the last block whose first key is before `prefix` (the
  // matches may begin at its end: blocks can split a run of equal keys), and
  // every later block whose first key begins with it.
  size_t BlocksSpanned(std::string_view prefix) const {
    auto from = std::lower_bound(m_firstKeys.begin(), m_firstKeys.end(), prefix,
                                 [](const std::string& k, std::string_view p) { return std::string_view(k) < p; });
    size_t lo = from == m_firstKeys.begin() ? 0 : static_cast<size_t>(from - m_firstKeys.begin()) - 1;
    size_t count = 1;
    for (size_t b = lo + 1; b < m_firstKeys.size() && StartsWith(m_firstKeys[b], prefix); ++b) ++count;
    return count;
  }

  // Walks the prefixes of the sorted keys from the shortest; a prefix whose
  // matches spread over three blocks or more gets a summary, and so may its
  // longer prefixes. An explicit stack: keys are up to 510 bytes long.
  void FindSummaries() {
    struct Range {
      size_t lo, hi, depth;
    };
    std::vector<Range> stack;
    PushChildren(stack, 0, m_entries.size(), 0);
    while (!stack.empty()) {
      Range r = stack.back();
      stack.pop_back();
      std::string_view prefix = Key(m_entries[r.lo]).substr(0, r.depth);
      if (BlocksSpanned(prefix) < 3) continue;
      // A prefix that ends inside a character is never typed; its longer
      // prefixes may be.
      if (EndsWithWholeCharacter(prefix)) m_summaries.push_back(Summary{std::string(prefix), m_summaries.size()});
      PushChildren(stack, r.lo, r.hi, r.depth);
    }
    // The files are written in prefix order, so ids do not depend on the walk.
    std::sort(m_summaries.begin(), m_summaries.end(),
              [](const Summary& a, const Summary& b) { return a.prefix < b.prefix; });
    for (size_t i = 0; i < m_summaries.size(); ++i) m_summaries[i].id = i;
  }

  // Groups [lo, hi), whose keys share `depth` bytes, by their next byte (keys
  // of exactly `depth` bytes come first and form no group), pushed so that
  // the smallest byte is visited first.
  template <class Stack>
  void PushChildren(Stack& stack, size_t lo, size_t hi, size_t depth) {
    size_t i = lo;
    while (i < hi && m_entries[i].length == depth) ++i;
    size_t first = stack.size();
    while (i < hi) {
      unsigned char b = static_cast<unsigned char>(Key(m_entries[i])[depth]);
      size_t j = i + 1;
      while (j < hi && static_cast<unsigned char>(Key(m_entries[j])[depth]) == b) ++j;
      stack.push_back({i, j, depth + 1});
      i = j;
    }
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
  }

  bool WriteSummary(const Summary& s) {
    // The matches of the prefix are the entries whose key begins with it.
    auto lo = std::lower_bound(m_entries.begin(), m_entries.end(), s.prefix,
                               [this](const Entry& e, const std::string& p) { return Key(e) < std::string_view(p); });
    size_t from = static_cast<size_t>(lo - m_entries.begin());
    size_t to = from;
    while (to < m_entries.size() && StartsWith(Key(m_entries[to]), s.prefix)) ++to;

    uint64_t counts[ztRFXSearchKindCount] = {};
    uint64_t overlaps[ztRFXSearchKindCount] = {};
    std::vector<uint32_t> chosen;
    if (m_tag == 'h') {
      // Abbreviation matches are shown in name order, not in key order.
      TopList tops[ztRFXSearchKindCount];
      for (size_t i = from; i < to; ++i) {
        const Entry& e = m_entries[i];
        uint8_t kind = m_recs[e.rec].kind;
        ++counts[kind];
        // A record whose name begins with the initials typed is a prefix
        // match of that query, shown as such: the page takes the
        // abbreviation matches from the others.
        if (e.lcp >= s.prefix.size())
          ++overlaps[kind];
        else
          tops[kind].Offer(e.tie, static_cast<uint32_t>(i), m_limits.shown);
      }
      std::vector<std::pair<uint32_t, uint32_t>> all;
      for (TopList& t : tops) all.insert(all.end(), t.Items().begin(), t.Items().end());
      std::sort(all.begin(), all.end());
      for (const auto& p : all) chosen.push_back(p.second);
    } else {
      size_t taken[ztRFXSearchKindCount] = {};
      for (size_t i = from; i < to; ++i) {
        uint8_t kind = m_recs[m_entries[i].rec].kind;
        ++counts[kind];
        if (taken[kind] < m_limits.shown) {
          ++taken[kind];
          chosen.push_back(static_cast<uint32_t>(i));
        }
      }
    }
    std::string text = Opening("s", s.id);
    text += "{c:";
    AppendCounts(text, counts);
    if (m_tag == 'h') {
      text += ",o:";
      AppendCounts(text, overlaps);
    }
    text += ",r:[";
    for (size_t i = 0; i < chosen.size(); ++i) {
      text += i ? ",\n" : "\n";
      AppendRecord(m_recs[m_entries[chosen[i]].rec], text);
    }
    text += "\n]});\n";
    return WriteFile(SetDir() + "/s" + std::to_string(s.id) + ".js", text);
  }

  static void AppendCounts(std::string& text, const uint64_t (&counts)[ztRFXSearchKindCount]) {
    text += '[';
    for (int k = 0; k < ztRFXSearchKindCount; ++k) {
      if (k) text += ',';
      AppendNumber(text, counts[k]);
    }
    text += ']';
  }

  // One directory per first byte of the keys: the blocks that hold keys
  // beginning with it (the first may begin earlier) and its summaries.
  bool WriteDirectories() {
    for (const Summary& s : m_summaries)
      if (!WriteSummary(s)) return false;
    std::string& leads = m_leads;
    size_t nextSummary = 0;
    for (size_t i = 0; i < m_entries.size();) {
      unsigned char lead = static_cast<unsigned char>(Key(m_entries[i])[0]);
      size_t j = i;
      while (j < m_entries.size() && static_cast<unsigned char>(Key(m_entries[j])[0]) == lead) ++j;
      size_t firstBlock = BlockOf(i), lastBlock = BlockOf(j - 1);
      std::string text = Opening("d", lead);
      text += "{o:";
      AppendNumber(text, firstBlock);
      text += ",b:[";
      for (size_t b = firstBlock; b <= lastBlock; ++b) {
        if (b > firstBlock) text += ',';
        ztRFXAppendJsString(m_firstKeys[b], text);
      }
      text += "],s:[";
      bool any = false;
      while (nextSummary < m_summaries.size() &&
             static_cast<unsigned char>(m_summaries[nextSummary].prefix[0]) == lead) {
        const Summary& s = m_summaries[nextSummary++];
        text += any ? ",\n[" : "\n[";
        any = true;
        ztRFXAppendJsString(s.prefix, text);
        text += ',';
        AppendNumber(text, s.id);
        text += ']';
      }
      text += "]});\n";
      if (!WriteFile(SetDir() + "/d" + std::to_string(lead) + ".js", text)) return false;
      if (!leads.empty()) leads += ',';
      AppendNumber(leads, lead);
      i = j;
    }
    return true;
  }

  size_t BlockOf(size_t entry) const {
    auto it = std::upper_bound(m_blockStarts.begin(), m_blockStarts.end(), entry);
    return static_cast<size_t>(it - m_blockStarts.begin()) - 1;
  }

  // ---- files ---------------------------------------------------------------

  bool MakeDir(const std::string& path) {
    if (VQTIsDirectory(path.c_str()) || VQTCreateDirectory(path.c_str()) >= 0) return true;
    return Fail("#Error while creating directory ", path);
  }

  bool WriteFile(const std::string& path, const std::string& text) {
    return ztRFXSaveSearchFile(path, text) || Fail("#Error cannot write ", path);
  }

  const char m_tag;
  const std::vector<Rec>& m_recs;
  const std::string& m_dir;
  const ztRFXSearchLimits& m_limits;

  Failure m_failure;
  std::string m_leads;
  std::string m_pool;
  std::vector<Entry> m_entries;
  std::vector<std::string> m_firstKeys;
  std::vector<size_t> m_blockStarts;
  std::vector<Summary> m_summaries;
};

class SearchIndexWriter {
 public:
  SearchIndexWriter(const std::string& dir, ztODBWorkspace& ws, const ztRFXSearchFlavour& flavour,
                    const ztRFXSearchLimits& limits)
      : m_dir(dir), m_ws(ws), m_flavour(flavour), m_limits(limits) {}

  // The n set is sorted first: its order gives every record its rank by
  // name, which orders the abbreviation matches of the h set. On two threads
  // or more, n is built on this thread while q and then h are on another.
  int Run() {
    Gather();
    if (!MakeDir(m_dir + "/data")) return -1;
    KeySet n('n', m_recs, m_dir, m_limits), h('h', m_recs, m_dir, m_limits), q('q', m_recs, m_dir, m_limits);
    std::vector<uint32_t> nameRank;
    bool haveRank = false;
    std::promise<void> ranked;
    std::shared_future<void> rankedLater = ranked.get_future().share();
    auto buildN = [&] {
      bool keys = false;
      try {
        keys = n.MakeKeys();
        if (keys) {
          n.Sort(nullptr);
          nameRank = n.NameRank();
          haveRank = true;
        }
      } catch (...) {
        ranked.set_value();  // h gives up rather than waits
        throw;
      }
      ranked.set_value();
      if (keys) n.Write();
      n.Release();
    };
    auto buildH = [&] {
      bool keys = h.MakeKeys();
      rankedLater.wait();
      if (keys && haveRank) {
        h.Sort(&nameRank);
        h.Write();
      }
      h.Release();
    };
    auto buildQ = [&] {
      if (q.MakeKeys()) {
        q.Sort(nullptr);
        q.Write();
      }
      q.Release();
    };
    if (ztRFXThreadCount() >= 2) {
      // No exception leaves the other thread: it is joined whatever happens
      // here and its exception, if any, goes on from this one.
      std::exception_ptr otherFailure, thisFailure;
      std::thread other([&] {
        try {
          buildQ();
          buildH();
        } catch (...) {
          otherFailure = std::current_exception();
        }
      });
      try {
        buildN();
      } catch (...) {
        thisFailure = std::current_exception();
      }
      other.join();
      if (thisFailure) std::rethrow_exception(thisFailure);
      if (otherFailure) std::rethrow_exception(otherFailure);
    } else {
      buildN();
      buildH();
      buildQ();
    }
    // As if the sets were built one after the other: the first failure only.
    for (const KeySet* set : {&n, &h, &q}) {
      if (set->Failed()) {
        ztRFXSearchError(set->GetFailure().what, set->GetFailure().path);
        return -1;
      }
    }
    return WriteConfig({n.Leads(), h.Leads(), q.Leads()}) ? 0 : -1;
  }

 private:
  // ---- records -------------------------------------------------------------

  void Gather() {
    std::unordered_map<const ztODBFramework*, uint32_t> fwIndex;
    if (VQTListPtrztODBFramework* fws = m_ws.GetFwList()) {
      for (int i = 1, n = fws->Size(); i <= n; ++i) {
        const ztODBFramework* fw = fws->Get(i);
        if (fw && fwIndex.emplace(fw, static_cast<uint32_t>(m_fwNames.size())).second)
          m_fwNames.push_back(fw->GetName());
      }
    }
    const VQTListPtrztODBFwMember* members = m_ws.GetListOfMember();
    if (!members) return;
    const std::vector<void*>& items = members->Raw().Items();
    const std::vector<ztODBMemberFacts>& facts = m_ws.GetMemberFacts();
    m_recs.reserve(items.size());
    for (size_t k = 0; k < items.size() && k < facts.size(); ++k) {
      if (!ztRFXSearchListed(facts[k])) continue;
      const ztODBFwMember* m = static_cast<const ztODBFwMember*>(items[k]);
      const ztODBFramework* fw = m->GetFramework();
      auto found = fwIndex.find(fw);
      uint32_t index;
      if (found != fwIndex.end()) {
        index = found->second;
      } else {  // a framework the workspace does not list: named all the same
        index = static_cast<uint32_t>(m_fwNames.size());
        fwIndex.emplace(fw, index);
        m_fwNames.push_back(fw->GetName());
      }
      m_recs.push_back(
          Rec{m, index, 0, static_cast<uint8_t>(ztRFXSearchKindOf(*m, facts[k], m_flavour)), facts[k].kind});
    }
    // The table in the order the records lie in memory: every pass over it
    // then reads them in that order; the master order stays in `master`.
    for (uint32_t r = 0; r < m_recs.size(); ++r) m_recs[r].master = r;
    std::sort(m_recs.begin(), m_recs.end(), [](const Rec& a, const Rec& b) {
      return reinterpret_cast<uintptr_t>(a.member) < reinterpret_cast<uintptr_t>(b.member);
    });
  }

  // ---- index.js ------------------------------------------------------------

  bool WriteConfig(const std::string (&leads)[3]) {
    std::string text = "ZS.config({flavour:";
    ztRFXAppendJsString(m_flavour.name, text);
    text += ",\nkinds:[";
    for (int k = 0; k < ztRFXSearchKindCount; ++k) {
      if (k) text += ',';
      ztRFXAppendJsString(m_flavour.words[k], text);
    }
    text += "],\nanchors:[";
    for (int k = 0; k < ztRFXSearchKindCount; ++k) {
      if (k) text += ',';
      text += ztRFXSearchKindHasAnchor(k) ? '1' : '0';
    }
    text += "],\ncounts:[";
    uint64_t counts[ztRFXSearchKindCount] = {};
    for (const Rec& r : m_recs) ++counts[r.kind];
    for (int k = 0; k < ztRFXSearchKindCount; ++k) {
      if (k) text += ',';
      AppendNumber(text, counts[k]);
    }
    text += "],\nshown:";
    AppendNumber(text, m_limits.shown);
    text += ",\nrecords:";
    AppendNumber(text, m_recs.size());
    text += ",\nproduct:";
    ztRFXAppendJsString(ztODBContext::GetProductID().View(), text);
    const char sets[3] = {'n', 'h', 'q'};
    for (size_t i = 0; i < 3; ++i) {
      text += ",\n";
      text += sets[i];
      text += ":[";
      text += leads[i];
      text += ']';
    }
    text += ",\nfws:[";
    for (size_t i = 0; i < m_fwNames.size(); ++i) {
      text += i ? ",\n" : "\n";
      ztRFXAppendJsString(m_fwNames[i], text);
    }
    text += "]});\n";
    return WriteFile(m_dir + "/index.js", text);
  }

  // ---- files ---------------------------------------------------------------

  bool MakeDir(const std::string& path) {
    if (VQTIsDirectory(path.c_str()) || VQTCreateDirectory(path.c_str()) >= 0) return true;
    ztRFXSearchError("#Error while creating directory ", path);
    return false;
  }

  bool WriteFile(const std::string& path, const std::string& text) { return ztRFXWriteSearchFile(path, text); }

  const std::string m_dir;
  ztODBWorkspace& m_ws;
  const ztRFXSearchFlavour& m_flavour;
  const ztRFXSearchLimits m_limits;

  std::vector<Rec> m_recs;
  std::vector<std::string_view> m_fwNames;
};

}  // namespace

int ztRFXWriteSearchIndex(const std::string& searchDir, ztODBWorkspace& ws, const ztRFXSearchFlavour& flavour,
                          const ztRFXSearchLimits& limits) {
  SearchIndexWriter writer(searchDir, ws, flavour, limits);
  return writer.Run();
}
