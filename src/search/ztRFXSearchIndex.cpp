#include "search/ztRFXSearchIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "driver/ztRFXThreads.h"
#include "framework/VQTFileSystem.h"
#include "framework/VQTParallel.h"
#include "odb/ztODB.h"
#include "odb/ztODBArena.h"
#include "search/ztRFXSearchKeys.h"
#include "search/ztRFXSearchPage.h"
#include "search/ztRFXSearchRecord.h"
#include "search/ztRFXSearchText.h"

namespace {

constexpr uint8_t kNotListed = 0xFF;
constexpr uint32_t kFrameworkLater = UINT32_MAX;
// A part of a pass has at least this many records or entries.
constexpr size_t kPartMinimum = 64;

size_t PartsFor(size_t n, size_t threads) { return std::max<size_t>(1, std::min(threads, n / kPartMinimum)); }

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

// Why the index stopped: the message and the path it names.
struct Failure {
  const char* what = nullptr;
  std::string path;
  explicit operator bool() const { return what != nullptr; }
};

// The listed records, by position in the sorted member list (the master
// index order): what the index adds to each, read in one pass. Each record's
// text is formatted there once; the key sets and summaries copy it.
struct Records {
  const std::vector<void*>* items = nullptr;
  std::vector<uint8_t> kind;                        // ztRFXSearchKind, or kNotListed
  std::vector<uint32_t> fw;                         // position in the framework table of index.js
  std::vector<const char*> text;                    // the record's text (ztRFXAppendSearchRecord)
  std::vector<uint32_t> length;                     // its bytes
  std::vector<std::unique_ptr<ztODBArena>> stores;  // where the texts lie

  const ztODBFwMember& Member(uint32_t k) const { return *static_cast<const ztODBFwMember*>((*items)[k]); }
  ztRFXSearchKind Kind(uint32_t k) const { return static_cast<ztRFXSearchKind>(kind[k]); }
  void Write(uint32_t k, ztRFXSearchCursor& out) const { out.append(text[k], length[k]); }
  // Formats record k into `store`; `scratch` is the caller's buffer.
  void Format(uint32_t k, ztODBArena& store, std::string& scratch) {
    scratch.clear();
    ztRFXAppendSearchRecord(Member(k), Kind(k), fw[k], scratch);
    // A length that does not fit would cut the record short in every block.
    if (scratch.size() > UINT32_MAX) throw std::length_error("search index: a record's text passes 4 GiB");
    char* at = static_cast<char*>(store.Allocate(scratch.size(), 1));
    memcpy(at, scratch.data(), scratch.size());
    text[k] = at;
    length[k] = static_cast<uint32_t>(scratch.size());
  }
  // Asks for what the writer reads of record k: the tables first (far
  // ahead), then its text.
  void PrefetchTables(uint32_t k) const {
    __builtin_prefetch(&text[k]);
    __builtin_prefetch(&kind[k]);
    __builtin_prefetch(&length[k]);
  }
  void PrefetchText(uint32_t k) const { __builtin_prefetch(text[k]); }
  void PrefetchRecord(uint32_t k) const { ztODBPrefetchRecordAndTexts((*items)[k]); }
  void PrefetchContainer(uint32_t k) const {
    if (kind[k] != kNotListed) __builtin_prefetch(ztRFXSearchContainerAddress(Member(k), Kind(k)));
  }
};

// The hump key of a shown name: its initials (at least two) and the number
// of bytes they share with the folded name (at most 255). False when the
// name has fewer than two humps.
bool HumpKey(std::string_view name, std::string& initials, std::string& sanitized, uint8_t& lcp) {
  initials.clear();
  sanitized.clear();
  ztRFXSanitizeUtf8(name, sanitized);
  if (ztRFXAppendHumpInitials(sanitized, initials) < 2) return false;
  ztRFXFoldAscii(sanitized);
  size_t n = 0;
  while (n < initials.size() && n < sanitized.size() && n < 255 && initials[n] == sanitized[n]) ++n;
  lcp = static_cast<uint8_t>(n);
  return true;
}

// One key set, sorted: its blocks, summaries and directories under
// data/TAG. Entry i stands for the record MasterOf(i): its key's record,
// or for the h set (whose records are ranks in the n set) byName[rank].
class SetWriter {
 public:
  SetWriter(char tag, const ztRFXSearchKeys& keys, const uint32_t* byName, const Records& recs, const std::string& dir,
            const ztRFXSearchLimits& limits, size_t threads)
      : m_tag(tag), m_keys(keys), m_byName(byName), m_recs(recs), m_dir(dir), m_limits(limits), m_threads(threads) {}

  const Failure& GetFailure() const { return m_failure; }
  // The first bytes of the keys that have a directory, as index.js lists them.
  const std::string& Leads() const { return m_leads; }

  // Writes the set's files. With `humps`, also makes the h set's keys from
  // the records as their blocks are written, each under its rank here.
  bool Write(ztRFXSearchKeys* humps) {
    if (!MakeDir(SetDir())) return false;
    CutBlocks();
    if (!WriteBlocks(humps)) return false;
    FindSummaries();
    if (!WriteSummaries()) return false;
    return WriteDirectories();
  }

 private:
  struct Summary {
    std::string prefix;
    size_t id;
  };

  uint32_t MasterOf(size_t i) const { return m_byName ? m_byName[m_keys.Rec(i)] : m_keys.Rec(i); }

  bool Fail(const char* what, const std::string& path) {
    m_failure.what = what;
    m_failure.path = path;
    return false;
  }

  std::string SetDir() const { return m_dir + "/data/" + m_tag; }

  // ---- blocks --------------------------------------------------------------

  // Cuts the entries into blocks of at most blockBytes of records (a block
  // holds one record at least), from the measured length of each record.
  void CutBlocks() {
    const size_t n = m_keys.Size();
    size_t bytes = 0;
    for (size_t i = 0; i < n; ++i) {
      if (i + kZtODBPrefetchAhead < n) __builtin_prefetch(&m_recs.length[MasterOf(i + kZtODBPrefetchAhead)]);
      const size_t record = m_recs.length[MasterOf(i)];
      if (i == 0 || bytes + record + 2 > m_limits.blockBytes) {
        m_blockStarts.push_back(i);
        m_blockBytes.push_back(0);
        bytes = 0;
      }
      bytes += (bytes ? 2 : 1) + record;  // ",\n" or "\n", then the record
      m_blockBytes.back() = bytes;
    }
    m_blockStarts.push_back(n);
    m_firstKeys.reserve(m_blockBytes.size());
    for (size_t b = 0; b < m_blockBytes.size(); ++b) m_firstKeys.emplace_back(m_keys.KeyView(m_blockStarts[b]));
  }

  // The blocks in runs of about equal entries, one run per part.
  bool WriteBlocks(ztRFXSearchKeys* humps) {
    const size_t blocks = m_blockBytes.size();
    m_kinds.assign(m_keys.Size(), 0);
    if (m_tag == 'h') m_lcps.assign(m_keys.Size(), 0);
    const size_t parts = std::min(PartsFor(m_keys.Size(), m_threads), std::max<size_t>(1, blocks));
    std::vector<size_t> firstBlock(parts + 1, blocks);
    for (size_t p = 0, b = 0; p < parts; ++p) {
      const size_t from = VQTPartBegin(m_keys.Size(), parts, p);
      while (b < blocks && m_blockStarts[b] < from) ++b;
      firstBlock[p] = p == 0 ? 0 : b;
    }
    std::vector<size_t> rooms;
    for (size_t p = 0; p < parts; ++p) rooms.push_back(m_blockStarts[firstBlock[p + 1]] - m_blockStarts[firstBlock[p]]);
    std::vector<ztRFXSearchKeys::Maker> makers;
    if (humps) makers = humps->Open(rooms);
    std::vector<Failure> failures(parts);
    VQTRunParts(parts, [&](size_t p) {
      failures[p] = WriteBlockRun(firstBlock[p], firstBlock[p + 1], humps ? &makers[p] : nullptr);
    });
    for (Failure& f : failures)
      if (f) {
        m_failure = f;
        return false;
      }
    if (humps && !humps->Close(makers)) return Fail("#Error: the search keys exceed 4 GiB in ", m_dir + "/data/h");
    return true;
  }

  Failure WriteBlockRun(size_t from, size_t to, ztRFXSearchKeys::Maker* humps) {
    Failure failure;
    std::string text, initials, sanitized;
    const size_t end = to < m_blockBytes.size() ? m_blockStarts[to] : m_keys.Size();
    for (size_t b = from; b < to; ++b) {
      text = Opening("b", b);
      text += '[';
      const size_t at = text.size();
      text.resize(at + m_blockBytes[b]);
      ztRFXSearchCursor out(&text[at], &text[at] + m_blockBytes[b]);
      for (size_t i = m_blockStarts[b]; i < m_blockStarts[b + 1]; ++i) {
        // Entries visit records far from their order in memory: each table
        // is asked for further ahead than what it leads to.
        if (m_byName && i + 3 * kZtODBPrefetchAhead < end)
          __builtin_prefetch(&m_byName[m_keys.Rec(i + 3 * kZtODBPrefetchAhead)]);
        if (i + 2 * kZtODBPrefetchAhead < end) m_recs.PrefetchTables(MasterOf(i + 2 * kZtODBPrefetchAhead));
        if (i + kZtODBPrefetchAhead < end) {
          m_recs.PrefetchText(MasterOf(i + kZtODBPrefetchAhead));
          // The hump keys are made from the records themselves.
          if (humps) m_recs.PrefetchRecord(MasterOf(i + kZtODBPrefetchAhead));
        }
        const uint32_t k = MasterOf(i);
        out.append(i > m_blockStarts[b] ? ",\n" : "\n", i > m_blockStarts[b] ? 2 : 1);
        m_recs.Write(k, out);
        m_kinds[i] = m_recs.kind[k];
        if (!m_lcps.empty()) {
          if (i + kZtODBPrefetchAhead < end) m_keys.PrefetchKey(i + kZtODBPrefetchAhead);
          m_lcps[i] = m_keys.Extra(i);
        }
        uint8_t lcp;
        if (humps && HumpKey(ztRFXSearchShownName(m_recs.Member(k), m_recs.Kind(k)), initials, sanitized, lcp) &&
            !humps->Add(initials, static_cast<uint32_t>(i), lcp)) {
          failure.what = "#Error: the search keys exceed 4 GiB in ";
          failure.path = m_dir + "/data/h";
          return failure;
        }
      }
      if (!out.AtEnd()) throw std::logic_error("search index: a block is shorter than its measure");
      text += "\n]);\n";
      const std::string path = SetDir() + "/b" + std::to_string(b) + ".js";
      if (!ztRFXSaveSearchFile(path, text)) {
        failure.what = "#Error cannot write ";
        failure.path = path;
        return failure;
      }
    }
    return failure;
  }

  // ZS.got("n/b12", -- the call every data file makes.
  std::string Opening(const char* what, size_t id) const {
    std::string s = "ZS.got(\"";
    s += m_tag;
    s += '/';
    s += what;
    ztRFXAppendDecimal(s, id);
    s += "\",";
    return s;
  }

  // ---- summaries -----------------------------------------------------------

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
  // longer prefixes. An explicit stack: keys can be long.
  void FindSummaries() {
    struct Range {
      size_t lo, hi, depth;
    };
    std::vector<Range> stack;
    PushChildren(stack, 0, m_keys.Size(), 0);
    while (!stack.empty()) {
      Range r = stack.back();
      stack.pop_back();
      std::string_view prefix = m_keys.KeyView(r.lo).substr(0, r.depth);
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
    while (i < hi && m_keys.KeyByte(i, depth) == 0) ++i;
    size_t first = stack.size();
    while (i < hi) {
      unsigned char b = m_keys.KeyByte(i, depth);
      size_t j = i + 1;
      while (j < hi && m_keys.KeyByte(j, depth) == b) ++j;
      stack.push_back({i, j, depth + 1});
      i = j;
    }
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
  }

  bool WriteSummaries() {
    const size_t parts = std::min(m_threads, m_summaries.size());
    std::vector<Failure> failures(std::max<size_t>(1, parts));
    VQTRunParts(parts, [&](size_t p) {
      std::string text;
      const size_t to = VQTPartBegin(m_summaries.size(), parts, p + 1);
      for (size_t s = VQTPartBegin(m_summaries.size(), parts, p); s < to && !failures[p]; ++s)
        failures[p] = WriteSummary(m_summaries[s], text);
    });
    for (Failure& f : failures)
      if (f) {
        m_failure = f;
        return false;
      }
    return true;
  }

  Failure WriteSummary(const Summary& s, std::string& text) const {
    // The matches of the prefix are the entries whose key begins with it.
    size_t from = 0, count = m_keys.Size();
    while (count > 0) {
      size_t half = count / 2;
      if (m_keys.KeyView(from + half) < std::string_view(s.prefix)) {
        from += half + 1;
        count -= half + 1;
      } else {
        count = half;
      }
    }
    // and end where the keys that begin with it end: found the same way.
    size_t to = from;
    for (size_t left = m_keys.Size() - from; left > 0;) {
      size_t half = left / 2;
      if (StartsWith(m_keys.KeyView(to + half), s.prefix)) {
        to += half + 1;
        left -= half + 1;
      } else {
        left = half;
      }
    }

    uint64_t counts[ztRFXSearchKindCount] = {};
    uint64_t overlaps[ztRFXSearchKindCount] = {};
    std::vector<uint32_t> chosen;
    if (m_tag == 'h') {
      // Abbreviation matches are shown in name order, not in key order.
      TopList tops[ztRFXSearchKindCount];
      for (size_t i = from; i < to; ++i) {
        uint8_t kind = m_kinds[i];
        ++counts[kind];
        // A record whose name begins with the initials typed is a prefix
        // match of that query, shown as such: the page takes the
        // abbreviation matches from the others.
        if (m_lcps[i] >= s.prefix.size())
          ++overlaps[kind];
        else
          tops[kind].Offer(m_keys.Rec(i), static_cast<uint32_t>(i), m_limits.shown);
      }
      std::vector<std::pair<uint32_t, uint32_t>> all;
      for (TopList& t : tops) all.insert(all.end(), t.Items().begin(), t.Items().end());
      std::sort(all.begin(), all.end());
      for (const auto& p : all) chosen.push_back(p.second);
    } else {
      size_t taken[ztRFXSearchKindCount] = {};
      for (size_t i = from; i < to; ++i) {
        uint8_t kind = m_kinds[i];
        ++counts[kind];
        if (taken[kind] < m_limits.shown) {
          ++taken[kind];
          chosen.push_back(static_cast<uint32_t>(i));
        }
      }
    }
    text = Opening("s", s.id);
    text += "{c:";
    AppendCounts(text, counts);
    if (m_tag == 'h') {
      text += ",o:";
      AppendCounts(text, overlaps);
    }
    text += ",r:[";
    size_t bytes = 0;
    for (size_t i = 0; i < chosen.size(); ++i) bytes += (i ? 2 : 1) + m_recs.length[MasterOf(chosen[i])];
    const size_t at = text.size();
    text.resize(at + bytes);
    ztRFXSearchCursor out(&text[at], &text[at] + bytes);
    for (size_t i = 0; i < chosen.size(); ++i) {
      if (i + kZtODBPrefetchAhead < chosen.size()) m_recs.PrefetchText(MasterOf(chosen[i + kZtODBPrefetchAhead]));
      out.append(i ? ",\n" : "\n", i ? 2 : 1);
      m_recs.Write(MasterOf(chosen[i]), out);
    }
    text += "\n]});\n";
    Failure failure;
    const std::string path = SetDir() + "/s" + std::to_string(s.id) + ".js";
    if (!ztRFXSaveSearchFile(path, text)) {
      failure.what = "#Error cannot write ";
      failure.path = path;
    }
    return failure;
  }

  static void AppendCounts(std::string& text, const uint64_t (&counts)[ztRFXSearchKindCount]) {
    text += '[';
    for (int k = 0; k < ztRFXSearchKindCount; ++k) {
      if (k) text += ',';
      ztRFXAppendDecimal(text, counts[k]);
    }
    text += ']';
  }

  // ---- directories ---------------------------------------------------------

  // One directory per first byte of the keys: the blocks that hold keys
  // beginning with it (the first may begin earlier) and its summaries.
  bool WriteDirectories() {
    std::string& leads = m_leads;
    size_t nextSummary = 0;
    const size_t n = m_keys.Size();
    for (size_t i = 0; i < n;) {
      unsigned char lead = m_keys.KeyByte(i, 0);
      // The last entry of this lead: the entries are sorted.
      size_t lo = i, hi = n;
      while (hi - lo > 1) {
        size_t mid = lo + (hi - lo) / 2;
        if (m_keys.KeyByte(mid, 0) == lead)
          lo = mid;
        else
          hi = mid;
      }
      size_t j = hi;
      size_t firstBlock = BlockOf(i), lastBlock = BlockOf(j - 1);
      std::string text = Opening("d", lead);
      text += "{o:";
      ztRFXAppendDecimal(text, firstBlock);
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
        ztRFXAppendDecimal(text, s.id);
        text += ']';
      }
      text += "]});\n";
      const std::string path = SetDir() + "/d" + std::to_string(lead) + ".js";
      if (!ztRFXSaveSearchFile(path, text)) return Fail("#Error cannot write ", path);
      if (!leads.empty()) leads += ',';
      ztRFXAppendDecimal(leads, lead);
      i = j;
    }
    return true;
  }

  size_t BlockOf(size_t entry) const {
    auto it = std::upper_bound(m_blockStarts.begin(), m_blockStarts.end(), entry);
    return static_cast<size_t>(it - m_blockStarts.begin()) - 1;
  }

  bool MakeDir(const std::string& path) {
    if (VQTIsDirectory(path.c_str()) || VQTCreateDirectory(path.c_str()) >= 0) return true;
    return Fail("#Error while creating directory ", path);
  }

  const char m_tag;
  const ztRFXSearchKeys& m_keys;
  const uint32_t* const m_byName;
  const Records& m_recs;
  const std::string& m_dir;
  const ztRFXSearchLimits& m_limits;
  const size_t m_threads;

  Failure m_failure;
  std::string m_leads;
  std::vector<size_t> m_blockStarts;  // and the number of entries after the last
  std::vector<size_t> m_blockBytes;   // of the records of each block, separators included
  std::vector<std::string> m_firstKeys;
  std::vector<uint8_t> m_kinds;  // of each entry's record
  std::vector<uint8_t> m_lcps;   // h set: bytes each entry's initials share with its folded name
  std::vector<Summary> m_summaries;
};

class SearchIndexWriter {
 public:
  SearchIndexWriter(const std::string& dir, ztODBWorkspace& ws, const ztRFXSearchFlavour& flavour,
                    const ztRFXSearchLimits& limits)
      : m_dir(dir),
        m_ws(ws),
        m_flavour(flavour),
        m_limits(limits),
        m_threads(
            static_cast<size_t>(std::min(limits.threads > 0 ? limits.threads : ztRFXThreadCount(), kZtRFXMaxThreads))) {
  }

  // One set after the other, each freed before the next is made: n, whose
  // order gives every record its rank by name; h, made while n's blocks are
  // written and ordered by that rank; q. Every step runs on all threads.
  int Run() {
    m_ws.SortMembers(static_cast<int>(m_threads));
    if (!MakeDir(m_dir + "/data")) return -1;
    ztRFXSearchKeys names(false), humps(true), qualified(false);
    std::string leads[3];
    if (!ReadRecords(names)) return Stop(Failure{"#Error: the search keys exceed 4 GiB in ", m_dir + "/data/n"});
    names.Sort(m_threads);
    {
      SetWriter n('n', names, nullptr, m_recs, m_dir, m_limits, m_threads);
      if (!n.Write(&humps)) return Stop(n.GetFailure());
      leads[0] = n.Leads();
    }
    std::vector<uint32_t> byName(names.Size());
    for (size_t i = 0; i < names.Size(); ++i) byName[i] = names.Rec(i);
    names.Release();
    humps.Sort(m_threads);
    {
      SetWriter h('h', humps, byName.data(), m_recs, m_dir, m_limits, m_threads);
      if (!h.Write(nullptr)) return Stop(h.GetFailure());
      leads[1] = h.Leads();
    }
    humps.Release();
    std::vector<uint32_t>().swap(byName);
    if (!MakeQualifiedKeys(qualified))
      return Stop(Failure{"#Error: the search keys exceed 4 GiB in ", m_dir + "/data/q"});
    qualified.Sort(m_threads);
    {
      SetWriter q('q', qualified, nullptr, m_recs, m_dir, m_limits, m_threads);
      if (!q.Write(nullptr)) return Stop(q.GetFailure());
      leads[2] = q.Leads();
    }
    qualified.Release();
    return WriteConfig(leads) ? 0 : -1;
  }

 private:
  int Stop(const Failure& failure) {
    ztRFXSearchError(failure.what, failure.path);
    return -1;
  }

  // ---- records -------------------------------------------------------------

  // The record tables and the n set's keys, in one pass over the member
  // list in its parts. A framework the workspace does not list is named all
  // the same, after those it lists, in the order the records name them.
  bool ReadRecords(ztRFXSearchKeys& names) {
    std::unordered_map<const ztODBFramework*, uint32_t> fwIndex;
    if (VQTListPtrztODBFramework* fws = m_ws.GetFwList()) {
      for (int i = 1, n = fws->Size(); i <= n; ++i) {
        const ztODBFramework* fw = fws->Get(i);
        if (fw && fwIndex.emplace(fw, static_cast<uint32_t>(m_fwNames.size())).second)
          m_fwNames.push_back(fw->GetName());
      }
    }
    const VQTListPtrztODBFwMember* members = m_ws.GetListOfMember();
    static const std::vector<void*> kNone;
    m_recs.items = members ? &members->Raw().Items() : &kNone;
    const std::vector<ztODBMemberFacts>& facts = m_ws.GetMemberFacts();
    const size_t n = std::min(m_recs.items->size(), facts.size());
    m_recs.kind.assign(n, kNotListed);
    m_recs.fw.assign(n, 0);
    m_recs.text.assign(n, nullptr);
    m_recs.length.assign(n, 0);

    const size_t parts = PartsFor(n, m_threads);
    std::vector<size_t> rooms;
    for (size_t p = 0; p < parts; ++p) rooms.push_back(VQTPartBegin(n, parts, p + 1) - VQTPartBegin(n, parts, p));
    std::vector<ztRFXSearchKeys::Maker> makers = names.Open(rooms);
    std::vector<char> full(parts, 0);
    // A store per part, and one for the records formatted after the parts.
    for (size_t p = 0; p <= parts; ++p) m_recs.stores.push_back(std::make_unique<ztODBArena>());
    VQTRunParts(parts, [&](size_t p) {
      std::string key, scratch;
      const size_t to = VQTPartBegin(n, parts, p + 1);
      for (size_t k = VQTPartBegin(n, parts, p); k < to; ++k) {
        if (k + kZtODBPrefetchAhead < to && ztRFXSearchListed(facts[k + kZtODBPrefetchAhead]))
          ztODBPrefetchRecordAndTexts((*m_recs.items)[k + kZtODBPrefetchAhead]);
        if (k + kZtODBSharedTextsAhead < to && ztRFXSearchListed(facts[k + kZtODBSharedTextsAhead]))
          ztODBPrefetchSharedTexts(static_cast<const ztODBFwMember*>((*m_recs.items)[k + kZtODBSharedTextsAhead]),
                                   facts[k + kZtODBSharedTextsAhead].kind);
        if (!ztRFXSearchListed(facts[k])) continue;
        const uint32_t rec = static_cast<uint32_t>(k);
        const ztODBFwMember& m = m_recs.Member(rec);
        const ztRFXSearchKind kind = ztRFXSearchKindOf(m, facts[k], m_flavour);
        m_recs.kind[k] = kind;
        auto found = fwIndex.find(m.GetFramework());
        if (found != fwIndex.end()) {
          m_recs.fw[k] = found->second;
          m_recs.Format(rec, *m_recs.stores[p], scratch);
        } else {
          m_recs.fw[k] = kFrameworkLater;
        }
        key.clear();
        ztRFXAppendNameKey(ztRFXSearchShownName(m, kind), key);
        if (!full[p] && !makers[p].Add(key, rec)) full[p] = 1;
      }
    });
    std::string scratch;
    for (size_t k = 0; k < n; ++k) {
      if (m_recs.kind[k] == kNotListed || m_recs.fw[k] != kFrameworkLater) continue;
      const ztODBFwMember& m = m_recs.Member(static_cast<uint32_t>(k));
      const ztODBFramework* fw = m.GetFramework();
      auto found = fwIndex.emplace(fw, static_cast<uint32_t>(m_fwNames.size()));
      if (found.second) m_fwNames.push_back(fw->GetName());
      m_recs.fw[k] = found.first->second;
      m_recs.Format(static_cast<uint32_t>(k), *m_recs.stores[parts], scratch);
    }
    for (char f : full)
      if (f) return false;
    return names.Close(makers);
  }

  // The q set's keys: container "::" name, folded, of every record with a
  // container.
  bool MakeQualifiedKeys(ztRFXSearchKeys& qualified) {
    const size_t n = m_recs.kind.size();
    const size_t parts = PartsFor(n, m_threads);
    std::vector<size_t> rooms;
    for (size_t p = 0; p < parts; ++p) rooms.push_back(VQTPartBegin(n, parts, p + 1) - VQTPartBegin(n, parts, p));
    std::vector<ztRFXSearchKeys::Maker> makers = qualified.Open(rooms);
    std::vector<char> full(parts, 0);
    VQTRunParts(parts, [&](size_t p) {
      std::string key;
      const size_t to = VQTPartBegin(n, parts, p + 1);
      for (size_t k = VQTPartBegin(n, parts, p); k < to; ++k) {
        if (k + kZtODBPrefetchAhead < to && m_recs.kind[k + kZtODBPrefetchAhead] != kNotListed)
          m_recs.PrefetchRecord(static_cast<uint32_t>(k + kZtODBPrefetchAhead));
        if (k + kZtODBSharedTextsAhead < to)
          m_recs.PrefetchContainer(static_cast<uint32_t>(k + kZtODBSharedTextsAhead));
        if (m_recs.kind[k] == kNotListed) continue;
        const uint32_t rec = static_cast<uint32_t>(k);
        const ztODBFwMember& m = m_recs.Member(rec);
        std::string_view container = ztRFXSearchContainerOf(m, m_recs.Kind(rec));
        if (container.empty()) continue;
        key.clear();
        ztRFXAppendNameKey(container, key);
        key += "::";
        ztRFXAppendNameKey(ztRFXSearchShownName(m, m_recs.Kind(rec)), key);
        if (!full[p] && !makers[p].Add(key, rec)) full[p] = 1;
      }
    });
    for (char f : full)
      if (f) return false;
    return qualified.Close(makers);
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
    uint64_t records = 0;
    for (uint8_t kind : m_recs.kind)
      if (kind != kNotListed) {
        ++counts[kind];
        ++records;
      }
    for (int k = 0; k < ztRFXSearchKindCount; ++k) {
      if (k) text += ',';
      ztRFXAppendDecimal(text, counts[k]);
    }
    text += "],\nshown:";
    ztRFXAppendDecimal(text, m_limits.shown);
    text += ",\nrecords:";
    ztRFXAppendDecimal(text, records);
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
    return ztRFXWriteSearchFile(m_dir + "/index.js", text);
  }

  bool MakeDir(const std::string& path) {
    if (VQTIsDirectory(path.c_str()) || VQTCreateDirectory(path.c_str()) >= 0) return true;
    ztRFXSearchError("#Error while creating directory ", path);
    return false;
  }

  const std::string m_dir;
  ztODBWorkspace& m_ws;
  const ztRFXSearchFlavour& m_flavour;
  const ztRFXSearchLimits m_limits;
  const size_t m_threads;

  Records m_recs;
  std::vector<std::string_view> m_fwNames;
};

}  // namespace

int ztRFXWriteSearchIndex(const std::string& searchDir, ztODBWorkspace& ws, const ztRFXSearchFlavour& flavour,
                          const ztRFXSearchLimits& limits) {
  SearchIndexWriter writer(searchDir, ws, flavour, limits);
  return writer.Run();
}
