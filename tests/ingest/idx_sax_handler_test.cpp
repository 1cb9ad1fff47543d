// The content handler: elements are dispatched by their qualified name as
// written, exactly; nesting, text, comments and processing instructions mean
// nothing; a file gives the same records however the reader cuts it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ingest_test_support.h"
#include "test_support.h"

namespace {

using ingesttest::Attrs;
using ingesttest::DumpAll;
using ingesttest::DumpMembers;
using ingesttest::FrameworkNames;
using ingesttest::ParseInto;

// One dispatch case: the qualified name handed to StartElement and the single dump line expected
// afterwards, or null when the name must match no element and file nothing.
struct DispatchRow {
  const char* qName;
  const char* expected;  // dump line of the filed record; null: ignored
};

// gtest prints a failing parameter through this; quoting the name keeps rows such as "" and "class
// " (trailing blank) apart in the output.
void PrintTo(const DispatchRow& row, std::ostream* os) { *os << '"' << row.qName << '"'; }

class HandlerDispatch : public ::testing::TestWithParam<DispatchRow> {};

TEST_P(HandlerDispatch, ByExactQualifiedName) {
  const DispatchRow& row = GetParam();
  // The run settings live in the shared ztODBContext, so each row resets them; the workspace is
  // local and starts empty.
  ztODBContext::ResetForTests();
  ztODBWorkspace ws("root");
  // The handler is heap-allocated and ended with Release, as ParseInto does, rather than deleted,
  // so it must not be touched after that call.
  IdxSAXHandler* handler = new IdxSAXHandler;
  handler->setWs(&ws);
  const VQTUnicodeString none;
  // A framework must exist first, because members seen before any "fw" are dropped; without it
  // every row would expect nothing. ASSERT stops the row if the framework element is refused.
  ASSERT_EQ(handler->StartElement(none, VQTUnicodeString("fw"), VQTUnicodeString("fw"), Attrs{{"name", "F"}}), 0);
  // The namespace URI and the local name play no part.
  EXPECT_EQ(handler->StartElement(VQTUnicodeString("urn:x"), VQTUnicodeString("class"), VQTUnicodeString(row.qName),
                                  Attrs{{"name", "X"}, {"containerName", "C"}}),
            0);
  std::vector<std::string> expected;
  // A null expectation means an empty dictionary: the name was rejected and no record of any kind
  // was filed.
  if (row.expected) expected.push_back(row.expected);
  EXPECT_EQ(DumpMembers(ws), expected);
  // Checks that near-misses such as "FW" and "p:fw" did not start a second framework either.
  EXPECT_EQ(FrameworkNames(ws), std::vector<std::string>{"F"});
  handler->Release();
}

// The eight lowercase names each file one record with their own kind code, from data/0 to class/7;
// every near-miss (other case, plural, truncated, prefixed, trailing blank, empty) files nothing.
// "class" shows root because no fatherClass is given; "method" and "enum" keep containerName C;
// "function" drops it and becomes "global function"; "data" shows none because it reads
// "container", not "containerName".
INSTANTIATE_TEST_SUITE_P(
    Names, HandlerDispatch,
    ::testing::Values(
        DispatchRow{"method", "method/1 'X' fw='F' containerName='C'"}, DispatchRow{"class", "class/7 'X' fw='F' root"},
        DispatchRow{"function", "global function/2 'X' fw='F'"}, DispatchRow{"define", "define/3 'X' fw='F'"},
        DispatchRow{"data", "data/0 'X' fw='F'"}, DispatchRow{"typedef", "typedef/6 'X' fw='F'"},
        DispatchRow{"enum", "enum/4 'X' fw='F' containerName='C'"}, DispatchRow{"struct", "struct/5 'X' fw='F'"},
        DispatchRow{"Class", nullptr}, DispatchRow{"METHOD", nullptr}, DispatchRow{"classes", nullptr},
        DispatchRow{"clas", nullptr}, DispatchRow{"p:class", nullptr}, DispatchRow{"class ", nullptr},
        DispatchRow{"c", nullptr}, DispatchRow{"", nullptr}, DispatchRow{"FW", nullptr}, DispatchRow{"p:fw", nullptr}),
    [](const ::testing::TestParamInfo<DispatchRow>& p) { return ztest::BytesName(p.param.qName); });

// Two "fw" elements give two frameworks in document order. The depth set by the first stays at 8,
// because the second carries no depth attribute. Ending an element and the document both report 0.
TEST(Handler, FwElementStartsAFramework) {
  ztODBContext::ResetForTests();
  ztODBWorkspace ws("root");
  IdxSAXHandler* handler = new IdxSAXHandler;
  handler->setWs(&ws);
  handler->setHTMLOutput(VQTUnicodeString("/doc"));
  const VQTUnicodeString none;
  EXPECT_EQ(handler->StartDocument(), 0);
  handler->StartElement(none, none, VQTUnicodeString("fw"), Attrs{{"name", "A"}, {"depth", "8"}});
  handler->StartElement(none, none, VQTUnicodeString("fw"), Attrs{{"name", "B"}});
  EXPECT_EQ(handler->EndElement(none, none, VQTUnicodeString("fw")), 0);
  EXPECT_EQ(handler->EndDocument(), 0);
  EXPECT_EQ(FrameworkNames(ws), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ztODBContext::GetDepth(), 8);
  handler->Release();
}

// A default, empty attribute handle is accepted with result 0, but no name can be read from it, so
// no framework is created.
TEST(Handler, UnsetAttributeHandleIsIgnored) {
  ztODBContext::ResetForTests();
  ztODBWorkspace ws("root");
  IdxSAXHandler* handler = new IdxSAXHandler;
  handler->setWs(&ws);
  const VQTUnicodeString none;
  EXPECT_EQ(handler->StartElement(none, none, VQTUnicodeString("fw"), VQTISAXAttributes_var()), 0);
  EXPECT_TRUE(FrameworkNames(ws).empty());
  handler->Release();
}

// Parses `xml` from a file into a fresh workspace and dumps it.
std::string ParseDocument(const std::string& xml, size_t chunk = 0, int* result = nullptr) {
  // Each call resets the context and uses its own temporary file and workspace, so parses never
  // share settings or records.
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  ztest::WriteFile(dir / "idx.xml", xml);
  ztODBWorkspace ws("root");
  int r = ParseInto(dir / "idx.xml", ws, chunk);
  // The result is stored before the expectation runs, so a caller still gets the code when the
  // parse fails.
  if (result) *result = r;
  EXPECT_EQ(r, 0) << xml;
  return DumpAll(ws);
}

// The settings dump after a parse whose "fw" elements set no footer, inNQ, maskFw, depth or
// product: the defaults, with depth 2.
const char* const kSettings = "footer='\n</body>\n<hr><p><i>\n</i></p>\n</html>' inNQ=0 mask=0 depth=2 product=' '\n";

// With namespaces on, the handler matches the qualified name as written, so "p:fw", "p:class" and
// "Class" are rejected. D is dropped because "p:name" is not "name". E keeps id=3 and ignores
// "p:id". classes=2 counts B and E.
TEST(HandlerParse, PrefixedElementsAndAttributesAreNotRecognised) {
  EXPECT_EQ(ParseDocument("<idx xmlns:p='urn:p'>"
                          "<fw name='F'/><p:fw name='G'/>"
                          "<p:class name='A'/><class name='B'/><Class name='C'/>"
                          "<class p:name='D'/><class name='E' p:id='7' id='3'/>"
                          "</idx>"),
            std::string("fw 'F'\n"
                        "class/7 'B' fw='F' root\n"
                        "class/7 'E' fw='F' id=3 root\n"
                        "classes=2\n") +
                kSettings);
}

// A default namespace gives the elements a URI but leaves their qualified names unprefixed, so
// "fw" and "class" still match.
TEST(HandlerParse, DefaultNamespaceDoesNotHideAName) {
  EXPECT_EQ(ParseDocument("<idx xmlns='urn:x'><fw name='F'/><class name='B'/></idx>"),
            std::string("fw 'F'\nclass/7 'B' fw='F' root\nclasses=1\n") + kSettings);
}

// Records come only from attributes. m sits inside class C but has no containerName, so it is a
// global function. n names C and is a method. Enum e gets no container. Data d is filed from under
// unknown elements and takes its container from the "container" attribute.
TEST(HandlerParse, NestingCarriesNoMeaning) {
  EXPECT_EQ(ParseDocument("<fw name='F'>\n"
                          "  <class name='C'>\n"
                          "    <method name='m'/>\n"
                          "    <method name='n' containerName='C'/>\n"
                          "    <enum name='e'/>\n"
                          "  </class>\n"
                          "  <unknown><deeper><data name='d' container='C'/></deeper></unknown>\n"
                          "</fw>\n"),
            std::string("fw 'F'\n"
                        "class/7 'C' fw='F' root\n"
                        "global function/2 'm' fw='F'\n"
                        "method/1 'n' fw='F' containerName='C'\n"
                        "enum/4 'e' fw='F'\n"
                        "data/0 'd' fw='F' containerName='C'\n"
                        "classes=1\n") +
                kSettings);
}

// "Early" arrives before any framework and is dropped; classes=1 shows it never reached the class
// dictionary either.
TEST(HandlerParse, ClassBeforeTheFirstFwIsDropped) {
  EXPECT_EQ(ParseDocument("<idx><class name='Early'/><fw name='F'/><class name='Late'/></idx>"),
            std::string("fw 'F'\nclass/7 'Late' fw='F' root\nclasses=1\n") + kSettings);
}

TEST(HandlerParse, TextCommentsAndProcessingInstructionsChangeNothing) {
  const std::string bare =
      "<idx><fw name='F' depth='3'/><class name='C' abstract='a'/><method name='m' containerName='C'/></idx>";
  // The CDATA section, the comments and the processing instruction named "class" all hold
  // element-like text, and none of it may become a record. Text and entity content inside elements
  // is not stored.
  const std::string noisy =
      "<?xml version='1.0' encoding='UTF-8'?>\n"
      "<!-- object index -->\n"
      "<?generator version='2'?>\n"
      "<idx>text before <fw name='F' depth='3'>inside fw<![CDATA[<class name='Hidden'/>]]></fw>\n"
      "  <!-- <class name='Commented'/> -->\n"
      "  <?class name='PI'?>\n"
      "  <class name='C' abstract='a'>class text &amp; more</class>\n"
      "  <method name='m' containerName='C'>  </method>\n"
      "</idx>\n"
      "<!-- after -->\n";
  const std::string expected = ParseDocument(bare);
  EXPECT_EQ(ParseDocument(noisy), expected);
  // Also pins depth=3 from the "fw" element, with every other setting left at its default.
  EXPECT_EQ(expected,
            "fw 'F'\n"
            "class/7 'C' fw='F' abstract='a' root\n"
            "method/1 'm' fw='F' containerName='C'\n"
            "classes=1\n"
            "footer='\n</body>\n<hr><p><i>\n</i></p>\n</html>' inNQ=0 mask=0 depth=3 product=' '\n");
}

// Each ParseInto builds a fresh handler, so b.xml starts with no current framework. Orphan is
// dropped even though framework A already exists in the shared workspace.
TEST(HandlerParse, EachFileStartsWithoutAFramework) {
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  ztest::WriteFile(dir / "a.xml", "<fw name='A'><class name='InA'/></fw>");
  ztest::WriteFile(dir / "b.xml", "<idx><class name='Orphan'/><fw name='B'/><class name='InB'/></idx>");
  ztODBWorkspace ws("root");
  ASSERT_EQ(ParseInto(dir / "a.xml", ws), 0);
  ASSERT_EQ(ParseInto(dir / "b.xml", ws), 0);
  // Only the two classes that followed a "fw" in their own file are filed, each under that file's
  // framework.
  EXPECT_EQ(DumpMembers(ws), (std::vector<std::string>{"class/7 'InA' fw='A' root", "class/7 'InB' fw='B' root"}));
}

// A document with multi-byte names, references in values, settings and long
// values: the same records whole and read a few bytes at a time.
const char* const kRichDocument =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE idx [ <!ENTITY prod \"Product &#x263A;\"> ]>\n"
    "<idx>\n"
    "<fw name=\"Gr\xC3\xB6\xC3\x9F"
    "e\" depth=\"4\" maskFw=\"12\" inNQ=\"1\" footer=\"\" htmlProductID=\"&prod;\"/>\n"
    "<class name=\"\xE5\x90\x8D\xE5\x89\x8D\" NQCharacteristic=\"notification\" fatherClass=\"Base\" id=\"17\"\n"
    "       htmlFileName=\"names\" abstract=\"List&lt;T&gt; &amp; more\tand&#10;lines\"/>\n"
    "<class name=\"Base\" doublonFileName=\"Base_dbl\" deprecated=\"V5R14\"/>\n"
    "<method name=\"operator&lt;\" argList=\"(const T&amp; a, int b = 0)\" containerName=\"Base\"\n"
    "        containerType=\"class\" isProperty=\"0\" id=\"3\"/>\n"
    "<fw name=\"Second\" footer=\"\"/>\n"
    "<data name=\"x\" container=\"\" containerType=\"struct\" abstract=\"\"/>\n"
    "<function name=\"f\" doublonFileName=\"\"/><define name=\"D\"/><typedef name=\"T\"/><struct name=\"S\"/>\n"
    "<enum name=\"E\" containerName=\"Base\"/>\n"
    "</idx>\n";

std::string RichDocument() {
  std::string doc = kRichDocument;
  // One value longer than any field and any chunk.
  const std::string longValue(600, 'v');
  // Inserts the 600-byte value just before the closing tag, so it is longer than every read chunk
  // the chunked test uses and spans many reads.
  doc.insert(doc.find("</idx>"), "<typedef name=\"L\" abstract=\"" + longValue + "\"/>\n");
  return doc;
}

TEST(HandlerParse, RichDocumentGivesTheseRecords) {
  // With both "fw" elements writing footer="", the footer becomes this in-house text rather than
  // the default in kSettings.
  const std::string inHouse =
      "\n</body>\n<hr><p><i>\nCopyright Orvia. In-house documentation, not for distribution.</i></p>\n</html>";
  // References are expanded before storing: &lt;, &amp; and the entity become text, a literal tab
  // becomes a space and &#10; becomes a newline. fatherClass moves the first class off the root.
  // doublonFileName "Base_dbl" marks doublon=1, and "" on f still marks it without a file name.
  // Depth, mask and inNQ come from the first "fw" and survive the second, which sets only the
  // footer. Records after "Second" belong to it.
  EXPECT_EQ(ParseDocument(RichDocument()),
            "fw 'Gr\xC3\xB6\xC3\x9F"
            "e'\n"
            "fw 'Second'\n"
            "class/7 '\xE5\x90\x8D\xE5\x89\x8D' fw='Gr\xC3\xB6\xC3\x9F"
            "e' id=17 html='names' "
            "abstract='List<T> & more and\nlines' father='Base' chars=16\n"
            "class/7 'Base' fw='Gr\xC3\xB6\xC3\x9F"
            "e' doublon=1 doublonFile='Base_dbl' deprecated='V5R14' root\n"
            "method/1 'operator<' fw='Gr\xC3\xB6\xC3\x9F"
            "e' id=3 args='(const T& a, int b = 0)' "
            "containerName='Base' containerType='class'\n"
            "data/0 'x' fw='Second' containerType='struct'\n"
            "global function/2 'f' fw='Second' doublon=1\n"
            "define/3 'D' fw='Second'\n"
            "typedef/6 'T' fw='Second'\n"
            "struct/5 'S' fw='Second'\n"
            "enum/4 'E' fw='Second' containerName='Base'\n"
            "typedef/6 'L' fw='Second' abstract='" +
                std::string(600, 'v') +
                "'\n"
                "classes=2\n"
                "footer='" +
                inHouse + "' inNQ=1 mask=12 depth=4 product='Product \xE2\x98\xBA'\n");
}

TEST(HandlerParse, SameRecordsWholeAndInSmallChunks) {
  const std::string doc = RichDocument();
  const std::string whole = ParseDocument(doc);
  // With chunks of 1 to 5 bytes, multi-byte names, references and the long value are split across
  // reads, yet every dump must equal the whole-file parse.
  for (size_t chunk = 1; chunk <= 5; ++chunk) EXPECT_EQ(ParseDocument(doc, chunk), whole) << "chunk " << chunk;
}

}  // namespace
