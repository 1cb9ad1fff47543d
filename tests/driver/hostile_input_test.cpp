// Hostile and broken object-index files through a whole run of either
// command: each run ends with its result and message, reads nothing but its
// own object-index files, and changes nothing outside _index. Then links
// that lead nowhere in place of the directories a run needs.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "doc_tree_snapshot.h"
#include "driver_test_support.h"
#include "odb/ztODBContext.h"
#include "test_support.h"

namespace {

using drivertest::Flavour;

// One hostile object-index case. The test plants it under a fresh documentation directory, runs
// one flavour's entry on that directory, and then checks the run's result, its streams and the
// pages in _index against the fields below.
struct HostileInput {
  const char* name;
  // Lays out _xml/fwIdx (and whatever else the case needs) under the
  // documentation directory given.
  std::function<void(const std::string& doc)> plant;
  // The value the entry must return: 0 for every case that parses, and -1 for every case whose
  // parse fails.
  int result;
  // Standard error; "{file}" stands for DocDirectory/_xml/fwIdx/f.xml.
  std::string err;
  // Page file ("{master}" for the flavour's master index) and a text it must
  // hold.
  std::vector<std::pair<const char*, std::string>> pagesHold;
  // Texts that no page, stream or new file may hold.
  std::vector<std::string> nowhere;
};

// Lets gtest print a case by its name alone. Otherwise it would print the whole struct, which
// holds a std::function and expected texts of up to ten megabytes.
void PrintTo(const HostileInput& input, std::ostream* os) { *os << input.name; }

// Returns the object-index directory of a documentation directory. The test creates it before each
// plant step runs, so a plant step can write into it or put a link there.
std::string FwIdx(const std::string& doc) { return doc + "/_xml/fwIdx"; }

// Turns a text generator into a plant step that writes DocDirectory/_xml/fwIdx/f.xml. The
// generator receives the documentation directory, so a case can put that run's absolute paths into
// its XML, as the external-entity cases do.
std::function<void(const std::string&)> Document(std::function<std::string(const std::string& doc)> text) {
  // The lambda holds `text` by value. It must: kInputs is built once, and each plant step runs
  // later, once per test.
  return [text](const std::string& doc) { ztest::WriteFile(FwIdx(doc) + "/f.xml", text(doc)); };
}

// Builds a plant step for a fixed text, which is the same for every run.
std::function<void(const std::string&)> Document(const std::string& text) {
  return Document([text](const std::string&) { return text; });
}

// Gives the whole expected standard error of a failed parse. The test compares the full stream
// with EXPECT_EQ, so the double space before `what` and the trailing " \n" must match exactly.
// "{file}" is filled in at the comparison.
std::string SaxError(const std::string& what) {
  return "##Error SAX: SAX Parse File {file}  Failed in ztRFXParseAndCreateNaviData :  " + what + " \n";
}

// Entities a to j, each ten references to the one before: 10^10 bytes of "a".
std::string BillionLaughs() {
  // Entity a is ten bytes. Each of b to j multiplies by ten, so j expands to 10 × 10^9 = 10^10
  // bytes.
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE d [\n<!ENTITY a \"aaaaaaaaaa\">\n";
  for (char e = 'b'; e <= 'j'; ++e) {
    text += std::string("<!ENTITY ") + e + " \"";
    // `e - 1` names the entity declared just before, for example ten "&a;" inside b.
    for (int i = 0; i < 10; ++i) text += std::string("&") + static_cast<char>(e - 1) + ";";
    text += "\">\n";
  }
  // The only reference, &j;, sits in an attribute value after a valid framework. The case expects
  // the parse to stop there with the amplification error, and no run of "a" to appear anywhere.
  return text + "]>\n<d><fw name=\"F\"/><class name=\"&j;\"/></d>\n";
}

// A file beside the object-index directory that a parser following external
// entities would read: it would add the framework Leak and the class Leaked.
void PlantSecrets(const std::string& doc) {
  // Both files sit beside _xml, outside the object-index directory. The run is expected never to
  // read them.
  ztest::WriteFile(doc + "/secret.xml", "<fw name=\"Leak\"/><class name=\"Leaked\" htmlFileName=\"Leaked\"/>");
  ztest::WriteFile(doc + "/secret.dtd", "<!ENTITY leak \"Leaked\">");
}

// Plants the secrets before the document. Both exist before the snapshot, so they count as the
// untouched state outside _index.
std::function<void(const std::string&)> WithSecrets(std::function<std::string(const std::string& doc)> text) {
  auto write = Document(text);
  return [write](const std::string& doc) {
    PlantSecrets(doc);
    write(doc);
  };
}

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  // Reserves space once, because the cases repeat a piece 100000 times.
  text.reserve(piece.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Builds a single inheritance chain: C0 has no father, and each Ci names C(i-1). For a length of 3
// that gives C0, then C1 with father C0, then C2 with father C1. At 100000 the tree is that deep.
std::string ClassChain(int length) {
  std::string text = "<r><fw name=\"F\"/><class name=\"C0\" htmlFileName=\"C0\"/>\n";
  for (int i = 1; i < length; ++i) {
    const std::string n = std::to_string(i), father = std::to_string(i - 1);
    text += "<class name=\"C" + n + "\" fatherClass=\"C" + father + "\" htmlFileName=\"C" + n + "\"/>\n";
  }
  return text + "</r>\n";
}

// UTF-16 (little endian, with its byte order mark) of an ASCII text with the
// two non-ASCII letters o-umlaut (U+00F6) and U-umlaut (U+00DC) written as
// '\1' and '\2'.
std::string Utf16(const std::string& text) {
  // "\xFF\xFE" is the little-endian byte order mark.
  std::string bytes = "\xFF\xFE";
  for (char c : text) {
    // '\1' and '\2' become the Latin-1 code units of ö and Ü. Every other character is copied as
    // it is.
    const char unit = c == '\1' ? '\xF6' : c == '\2' ? '\xDC' : c;
    bytes += unit;
    // The high byte is always zero, so only characters below U+0100 come out as their own UTF-16
    // code unit.
    bytes += '\0';
  }
  return bytes;
}

// One framework F and one class. The cases expect jslink.js to key the class by its name and link
// it to ../F/<html>.htm.
std::string Member(const std::string& name, const std::string& html) {
  return "<r><fw name=\"F\"/><class name=\"" + name + "\" htmlFileName=\"" + html + "\"/></r>\n";
}

// Ten million 'x' bytes, used as a class abstract that the master index must hold whole.
const std::string kTenMegabytes(10 * 1000 * 1000, 'x');

std::string Doublon(const std::string& doublonFileName) {
  return "<r><fw name=\"F\"/><function name=\"f\" htmlFileName=\"h\" doublonFileName=\"" + doublonFileName +
         "\"/></r>\n";
}

// A 370-byte file whose doublon file name expands to a megabyte: six nested
// entities, ten references each, far below the parser's amplification limit.
std::string MegabyteDoublonFromEntities() {
  // Entity a is ten 'd'. Entities b to f add five levels of ten, so f expands to 10 × 10^5 = 10^6
  // bytes.
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a \"dddddddddd\">\n";
  for (char e = 'b'; e <= 'f'; ++e) {
    text += std::string("<!ENTITY ") + e + " \"";
    for (int i = 0; i < 10; ++i) text += std::string("&") + static_cast<char>(e - 1) + ";";
    text += "\">\n";
  }
  // The megabyte lands in doublonFileName. That is far past what escapes within 255 bytes, so the
  // case expects no entry in the script.
  return text + "]>\n" + Doublon("&f;");
}

// Entities e0 ("x") to e`last`, each naming the one before.
std::string EntityChain(int last) {
  // For a given `last`, this declares last + 1 entities. EntityChain(64) gives e0 to e64, the 65
  // nesting levels of Entities65NestedInAName.
  std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY e0 \"x\">\n";
  // Each e<i> holds only a reference to e<i-1>, so every level still expands to "x".
  for (int i = 1; i <= last; ++i) text += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";\">\n";
  return text + "]>\n";
}

// Entities a and b reference each other. The cases expect this to be harmless while neither is
// referenced, and to fail at the first reference.
const std::string kEntityCycle =
    "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a \"&b;\">\n<!ENTITY b \"&a;\">\n]>\n";

// jslink.js with its table empty.
const std::string kNoLinkEntry = "var objetIdx=new Array;\nfunction openLink(";

// Every case runs once per flavour. The fields are, in order: name, plant, result, err, pagesHold
// and nowhere.
const HostileInput kInputs[] = {
    {"BillionLaughs",
     Document(BillionLaughs()),
     -1,
     SaxError("limit on input amplification factor (from DTD and entities) breached at line 14, column 18"),
     {},
     {"aaaaaaaaaaaaaaaaaaaa"}},
    {"ExternalEntityNamingALocalFile",
     WithSecrets([](const std::string& doc) {
       // The SYSTEM identifier is the absolute path of secret.xml. The case expects the run to
       // produce only class C and no "Leak", so the entity's content is never read.
       return "<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY e SYSTEM \"" + doc +
              "/secret.xml\">]>\n"
              "<d><fw name=\"F\"/><class name=\"C\" htmlFileName=\"C\"/>&e;</d>\n";
     }),
     0,
     "",
     {{"jslink.js", "objetIdx[\"C\"]=\"../F/C.htm\";\n"}},
     {"Leak"}},
    {"ExternalParameterEntityNamingALocalFile",
     WithSecrets([](const std::string& doc) {
       // The parameter entity would declare `leak` from secret.dtd. The case expects the class
       // name to come out empty, since jslink.js keys the class by "".
       return "<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY % p SYSTEM \"" + doc +
              "/secret.dtd\"> %p;]>\n"
              "<d><fw name=\"F\"/><class name=\"&leak;\" htmlFileName=\"C\"/></d>\n";
     }),
     0,
     "",
     {{"jslink.js", "objetIdx[\"\"]=\"../F/C.htm\";\n"}},
     {"Leak"}},
    {"ExternalDtdNamingALocalFile",
     WithSecrets([](const std::string& doc) {
       // Same as above, with secret.dtd named as the external DTD subset instead of through a
       // parameter entity.
       return "<?xml version=\"1.0\"?>\n<!DOCTYPE d SYSTEM \"" + doc +
              "/secret.dtd\">\n"
              "<d><fw name=\"F\"/><class name=\"&leak;\" htmlFileName=\"C\"/></d>\n";
     }),
     0,
     "",
     {{"jslink.js", "objetIdx[\"\"]=\"../F/C.htm\";\n"}},
     {"Leak"}},
    {"ElementsNested100000Deep",
     Document("<r><fw name=\"F\"/>" + Repeat("<a>", 100000) + "<class name=\"Deep\" htmlFileName=\"D\"/>" +
              Repeat("</a>", 100000) + "</r>\n"),
     0,
     "",
     {{"jslink.js", "objetIdx[\"Deep\"]=\"../F/D.htm\";\n"}},
     {}},
    {"TenMegabyteAttributeValue",
     Document("<r><fw name=\"F\"/><class name=\"C\" htmlFileName=\"C\" abstract=\"" + kTenMegabytes + "\"/></r>\n"),
     0,
     "",
     {{"{master}", kTenMegabytes}},
     {}},
    {"ClassChain100000Deep",
     Document(ClassChain(100000)),
     0,
     "",
     {{"tree.htm", "C99999"}, {"jsTree.js", "C99998"}},
     {}},
    {"ClassNamesItselfAsFather",
     Document("<r><fw name=\"F\"/><class name=\"A\" fatherClass=\"A\" htmlFileName=\"A\"/></r>\n"),
     0,
     "",
     {{"jslink.js", "objetIdx[\"A\"]=\"../F/A.htm\";\n"}},
     {}},
    {"ClassNamesANamesakeAsFather",
     Document("<r><fw name=\"F\"/><class name=\"A\" htmlFileName=\"A0\"/>"
              "<class name=\"A\" fatherClass=\"A\" htmlFileName=\"A1\"/></r>\n"),
     0,
     "",
     {{"tree.htm", "A0"}, {"tree.htm", "A1"}},
     {}},
    {"TwoClassesEachTheOthersFather",
     Document("<r><fw name=\"F\"/><class name=\"A\" fatherClass=\"B\" htmlFileName=\"A\"/>"
              "<class name=\"B\" fatherClass=\"A\" htmlFileName=\"B\"/></r>\n"),
     0,
     "",
     {{"jslink.js", "objetIdx[\"B\"]=\"../F/B.htm\";\n"}},
     {}},
    {"Namesakes100000",
     Document("<r><fw name=\"F\"/>" + Repeat("<class name=\"N\" htmlFileName=\"N\"/>", 100000) + "</r>\n"),
     0,
     "",
     {{"jslink.js", "objetIdx[\"N\"]=\"../F/N.htm\";\n"}},
     {}},
    {"BytesNotUtf8InAUtf8File",
     Document("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><fw name=\"F\xFF\"/></r>\n"),
     -1,
     SaxError("not well-formed (invalid token) at line 2, column 15"),
     {},
     {}},
    {"NulByte",
     Document(std::string("<r>\0</r>", 8)),
     -1,
     SaxError("not well-formed (invalid token) at line 1, column 4"),
     {},
     {}},
    {"Utf16File",
     Document(Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
                    "<r><fw name=\"Gr\1\"/><class name=\"\2n\" htmlFileName=\"U\"/></r>\n")),
     0,
     "",
     {{"main.htm", "Gr\xC3\xB6"},
      {"tree.htm", "\xC3\x9Cn"},
      {"jslink.js", "objetIdx[\"n\"]=\"../Gr\xC3\xB6/U.htm\";\n"}},
     {}},
    {"EncodingTheParserDoesNotKnow",
     Document("<?xml version=\"1.0\" encoding=\"X-UNKNOWN\"?>\n<r/>\n"),
     -1,
     SaxError("unknown encoding at line 1, column 31"),
     {},
     {}},
    {"TruncatedFile",
     Document("<r><fw name=\"F\"/><class name=\"C\""),
     -1,
     SaxError("unclosed token at line 1, column 18"),
     {},
     {}},
    {"EmptyFile", Document(""), -1, SaxError("no element found at line 1, column 1"), {}, {}},
    {"FileThatIsADirectory",
     [](const std::string& doc) { ztest::MakeDirs(FwIdx(doc) + "/f.xml"); },
     -1,
     SaxError("cannot read file: Is a directory"),
     {},
     {}},
    {"DanglingSymlink",
     [](const std::string& doc) { ASSERT_EQ(symlink((doc + "/nowhere").c_str(), (FwIdx(doc) + "/f.xml").c_str()), 0); },
     -1,
     SaxError("cannot read file: No such file or directory"),
     {},
     {}},
    // Names, page file names and framework names are kept up to 254 bytes; a
    // longer one is not stored, and the script then keys the item by "".
    {"Name254Bytes",
     Document(Member(std::string(254, 'n'), "H")),
     0,
     "",
     {{"jslink.js", "objetIdx[\"" + std::string(254, 'n') + "\"]=\"../F/H.htm\";\n"}},
     {}},
    {"Name255Bytes",
     Document(Member(std::string(255, 'n'), "H")),
     0,
     "",
     {{"jslink.js", "objetIdx[\"\"]=\"../F/H.htm\";\n"}},
     {std::string(255, 'n')}},
    {"Name256Bytes",
     Document(Member(std::string(256, 'n'), "H")),
     0,
     "",
     {{"jslink.js", "objetIdx[\"\"]=\"../F/H.htm\";\n"}},
     {std::string(256, 'n')}},
    {"PageFileName254Bytes",
     Document(Member("C", std::string(254, 'h'))),
     0,
     "",
     {{"tree.htm", "../F/" + std::string(254, 'h') + ".htm"}},
     {}},
    {"PageFileName255Bytes",
     Document(Member("C", std::string(255, 'h'))),
     0,
     "",
     {{"tree.htm", "../F/.htm"}},
     {std::string(255, 'h')}},
    {"PageFileName256Bytes",
     Document(Member("C", std::string(256, 'h'))),
     0,
     "",
     {{"tree.htm", "../F/.htm"}},
     {std::string(256, 'h')}},
    {"FrameworkName254Bytes",
     Document("<r><fw name=\"" + std::string(254, 'f') + "\"/><class name=\"C\" htmlFileName=\"H\"/></r>\n"),
     0,
     "",
     {{"jslink.js", "objetIdx[\"C\"]=\"../" + std::string(254, 'f') + "/H.htm\";\n"}},
     {}},
    {"FrameworkName255Bytes",
     Document("<r><fw name=\"" + std::string(255, 'f') + "\"/><class name=\"C\" htmlFileName=\"H\"/></r>\n"),
     0,
     "",
     {{"jslink.js", "objetIdx[\"C\"]=\"..//H.htm\";\n"}},
     {std::string(255, 'f')}},
    {"FrameworkName256Bytes",
     Document("<r><fw name=\"" + std::string(256, 'f') + "\"/><class name=\"C\" htmlFileName=\"H\"/></r>\n"),
     0,
     "",
     {{"jslink.js", "objetIdx[\"C\"]=\"..//H.htm\";\n"}},
     {std::string(256, 'f')}},
    // Linux file names stop at 255 bytes, so there is no 256-byte case.
    {"ObjectIndexFileName254Bytes",
     [](const std::string& doc) {
       // 250 bytes plus ".xml" gives a 254-byte file name.
       ztest::WriteFile(FwIdx(doc) + "/" + std::string(250, 'x') + ".xml", Member("C", "H"));
     },
     0,
     "",
     {{"jslink.js", "objetIdx[\"C\"]=\"../F/H.htm\";\n"}},
     {}},
    {"ObjectIndexFileName255Bytes",
     [](const std::string& doc) {
       // 251 bytes plus ".xml" gives 255 bytes, the longest name Linux allows.
       ztest::WriteFile(FwIdx(doc) + "/" + std::string(251, 'x') + ".xml", Member("C", "H"));
     },
     0,
     "",
     {{"jslink.js", "objetIdx[\"C\"]=\"../F/H.htm\";\n"}},
     {}},
    // The script's escaped page file names stop at 255 bytes, the terminating
    // NUL counted with its growth step.
    {"PageFileName229BytesInTheScript",
     Document(Member("C", std::string(229, 'h'))),
     0,
     "",
     {{"jslink.js", "objetIdx[\"C\"]=\"../F/" + std::string(229, 'h') + ".htm\";\n"}},
     {}},
    {"PageFileName230BytesLeftOutOfTheScript",
     Document(Member("C", std::string(230, 'h'))),
     0,
     "",
     {{"jslink.js", kNoLinkEntry}},
     {}},
    // A doublon file name has no field limit: past what escapes within 255
    // bytes it leaves its entry out of the script, at any length.
    {"DoublonFileName229Bytes",
     Document(Doublon(std::string(229, 'd'))),
     0,
     "",
     {{"jslink.js", "objetIdx[\"f\"]=\"../F/" + std::string(229, 'd') + ".htm\";\n"}},
     {}},
    {"DoublonFileName300BytesLeftOutOfTheScript",
     Document(Doublon(std::string(300, 'd'))),
     0,
     "",
     {{"jslink.js", kNoLinkEntry}},
     {}},
    // Entities: what the parser reads is read, whatever the nesting; a cycle
    // that is referenced fails with the parser's own message and position.
    {"Entities65NestedInAName",
     Document(EntityChain(64) + Member("N&e64;", "H")),
     0,
     "",
     {{"jslink.js", "objetIdx[\"Nx\"]=\"../F/H.htm\";\n"}},
     {}},
    {"Entities1000NestedInAName",
     Document(EntityChain(999) + Member("N&e999;", "H")),
     0,
     "",
     {{"jslink.js", "objetIdx[\"Nx\"]=\"../F/H.htm\";\n"}},
     {}},
    {"EntityNamingItselfInACommentAProcessingInstructionAndACDataSection",
     Document("<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY e \"<!-- &e; --><?p &e;?><![CDATA[&e;]]>\">\n]>\n"
              "<r>&e;<fw name=\"F\"/><class name=\"C\" htmlFileName=\"H\"/></r>\n"),
     0,
     "",
     {{"jslink.js", "objetIdx[\"C\"]=\"../F/H.htm\";\n"}},
     {}},
    {"TwoEntitiesNamingEachOtherNeverReferenced",
     Document(kEntityCycle + Member("C", "H")),
     0,
     "",
     {{"jslink.js", "objetIdx[\"C\"]=\"../F/H.htm\";\n"}},
     {}},
    {"EntityCycleReferencedInAName",
     Document(kEntityCycle + "<r><fw name=\"F\"/><class name=\"C&a;\" htmlFileName=\"C\"/></r>\n"),
     -1,
     SaxError("recursive entity reference at line 6, column 18"),
     {},
     {}},
    {"EntityCycleReferencedInContent",
     Document(kEntityCycle + "<r><fw name=\"F\"/>&a;</r>\n"),
     -1,
     SaxError("recursive entity reference at line 6, column 18"),
     {},
     {}},
    {"DoublonFileNameOfAMegabyteFromEntities",
     Document(MegabyteDoublonFromEntities()),
     0,
     "",
     {{"jslink.js", kNoLinkEntry}},
     {}},
};

// Standard output after drivertest::MaskStamps for a run that succeeds: start and end lines for
// each of the seven steps, in this order.
const char kProgressOk[] =
    "\n## start step: parseAndStokeObjectIdx at MM-DD.hh:mm \n"
    "## end   step: parseAndStokeObjectIdx at MM-DD.hh:mm \n\n"
    "## start step: writing Main EntryPoint at MM-DD.hh:mm \n"
    "## end   step: writing Main EntryPoint at MM-DD.hh:mm \n\n"
    "## start step: writing WritingClassHierarchy at MM-DD.hh:mm \n"
    "## end   step: writing WritingClassHierarchy at MM-DD.hh:mm \n\n"
    "## start step: writing WritingMasterIndex at MM-DD.hh:mm \n"
    "## end   step: writing WritingMasterIndex at MM-DD.hh:mm \n\n"
    "## start step: writing WritingDeprecated at MM-DD.hh:mm \n"
    "## end   step: writing WritingDeprecated at MM-DD.hh:mm \n\n"
    "## start step: writing WritingIndex at MM-DD.hh:mm \n"
    "## end   step: writing WritingIndex at MM-DD.hh:mm \n\n"
    "## start step: writing editJSDB at MM-DD.hh:mm \n"
    "## end   step: writing editJSDB at MM-DD.hh:mm \n\n";

// A failed parse stops after its first step, so only that step's two lines appear.
const char kProgressParseOnly[] =
    "\n## start step: parseAndStokeObjectIdx at MM-DD.hh:mm \n"
    "## end   step: parseAndStokeObjectIdx at MM-DD.hh:mm \n\n";

// Takes a case and a flavour as its parameter.
class HostileInputTest : public ::testing::TestWithParam<std::tuple<HostileInput, Flavour>> {};

TEST_P(HostileInputTest, EndsWithItsResultAndMessageAndChangesNothingOutsideIndex) {
  const HostileInput& input = std::get<0>(GetParam());
  const Flavour& flavour = std::get<1>(GetParam());
  // Resets the context before each run, because every case calls the entry within the same test
  // process.
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  const std::string doc = dir.path();
  // Creates fwIdx before planting. The FileThatIsADirectory and DanglingSymlink plant steps create
  // entries inside it without creating it.
  ztest::MakeDirs(FwIdx(doc));
  input.plant(doc);
  // The snapshot is taken after planting, so the planted files count as the state the run must
  // leave as it found it.
  const auto before = drivertest::SnapshotOutsideIndex(doc);

  // The entry takes `char*`. The two local strings provide writable buffers and outlive the call.
  std::string command = flavour.command, argument = doc;
  char* argv[] = {command.data(), argument.data(), nullptr};
  // Calls the entry with argc 2. The result and both streams are captured into `got`.
  ztest::Captured got = ztest::Capture([&] { return flavour.entry(2, argv); });

  EXPECT_EQ(got.result, input.result);
  EXPECT_EQ(got.err, drivertest::Fill(input.err, "file", FwIdx(doc) + "/f.xml"));
  // Only standard output has its time stamps masked. The `nowhere` checks below search the raw
  // output.
  EXPECT_EQ(drivertest::MaskStamps(got.out), input.result == 0 ? kProgressOk : kProgressParseOnly);
  EXPECT_TRUE(drivertest::SnapshotOutsideIndex(doc) == before) << "something outside _index changed";

  // Flavours are told apart by name. The name decides the expected page list and the master index
  // file name.
  const bool idl = std::string(flavour.name) == "Idl";
  // Each listing entry maps a name to a description, which the check below expects to begin with
  // "file ".
  const auto pages = drivertest::ListDirectory(doc + "/_index");
  if (input.result == 0) {
    std::vector<std::string> expected =
        idl ? std::vector<std::string>(std::begin(drivertest::kIdlPages), std::end(drivertest::kIdlPages))
            : std::vector<std::string>(std::begin(drivertest::kCppPages), std::end(drivertest::kCppPages));
    std::vector<std::string> written;
    for (const auto& [name, what] : pages) {
      written.push_back(name);
      // Every entry of _index must be a plain file. A directory or link left there fails here.
      EXPECT_EQ(what.compare(0, 5, "file "), 0) << name;
    }
    // `expected` is sorted because `written` follows the listing's own iteration order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
  } else {
    // This check holds whether or not the failed run left an _index directory.
    EXPECT_TRUE(pages.empty()) << "a failed parse writes no page";
  }
  for (const auto& [pageKey, text] : input.pagesHold) {
    // Replaces "{master}" with the flavour's master index file name.
    const std::string page = drivertest::Fill(pageKey, "master", idl ? "PYQMasterIdx.htm" : "MasterIdx.htm");
    auto it = pages.find(page);
    // ASSERT ends the test on a missing page, so `it` is never dereferenced at end().
    ASSERT_NE(it, pages.end()) << page;
    // Only the first 80 bytes are printed, since an expected text can be ten megabytes.
    EXPECT_NE(it->second.find(text), std::string::npos) << page << " lacks " << text.substr(0, 80);
  }
  for (const std::string& text : input.nowhere) {
    // Searches standard output, standard error and every page. A forbidden text must not leak
    // through any of them.
    EXPECT_EQ(got.out.find(text), std::string::npos);
    EXPECT_EQ(got.err.find(text), std::string::npos);
    for (const auto& [name, what] : pages) EXPECT_EQ(what.find(text), std::string::npos) << name;
  }
}

// Combine runs every case with both flavours.
INSTANTIATE_TEST_SUITE_P(BothFlavours, HostileInputTest,
                         ::testing::Combine(::testing::ValuesIn(kInputs),
                                            ::testing::Values(drivertest::kCpp, drivertest::kIdl)),
                         [](const ::testing::TestParamInfo<std::tuple<HostileInput, Flavour>>& p) {
                           // Test names join the case and flavour names, for example
                           // BillionLaughs_Idl. The case names hold only letters and digits, as
                           // gtest names require.
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

// Links where the run expects directories: a link that leads nowhere is
// taken for a missing entry, and nothing is created at its end.
struct BrokenLayout {
  // A broken layout, run with both flavours. Every layout is expected to end with result 1 and to
  // create nothing.
  const char* name;
  std::function<void(const std::string& doc)> plant;
  const char* argument;  // "{T}" is the documentation directory
  const char* error;     // on the flavour's error stream
  // Whether the flavour's usage text must follow the error.
  bool usage;
};

// Prints a layout by its name only.
void PrintTo(const BrokenLayout& layout, std::ostream* os) { *os << layout.name; }

// An ASSERT in a void helper returns from the helper alone. After a failed symlink the test still
// runs.
void Link(const std::string& target, const std::string& path) {
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0) << path;
}

// Each layout replaces one directory the run needs with a link to DocDirectory/nowhere. That
// target never exists.
const BrokenLayout kLayouts[] = {
    {"DocDirectoryIsADanglingSymlink", [](const std::string& doc) { Link(doc + "/nowhere", doc + "/link"); },
     "{T}/link", "##Error: Error when getting RealPath {T}/link\n", true},
    {"ObjectIndexDirectoryIsADanglingSymlink",
     [](const std::string& doc) {
       // _xml is real, but fwIdx inside it is a link that leads nowhere.
       ztest::MakeDirs(doc + "/_xml");
       Link(doc + "/nowhere", FwIdx(doc));
     },
     "{T}", "_xml directory must exist\n", false},
    {"IndexDirectoryIsADanglingSymlink",
     [](const std::string& doc) {
       // The object-index directory is real. _index, which the run would create, is a link that
       // leads nowhere.
       ztest::MakeDirs(FwIdx(doc));
       Link(doc + "/nowhere", doc + "/_index");
     },
     "{T}", "#Error while creating directory {T}/_index \n", false},
};

class BrokenLayoutTest : public ::testing::TestWithParam<std::tuple<BrokenLayout, Flavour>> {};

// Unlike the hostile-input test, this test creates no directories itself. Each plant step lays out
// exactly what its layout needs.
TEST_P(BrokenLayoutTest, RefusedWithItsMessageAndNothingCreated) {
  const BrokenLayout& layout = std::get<0>(GetParam());
  const Flavour& flavour = std::get<1>(GetParam());
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  const std::string doc = dir.path();
  // The link is planted before the snapshot, so it is part of the state that must stay unchanged.
  layout.plant(doc);
  const auto before = drivertest::SnapshotOutsideIndex(doc);

  // "{T}" is filled with the documentation directory in both the argument and the expected error.
  std::string command = flavour.command, argument = drivertest::Fill(layout.argument, "T", doc);
  char* argv[] = {command.data(), argument.data(), nullptr};
  ztest::Captured got = ztest::Capture([&] { return flavour.entry(2, argv); });

  const std::string error = drivertest::Fill(layout.error, "T", doc);
  // When `usage` is set, the flavour's usage text is expected on standard output after the error.
  const std::string usage = layout.usage ? flavour.usage : "";
  // A refused layout returns 1, while a failed parse returns -1.
  EXPECT_EQ(got.result, 1);
  // A flavour that writes errors to standard output shows the error followed by the usage text
  // there, and leaves standard error empty. Otherwise the error goes to standard error and only
  // the usage text goes to standard output.
  EXPECT_EQ(got.out, flavour.errorsOnStdout ? error + usage : usage);
  EXPECT_EQ(got.err, flavour.errorsOnStdout ? "" : error);
  EXPECT_TRUE(drivertest::SnapshotOutsideIndex(doc) == before) << "something changed";
  // The run must not create the directory that a dangling link points to.
  EXPECT_FALSE(ztest::Exists(doc + "/nowhere"));
}

// Combine runs every layout with both flavours.
INSTANTIATE_TEST_SUITE_P(BothFlavours, BrokenLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kLayouts),
                                            ::testing::Values(drivertest::kCpp, drivertest::kIdl)),
                         [](const ::testing::TestParamInfo<std::tuple<BrokenLayout, Flavour>>& p) {
                           // Names are joined the same way as for the hostile inputs, for example
                           // IndexDirectoryIsADanglingSymlink_Idl.
                           return std::string(std::get<0>(p.param).name) + "_" + std::get<1>(p.param).name;
                         });

}  // namespace
