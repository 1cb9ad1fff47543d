// Every text attribute of every element at hostile lengths, through a whole
// run of either command: 253 to 256 bytes (around the 255-byte fields), 300,
// 1 KiB, 64 KiB, 1 MiB and 16 MiB, each made of plain letters and of
// characters that get escaped (& < > ' " written as references, a
// backslash, and the two bytes of an e-acute). The run ends with 0 and its
// progress lines only, writes every page of its flavour and nothing outside
// _index, and the pages follow the length rules:
//   - names, page file names and framework names of 255 bytes or more are
//     not stored and appear nowhere; shorter ones appear;
//   - texts without a field limit (abstracts, argument lists, release tags,
//     footer, product identifier) appear whole;
//   - a doublon file name is listed in jslink.js exactly when it escapes
//     within 255 bytes, as transcode escapes it;
//   - every string of jslink.js and jsTree.js is a well-formed JavaScript
//     string literal.
//
// One document per length and kind of text: one element per attribute, in
// which that attribute is long and every other short, so that each long
// value meets the pages on its own. At 16 MiB only a few attributes are long
// (see Chosen), to keep the run within memory and time.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "doc_tree_snapshot.h"
#include "driver_test_support.h"
#include "linkscript/editJS.h"
#include "odb/ztODBContext.h"
#include "test_support.h"

namespace {

using drivertest::Flavour;

struct Attribute {
  const char* element;
  const char* name;
};

// Every attribute the record builder reads, by element ("fw" first).
const Attribute kAttributes[] = {
    {"fw", "name"},
    {"fw", "footer"},
    {"fw", "inNQ"},
    {"fw", "maskFw"},
    {"fw", "depth"},
    {"fw", "htmlProductID"},
    {"class", "name"},
    {"class", "fatherClass"},
    {"class", "NQCharacteristic"},
    {"class", "id"},
    {"class", "htmlFileName"},
    {"class", "doublonFileName"},
    {"class", "abstract"},
    {"class", "deprecated"},
    {"method", "name"},
    {"method", "id"},
    {"method", "isProperty"},
    {"method", "htmlFileName"},
    {"method", "doublonFileName"},
    {"method", "argList"},
    {"method", "abstract"},
    {"method", "deprecated"},
    {"method", "containerName"},
    {"method", "containerType"},
    {"function", "name"},
    {"function", "id"},
    {"function", "htmlFileName"},
    {"function", "doublonFileName"},
    {"function", "argList"},
    {"function", "abstract"},
    {"function", "deprecated"},
    {"data", "name"},
    {"data", "container"},
    {"data", "id"},
    {"data", "htmlFileName"},
    {"data", "doublonFileName"},
    {"data", "containerType"},
    {"data", "abstract"},
    {"data", "deprecated"},
    {"define", "name"},
    {"define", "id"},
    {"define", "htmlFileName"},
    {"define", "doublonFileName"},
    {"define", "abstract"},
    {"define", "deprecated"},
    {"enum", "name"},
    {"enum", "id"},
    {"enum", "htmlFileName"},
    {"enum", "doublonFileName"},
    {"enum", "abstract"},
    {"enum", "deprecated"},
    {"enum", "containerName"},
    {"enum", "containerType"},
    {"struct", "name"},
    {"struct", "id"},
    {"struct", "htmlFileName"},
    {"struct", "doublonFileName"},
    {"struct", "abstract"},
    {"struct", "deprecated"},
    {"typedef", "name"},
    {"typedef", "id"},
    {"typedef", "htmlFileName"},
    {"typedef", "doublonFileName"},
    {"typedef", "abstract"},
    {"typedef", "deprecated"},
};

// The value of an attribute: as written in the XML and as the parser
// delivers it (`length` bytes).
struct Value {
  std::string xml;
  std::string text;
};

// `prefix` (plain ASCII, kept whole) followed by filler up to `length` bytes
// of text: letters, or the escaped characters in turn.
Value MakeValue(const std::string& prefix, size_t length, bool escaped) {
  Value v{prefix, prefix};
  static const struct {
    const char* xml;
    const char* text;
  } kEscaped[] = {{"&amp;", "&"},   {"&lt;", "<"}, {"&gt;", ">"},           {"&apos;", "'"},
                  {"&quot;", "\""}, {"\\", "\\"},  {"\xC3\xA9", "\xC3\xA9"}};
  v.xml.reserve(length * 3);
  v.text.reserve(length);
  size_t k = 0;
  while (v.text.size() < length) {
    const auto& e = kEscaped[k++ % 7];
    if (!escaped || v.text.size() + strlen(e.text) > length) {
      v.xml += 'x';
      v.text += 'x';
    } else {
      v.xml += e.xml;
      v.text += e.text;
    }
  }
  return v;
}

// Short values of the attributes that are not long: each element has its
// own name and page, a number where one is read, a release tag.
std::string ShortValue(const Attribute& a, int instance) {
  const std::string n = std::string(a.name);
  const std::string tag = std::string(a.element) + std::to_string(instance);
  if (n == "name") return (std::string(a.element) == "fw" ? "Fw" : "N") + tag;
  if (n == "htmlFileName") return "S" + tag;
  if (n == "doublonFileName") return "";  // absent
  if (n == "id" || n == "inNQ" || n == "depth") return "1";
  if (n == "maskFw" || n == "isProperty") return "0";
  if (n == "deprecated") return "V5R" + std::to_string(instance);
  if (n == "containerName" || n == "container") return "Box";
  if (n == "containerType") return "class";
  if (n == "NQCharacteristic") return "interface";
  if (n == "fatherClass") return "Base";
  return "";  // abstract, argList, footer, product: absent
}

struct LongText {
  Attribute attribute;
  int instance;
  std::string text;
  std::string key;  // the element's name as stored (its jslink.js key source)
};

struct Document {
  std::string xml;
  std::vector<LongText> longTexts;
};

// One element per attribute in `chosen`, that attribute long. A class Base
// and a class Box stand first for fathers and containers.
Document MakeDocument(const std::vector<Attribute>& chosen, size_t length, bool escaped) {
  Document doc;
  doc.xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n<fw name=\"F\"/>\n"
      "<class name=\"Base\" htmlFileName=\"Base\"/>\n<class name=\"Box\" htmlFileName=\"Box\"/>\n";
  int instance = 0;
  for (const Attribute& a : chosen) {
    ++instance;
    const std::string element = a.element;
    const bool isFw = element == "fw";
    Value v = MakeValue("L" + element + "_" + a.name + "_", length, escaped);
    doc.xml += "<" + element;
    std::string key;
    for (const Attribute& other : kAttributes) {
      if (element != other.element) continue;
      const bool isLong = std::strcmp(other.name, a.name) == 0;
      const std::string value = isLong ? v.xml : ShortValue(other, instance);
      if (!isLong && value.empty()) continue;
      doc.xml += std::string(" ") + other.name + "=\"" + value + "\"";
      if (std::strcmp(other.name, "name") == 0) key = isLong ? v.text : value;
    }
    doc.xml += "/>\n";
    // A framework's members show its name; the settings need nothing more.
    if (isFw) doc.xml += "<class name=\"InFw" + std::to_string(instance) + "\" htmlFileName=\"InFw\"/>\n";
    doc.longTexts.push_back({a, instance, std::move(v.text), key});
    if (isFw) doc.xml += "<fw name=\"F\"/>\n";  // later members belong to F again
  }
  doc.xml += "</r>\n";
  return doc;
}

struct LengthCase {
  const char* name;
  size_t length;
  bool escaped;
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

const LengthCase kLengths[] = {
    {"L253", 253, false},      {"L253Escaped", 253, true},      {"L254", 254, false},    {"L254Escaped", 254, true},
    {"L255", 255, false},      {"L255Escaped", 255, true},      {"L256", 256, false},    {"L256Escaped", 256, true},
    {"L300", 300, false},      {"L300Escaped", 300, true},      {"L1K", 1 << 10, false}, {"L1KEscaped", 1 << 10, true},
    {"L64K", 64 << 10, false}, {"L64KEscaped", 64 << 10, true}, {"L1M", 1 << 20, false}, {"L1MEscaped", 1 << 20, true},
    {"L16M", 16 << 20, false}, {"L16MEscaped", 16 << 20, true},
};

// The attributes made long at this length: every one below 16 MiB. At
// 16 MiB (a document of every attribute would take gigabytes) one attribute
// of each kind of text the pages store without a field limit, and a name
// and page file name; fewer with escaped characters, whose XML is three
// times as long.
std::vector<Attribute> Chosen(size_t length, bool escaped) {
  if (length < (16u << 20)) return std::vector<Attribute>(std::begin(kAttributes), std::end(kAttributes));
  if (escaped) return {{"function", "doublonFileName"}, {"data", "abstract"}, {"struct", "name"}};
  return {{"function", "doublonFileName"}, {"class", "abstract"}, {"method", "argList"}, {"class", "name"},
          {"typedef", "htmlFileName"},     {"fw", "footer"}};
}

// What transcode gives for a page file name with its NUL, or false when it
// cuts the name (the entry is then left out of jslink.js).
bool Transcoded(const std::string& name, std::string& out) {
  if (name.size() >= 255) return false;
  int capacity = static_cast<int>(name.size()) + 1;
  char* buffer = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
  const bool listed = editJS::transcode(name.c_str(), capacity, buffer, capacity) == 0;
  if (listed) out = buffer;
  free(buffer);
  return listed;
}

std::string JsString(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '"')
      out += "\\\"";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::string Key(const std::string& name) {
  std::string key;
  for (size_t i = 0; i < name.size() && i < 255; ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c >= 0x20 && c <= 0x7E && c != '"' && c != '\\') key += static_cast<char>(c);
  }
  return key;
}

// Every double-quoted string of a generated script is closed on its line and
// holds only the escapes \\ \" \n \r.
void ExpectWellFormedStrings(const std::string& script, const char* file) {
  bool inString = false;
  for (size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (!inString) {
      if (c == '"') inString = true;
      continue;
    }
    if (c == '"') {
      inString = false;
    } else if (c == '\n' || c == '\r') {
      ADD_FAILURE() << file << ": line break inside a string at byte " << i;
      return;
    } else if (c == '\\') {
      if (i + 1 >= script.size() || !strchr("\\\"nr", script[i + 1])) {
        ADD_FAILURE() << file << ": stray backslash at byte " << i;
        return;
      }
      ++i;
    }
  }
  EXPECT_FALSE(inString) << file << ": string not closed";
}

bool Bounded(const Attribute& a) {
  return std::strcmp(a.name, "name") == 0 || std::strcmp(a.name, "htmlFileName") == 0;
}

class HostileLengthTest : public ::testing::TestWithParam<std::tuple<LengthCase, Flavour>> {};

TEST_P(HostileLengthTest, EveryAttributeAtTheLengthFollowsTheLengthRules) {
  const LengthCase& lc = std::get<0>(GetParam());
  const Flavour& flavour = std::get<1>(GetParam());
  const bool idl = std::string(flavour.name) == "Idl";
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  const std::string doc = dir.path();
  ztest::MakeDirs(doc + "/_xml/fwIdx");
  Document document = MakeDocument(Chosen(lc.length, lc.escaped), lc.length, lc.escaped);
  ztest::WriteFile(doc + "/_xml/fwIdx/f.xml", document.xml);
  document.xml = std::string();  // the run needs its memory more
  const auto before = drivertest::SnapshotOutsideIndex(doc);

  std::string command = flavour.command, argument = doc;
  char* argv[] = {command.data(), argument.data(), nullptr};
  ztest::Captured got = ztest::Capture([&] { return flavour.entry(2, argv); });
  ASSERT_EQ(got.result, 0) << got.err;
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(got.out.find("Error"), std::string::npos);
  EXPECT_TRUE(drivertest::SnapshotOutsideIndex(doc) == before) << "something outside _index changed";

  const auto pages = drivertest::ListDirectory(doc + "/_index");
  ASSERT_EQ(pages.size(), idl ? std::size(drivertest::kIdlPages) : std::size(drivertest::kCppPages));
  auto page = [&](const std::string& name) -> const std::string& {
    static const std::string none;
    auto it = pages.find(name);
    EXPECT_NE(it, pages.end()) << name;
    return it == pages.end() ? none : it->second;  // "file " and the bytes
  };
  auto anywhere = [&](const std::string& text) {
    for (const auto& [name, what] : pages)
      if (what.find(text) != std::string::npos) return true;
    return false;
  };
  const std::string& link = page("jslink.js");
  ExpectWellFormedStrings(link.substr(5), "jslink.js");
  ExpectWellFormedStrings(page("jsTree.js").substr(5), "jsTree.js");
  const std::string& main = page("main.htm");
  const std::string& deprecated = page(idl ? "PYQDeprecatedIdx.htm" : "Deprecated.htm");
  const std::string& master = page(idl ? "PYQMasterIdx.htm" : "MasterIdx.htm");

  size_t listedDoublons = 0;
  for (const LongText& t : document.longTexts) {
    const std::string what = std::string(t.attribute.element) + " " + t.attribute.name;
    SCOPED_TRACE(what);
    const std::string attribute = t.attribute.name;
    if (Bounded(t.attribute)) {
      // Framework names appear on the entry page, the others in the pages
      // of their members, when they are stored.
      if (lc.length <= 254)
        EXPECT_TRUE(anywhere(t.text)) << "a stored text appears";
      else
        EXPECT_FALSE(anywhere(t.text)) << "a text of 255 bytes or more is not stored";
      EXPECT_EQ(got.out.find(t.text), std::string::npos);
    } else if (attribute == "abstract") {
      EXPECT_NE(master.find(t.text), std::string::npos) << "abstracts are listed in the master index";
    } else if (attribute == "footer") {
      EXPECT_NE(main.find(t.text), std::string::npos);
    } else if (attribute == "htmlProductID") {
      EXPECT_NE(main.find(t.text), std::string::npos);
    } else if (attribute == "argList" && !idl) {
      EXPECT_NE(master.find(t.text), std::string::npos);
    } else if (attribute == "doublonFileName") {
      const std::string element = t.attribute.element;
      const bool inTable = element != "data" && element != "method";
      std::string escapedName;
      const bool listed = inTable && Transcoded(t.text, escapedName);
      const std::string entry = "objetIdx[\"" + Key(t.key) + "\"]=\"../F/" + JsString(escapedName) + ".htm\";\n";
      if (listed) {
        ++listedDoublons;
        EXPECT_NE(link.find(entry), std::string::npos) << entry;
      }
      EXPECT_EQ(link.find("../F/" + JsString(t.text.substr(0, 40))), std::string::npos) << "not written unescaped";
    } else if (attribute == "deprecated") {
      // Not a release tag (it starts with "L"): listed under "unknown", its
      // text nowhere.
      EXPECT_FALSE(anywhere(t.text));
      EXPECT_NE(deprecated.find("unknown"), std::string::npos);
    }
  }
  // Without doublons each listed element has its own entry; a listed doublon
  // stands in for its element's entry.
  size_t entries = 0;
  for (size_t at = link.find("objetIdx[\""); at != std::string::npos; at = link.find("objetIdx[\"", at + 1)) ++entries;
  EXPECT_GE(entries, listedDoublons);
}

INSTANTIATE_TEST_SUITE_P(BothFlavours, HostileLengthTest,
                         ::testing::Combine(::testing::ValuesIn(kLengths),
                                            ::testing::Values(drivertest::kCpp, drivertest::kIdl)),
                         [](const ::testing::TestParamInfo<std::tuple<LengthCase, Flavour>>& p) {
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

}  // namespace
