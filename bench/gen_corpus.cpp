// gen_corpus: writes a documentation directory whose _xml/fwIdx holds one
// object-index file per framework, N member elements in all, the same bytes
// for the same N and seed. Only the object-index files are written; the
// benchmark does not need reference pages.
//
//   gen_corpus [--flat] OUTDIR N [SEED]
//
// The mix imitates a large API reference: frameworks of uneven size built in
// layers (later frameworks derive from classes of earlier ones), class
// hierarchies mostly 1 to 6 deep, interfaces, exceptions, notifications and
// collections, a dozen methods per class with overloads and properties, data
// members, nested and global enums, typedefs, structs, macros and global
// functions. About 3% of the members are deprecated over a handful of release
// tags and about 2% are doublons (a name documented more than once).
//
// --flat writes the other shape large references come in: members are not
// nested in their class element but follow it as top-level elements, about
// half of them methods with long argument lists, and class hierarchies run
// deep (mostly 4 to 12 levels).

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "corpus_words.h"

namespace {

// splitmix64: small, fast and the same on every platform (the standard
// distributions are not, so they are not used).
class Random {
 public:
  explicit Random(uint64_t seed) : m_state(seed) {}
  uint64_t Next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 <= result < bound (bound > 0).
  uint32_t Below(uint32_t bound) { return static_cast<uint32_t>(Next() % bound); }
  // True with a probability of perMille / 1000.
  bool Chance(uint32_t perMille) { return Below(1000) < perMille; }
  template <size_t N>
  const char* Pick(const char* const (&words)[N]) {
    return words[Below(N)];
  }

 private:
  uint64_t m_state;
};

// Appends text with the five XML special characters escaped.
void AppendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
}

void AppendAttribute(std::string& out, const char* name, const std::string& value) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendEscaped(out, value);
  out += '"';
}

enum class ClassKind { Plain, Interface, Exception, Notification, Collection };

// One class of the corpus, kept so that later classes can derive from it.
struct ClassInfo {
  std::string name;
  int depth;  // 0 for a root class
};

// Pools of possible parents by family and depth: interfaces derive from
// interfaces, exceptions from exceptions, everything else from classes.
constexpr int kFamilies = 3;
constexpr int kMaxDepth = 14;

class CorpusWriter {
 public:
  CorpusWriter(uint64_t seed, uint64_t members, bool flat) : m_random(seed), m_total(members), m_flat(flat) {}

  int Write(const std::string& outDir);
  uint64_t BytesWritten() const { return m_bytes; }
  uint64_t MembersWritten() const { return m_membersWritten; }
  size_t FrameworkCount() const { return m_frameworkCount; }

 private:
  std::string FrameworkName(size_t index, std::string& prefix);
  void WriteFramework(const std::string& fwName, const std::string& prefix, uint64_t memberCount);
  void OpenMember(const char* element, const std::string& name);
  void CloseMember();
  void CommonTail(const std::string& page, bool doublon, const std::string& doublonPage);
  std::string Abstract();
  std::string ArgList();
  std::string CamelWords(int minWords, int maxWords);
  std::string UniqueTopName(const std::string& base);
  std::string TopLevelName(const std::string& fresh, bool& doublon);
  std::string ChooseFather(int family, int& depth);
  void WriteClassUnit();
  void WriteGlobalMember();

  Random m_random;
  uint64_t m_total;
  bool m_flat;
  uint64_t m_membersLeft = 0;  // members still to write in the current framework
  uint64_t m_membersWritten = 0;
  uint64_t m_bytes = 0;
  uint32_t m_nextId = 1000;
  size_t m_frameworkCount = 0;
  std::string m_out;          // the file being built
  std::string m_prefix;       // class name prefix of the current framework
  std::string m_globalsPage;  // page of the current group of global items
  int m_globalsOnPage = 0;
  std::unordered_set<std::string> m_topNames;  // names of classes and global items so far
  std::vector<std::string> m_doubledNames;     // names meant to be documented twice
  std::vector<ClassInfo> m_pools[kFamilies][kMaxDepth + 1];
};

std::string CorpusWriter::CamelWords(int minWords, int maxWords) {
  int count = minWords + static_cast<int>(m_random.Below(maxWords - minWords + 1));
  std::string s;
  for (int i = 0; i < count; ++i) s += m_random.Pick(kNouns);
  return s;
}

// A framework name and the prefix of its class names: "ZtCurveModeler" and
// "CurM", say. A number keeps the names of large corpora distinct.
std::string CorpusWriter::FrameworkName(size_t index, std::string& prefix) {
  std::string domain = m_random.Pick(kDomains);
  std::string suffix = m_random.Pick(kFwSuffixes);
  std::string name = "Zt" + domain + suffix + std::to_string(index);
  prefix = domain.substr(0, 3) + suffix.substr(0, 1);
  return name;
}

// A name not used yet by a class or global item: homonyms come only from
// the doublon pool, so their number is controlled.
std::string CorpusWriter::UniqueTopName(const std::string& base) {
  std::string name = base;
  for (int n = 2; !m_topNames.insert(name).second; ++n) name = base + std::to_string(n);
  return name;
}

// About 2% of the top-level items are doublons: half of them reuse a name
// already marked as doubled, the other half start a new doubled name.
std::string CorpusWriter::TopLevelName(const std::string& fresh, bool& doublon) {
  doublon = m_random.Chance(20);
  if (doublon && !m_doubledNames.empty() && m_random.Chance(500))
    return m_doubledNames[m_random.Below(static_cast<uint32_t>(m_doubledNames.size()))];
  std::string name = UniqueTopName(fresh);
  if (doublon) m_doubledNames.push_back(name);
  return name;
}

std::string CorpusWriter::Abstract() {
  // 30 to 120 bytes of words, short ones commoner, sometimes with an entity
  // reference.
  size_t target = 30 + m_random.Below(91) * m_random.Below(91) / 90;
  std::string s = m_random.Pick(kAbstractVerbs);
  while (s.size() < target) {
    s += ' ';
    s += m_random.Pick(kAbstractWords);
  }
  if (s.size() > 117) s.resize(117);  // room for the " & " and the full stop
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t blank = s.find(' ', s.size() / 2);
  if (blank != std::string::npos && m_random.Chance(50)) s.replace(blank, 1, " & ");
  s += '.';
  return s;
}

std::string CorpusWriter::ArgList() {
  int count = m_flat ? 3 + static_cast<int>(m_random.Below(6)) : static_cast<int>(m_random.Below(3));
  std::string s = "(";
  for (int i = 0; i < count; ++i) {
    if (i) s += ", ";
    s += m_random.Pick(kArgTypes);
    s += ' ';
    s += m_random.Pick(kArgPrefixes);
    s += m_random.Pick(kNouns);
  }
  s += ')';
  if (m_random.Chance(300)) s += " const";
  return s;
}

void CorpusWriter::OpenMember(const char* element, const std::string& name) {
  m_out += '<';
  m_out += element;
  AppendAttribute(m_out, "name", name);
  --m_membersLeft;
  ++m_membersWritten;
}

void CorpusWriter::CloseMember() { m_out += "/>\n"; }

// The attributes every member kind ends with; the caller decides whether the
// item is a doublon.
void CorpusWriter::CommonTail(const std::string& page, bool doublon, const std::string& doublonPage) {
  AppendAttribute(m_out, "id", std::to_string(m_nextId++));
  AppendAttribute(m_out, "htmlFileName", page);
  if (doublon) AppendAttribute(m_out, "doublonFileName", doublonPage);
  AppendAttribute(m_out, "abstract", Abstract());
  if (m_random.Chance(30)) {
    // A few tags outside the V4..V6 families end up in the "unknown" section.
    AppendAttribute(m_out, "deprecated", m_random.Chance(950) ? m_random.Pick(kReleaseTags) : "obsolete");
  }
}

// Picks a parent for a class of the given family: mostly one level below a
// class at a depth drawn from a decreasing distribution, sometimes a root,
// rarely a name nobody documents.
std::string CorpusWriter::ChooseFather(int family, int& depth) {
  static const int kDepthPerMille[kMaxDepth + 1] = {150, 280, 220, 150, 90, 50, 25, 15, 8, 5, 3, 2, 1, 1, 0};
  static const int kDeepPerMille[kMaxDepth + 1] = {20, 30, 50, 80, 100, 110, 110, 100, 90, 80, 70, 60, 50, 50, 0};
  const int* perMille = m_flat ? kDeepPerMille : kDepthPerMille;
  if (m_random.Chance(15)) {
    depth = 0;
    return m_random.Pick(kExternalBases);
  }
  uint32_t draw = m_random.Below(1000);
  int wanted = 0;
  for (uint32_t sum = 0; wanted < kMaxDepth; ++wanted) {
    sum += perMille[wanted];
    if (draw < sum) break;
  }
  while (wanted > 0 && m_pools[family][wanted - 1].empty()) --wanted;
  depth = wanted;
  if (wanted == 0) return std::string();
  const std::vector<ClassInfo>& pool = m_pools[family][wanted - 1];
  // Recent classes are likelier parents: frameworks derive from their own
  // classes and from the layers just below them.
  uint32_t size = static_cast<uint32_t>(pool.size());
  uint32_t index = m_random.Chance(700) && size > 64 ? size - 1 - m_random.Below(64) : m_random.Below(size);
  return pool[index].name;
}

void CorpusWriter::WriteClassUnit() {
  uint32_t draw = m_random.Below(1000);
  ClassKind kind = draw < 300   ? ClassKind::Interface
                   : draw < 330 ? ClassKind::Exception
                   : draw < 360 ? ClassKind::Notification
                   : draw < 380 ? ClassKind::Collection
                                : ClassKind::Plain;
  int family = kind == ClassKind::Interface ? 1 : kind == ClassKind::Exception ? 2 : 0;

  std::string fresh = m_prefix + (kind == ClassKind::Interface ? "I" : "") + CamelWords(1, 3);
  if (kind == ClassKind::Exception) fresh += "Error";
  if (kind == ClassKind::Notification) fresh += "Notification";
  if (kind == ClassKind::Collection) fresh += "List";
  bool doublon = false;
  std::string name = TopLevelName(fresh, doublon);
  int depth = 0;
  std::string father = ChooseFather(family, depth);
  std::string page = name;
  const char* typeWord = kind == ClassKind::Interface ? "interface" : "class";

  OpenMember("class", name);
  if (!father.empty()) AppendAttribute(m_out, "fatherClass", father);
  static const char* const kCharacteristic[] = {nullptr, "interface", "exception", "notification", "collection"};
  if (const char* ch = kCharacteristic[static_cast<int>(kind)]) AppendAttribute(m_out, "NQCharacteristic", ch);
  CommonTail(page, doublon, name + "_doublon");
  // Flat: the members follow the class element instead of nesting in it.
  const char* indent = m_flat ? "" : "  ";
  m_out += m_flat ? "/>\n" : ">\n";
  if (depth <= kMaxDepth) m_pools[family][depth].push_back(ClassInfo{name, depth});

  // Methods: about a dozen names, a quarter of them overloaded.
  uint32_t methods = 2 + m_random.Below(8) + m_random.Below(8) + (m_random.Chance(100) ? m_random.Below(60) : 0);
  for (uint32_t i = 0; i < methods && m_membersLeft > 0; ++i) {
    std::string method = std::string(m_random.Pick(kVerbs)) + CamelWords(0, 2);
    uint32_t overloads = m_random.Chance(150) ? 2 + m_random.Below(3) : 1;
    for (uint32_t k = 0; k < overloads && m_membersLeft > 0; ++k) {
      bool memberDoublon = m_random.Chance(20);
      m_out += indent;
      OpenMember("method", method);
      CommonTail(page, memberDoublon, page + "_" + method + "_doublon");
      AppendAttribute(m_out, "argList", ArgList());
      AppendAttribute(m_out, "containerName", name);
      AppendAttribute(m_out, "containerType", typeWord);
      CloseMember();
    }
  }
  // Properties, mostly on interfaces.
  uint32_t properties = kind == ClassKind::Interface ? m_random.Below(5) : (m_random.Chance(100) ? 1 : 0);
  for (uint32_t i = 0; i < properties && m_membersLeft > 0; ++i) {
    m_out += indent;
    OpenMember("method", CamelWords(1, 2));
    AppendAttribute(m_out, "isProperty", "1");
    CommonTail(page, false, std::string());
    AppendAttribute(m_out, "containerName", name);
    AppendAttribute(m_out, "containerType", typeWord);
    CloseMember();
  }
  // Data members, on classes only.
  uint32_t data = kind == ClassKind::Interface ? 0 : m_random.Below(4);
  for (uint32_t i = 0; i < data && m_membersLeft > 0; ++i) {
    std::string member = std::string("_") + m_random.Pick(kArgPrefixes) + CamelWords(1, 2);
    bool memberDoublon = m_random.Chance(20);
    m_out += indent;
    OpenMember("data", member);
    AppendAttribute(m_out, "container", name);
    CommonTail(page, memberDoublon, page + "_" + member + "_doublon");
    AppendAttribute(m_out, "containerType", typeWord);
    CloseMember();
  }
  // A nested enum now and then.
  if (m_random.Chance(100) && m_membersLeft > 0) {
    m_out += indent;
    OpenMember("enum", std::string(CamelWords(1, 2)) + "Mode");
    CommonTail(page, false, std::string());
    AppendAttribute(m_out, "containerName", name);
    AppendAttribute(m_out, "containerType", typeWord);
    CloseMember();
  }
  if (!m_flat) m_out += "</class>\n";
}

void CorpusWriter::WriteGlobalMember() {
  if (m_globalsOnPage == 0 || m_globalsOnPage >= 12) {
    m_globalsPage = m_prefix + CamelWords(1, 2) + "Defs";
    m_globalsOnPage = 0;
  }
  ++m_globalsOnPage;
  uint32_t draw = m_random.Below(1000);
  bool doublon = false;
  if (draw < 300) {
    std::string name = TopLevelName(m_prefix + m_random.Pick(kVerbs) + CamelWords(1, 2), doublon);
    OpenMember("function", name);
    CommonTail(m_globalsPage, doublon, name + "_doublon");
    AppendAttribute(m_out, "argList", ArgList());
  } else if (draw < 550) {
    std::string fresh = "ZT_";
    for (char c : m_prefix + CamelWords(1, 2)) fresh += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    std::string name = TopLevelName(fresh, doublon);
    OpenMember("define", name);
    CommonTail(m_globalsPage, doublon, name + "_doublon");
  } else if (draw < 700) {
    std::string name = TopLevelName(m_prefix + CamelWords(1, 2) + "Type", doublon);
    OpenMember("enum", name);
    CommonTail(m_globalsPage, doublon, name + "_doublon");
  } else if (draw < 850) {
    std::string name = TopLevelName(m_prefix + CamelWords(1, 2) + "Ptr", doublon);
    OpenMember("typedef", name);
    CommonTail(m_globalsPage, doublon, name + "_doublon");
  } else {
    std::string name = TopLevelName(m_prefix + CamelWords(1, 2) + "Info", doublon);
    OpenMember("struct", name);
    CommonTail(m_globalsPage, doublon, name + "_doublon");
  }
  CloseMember();
}

void CorpusWriter::WriteFramework(const std::string& fwName, const std::string& prefix, uint64_t memberCount) {
  m_out.clear();
  m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fwIdx>\n<fw";
  AppendAttribute(m_out, "name", fwName);
  AppendAttribute(m_out, "htmlProductID", "ZT Reference");
  AppendAttribute(m_out, "depth", "2");
  m_out += "/>\n";
  m_prefix = prefix;
  m_globalsOnPage = 0;
  m_membersLeft = memberCount;
  while (m_membersLeft > 0) {
    // Flat: fewer classes, so that about half of the members are methods.
    if (m_random.Chance(m_flat ? 90 : 220))
      WriteClassUnit();
    else
      WriteGlobalMember();
  }
  m_out += "</fwIdx>\n";
}

bool MakeDir(const std::string& path) { return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST; }

int CorpusWriter::Write(const std::string& outDir) {
  std::string dir = outDir + "/_xml";
  if (!MakeDir(outDir) || !MakeDir(dir) || !MakeDir(dir + "/fwIdx")) {
    std::fprintf(stderr, "gen_corpus: cannot create %s/fwIdx: %s\n", dir.c_str(), std::strerror(errno));
    return 1;
  }
  dir += "/fwIdx/";

  // About one framework per 4000 members, of uneven sizes (weights 1 to 8).
  uint64_t total = m_total;
  size_t frameworks = static_cast<size_t>(total / 4000);
  if (frameworks < 4) frameworks = 4;
  if (frameworks > 1000) frameworks = 1000;
  std::vector<uint64_t> weights(frameworks);
  uint64_t weightSum = 0;
  for (uint64_t& w : weights) weightSum += (w = 1 + m_random.Below(8));

  uint64_t assigned = 0;
  for (size_t i = 0; i < frameworks; ++i) {
    uint64_t count = i + 1 == frameworks ? total - assigned : total * weights[i] / weightSum;
    assigned += count;
    std::string prefix;
    std::string fwName = FrameworkName(i, prefix);
    WriteFramework(fwName, prefix, count);
    std::string path = dir + fwName + ".xml";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(m_out.data(), 1, m_out.size(), file) != m_out.size() || std::fclose(file) != 0) {
      std::fprintf(stderr, "gen_corpus: cannot write %s\n", path.c_str());
      return 1;
    }
    m_bytes += m_out.size();
    ++m_frameworkCount;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool flat = argc > 1 && std::strcmp(argv[1], "--flat") == 0;
  if (flat) {
    --argc;
    ++argv;
  }
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: gen_corpus [--flat] OUTDIR MEMBERS [SEED]\n");
    return 2;
  }
  char* end = nullptr;
  unsigned long long members = std::strtoull(argv[2], &end, 10);
  unsigned long long seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1;
  if (*end != '\0' || members == 0) {
    std::fprintf(stderr, "gen_corpus: MEMBERS must be a positive number\n");
    return 2;
  }
  CorpusWriter writer(seed, members, flat);
  if (writer.Write(argv[1]) != 0) return 1;
  std::printf("members %llu frameworks %zu bytes %llu\n", static_cast<unsigned long long>(writer.MembersWritten()),
              writer.FrameworkCount(), static_cast<unsigned long long>(writer.BytesWritten()));
  return 0;
}
