// The SAX2 reader over expat, driven as the object-index scan drives it:
// names as written, attribute values as delivered, failures and their texts,
// what is never read, and documents that must not exhaust memory or stack.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sax_test_handler.h"
#include "test_support.h"

using saxtest::NewHandler;
using saxtest::Outcome;
using saxtest::ParseOptions;
using saxtest::ParseWith;
using saxtest::RecordingHandler_var;

namespace {

// One recorded event per string, in order of delivery; the tests compare whole lists so that a
// missing, extra or reordered event fails.
typedef std::vector<std::string> Lines;

// Shared by three tests: a processing instruction, a prefixed and a default namespace, a prefixed
// and an unprefixed element bound to them, and an element "plain" that unbinds the default
// namespace with xmlns="" while carrying both an unprefixed "name" and a prefixed "p:name".
const char kNamesDoc[] =
    "<?xml version=\"1.0\"?>\n"
    "<?app go?>\n"
    "<root xmlns:p=\"urn:p\" xmlns=\"urn:d\">"
    "<p:class name=\"A\"/>"
    "<class name=\"B\"/>"
    "<plain xmlns=\"\" p:name=\"C\" name=\"D\"/>"
    "</root>\n";

TEST(SaxReader, NamesAsWrittenWithNamespaces) {
  ztest::TempDir dir;
  ztest::WriteFile(dir / "n.xml", kNamesDoc);
  // Each start line lists the looked-up names in the given order, as "name=value" when present and
  // "name?" when absent.
  RecordingHandler_var handler = NewHandler({"name", "p:name"});
  Outcome outcome = ParseWith(dir / "n.xml", handler);
  ASSERT_EQ(outcome.result, 0) << outcome.error;
  // Prefix mappings come before the start of the element that declares them and end after its end,
  // in reverse order: p was declared before the default namespace, so the default one ends first.
  // The qualified name stays as written ("p:class") while the local name drops the prefix.
  Lines expected = {
      "locator",
      "startDocument",
      "pi app [go]",
      "startPrefix p=urn:p",
      "startPrefix =urn:d",
      "start root {urn:d} root name? p:name?",
      "start p:class {urn:p} class name=A p:name?",
      "end p:class {urn:p} class",
      "start class {urn:d} class name=B p:name?",
      "end class {urn:d} class",
      "startPrefix =",
      "start plain {} plain name=D p:name=C",
      "end plain {} plain",
      "endPrefix ",
      "end root {urn:d} root",
      "endPrefix ",
      "endPrefix p",
      "endDocument",
  };
  EXPECT_EQ(handler->events, expected);
}

// A handler that acts on start tags only gets nothing else, and the parse
// fails and succeeds as for a handler that wants everything.
TEST(SaxReader, OnlyTheEventsAHandlerWantsAreDelivered) {
  // Only start tags are asked for: the expected list still has the locator, startDocument and
  // endDocument, but no processing instruction, prefix mappings or end tags. No names are looked
  // up, so start lines carry none.
  struct StartsOnly : saxtest::RecordingHandler {
    unsigned EventsWanted() const override { return kStartElementEvents; }
  };
  ztest::TempDir dir;
  ztest::WriteFile(dir / "n.xml", kNamesDoc);
  // Text, a processing instruction and an undeclared entity: events this handler does not want
  // come before the error, so the comparison shows that skipping them does not change where or how
  // the parse fails.
  ztest::WriteFile(dir / "bad.xml", "<r>text<?pi x?><a/>&undeclared;</r>");
  RecordingHandler_var handler = RecordingHandler_var::Adopt(new StartsOnly);
  Outcome outcome = ParseWith(dir / "n.xml", handler);
  ASSERT_EQ(outcome.result, 0) << outcome.error;
  Lines expected = {
      "locator",
      "startDocument",
      "start root {urn:d} root",
      "start p:class {urn:p} class",
      "start class {urn:d} class",
      "start plain {} plain",
      "endDocument",
  };
  EXPECT_EQ(handler->events, expected);
  // No character data reached the handler, not even the line breaks between elements.
  EXPECT_EQ(handler->textBytes, 0u);

  RecordingHandler_var all = NewHandler();
  Outcome wantsAll = ParseWith(dir / "bad.xml", all);
  RecordingHandler_var starts = RecordingHandler_var::Adopt(new StartsOnly);
  Outcome wantsStarts = ParseWith(dir / "bad.xml", starts);
  EXPECT_LT(wantsAll.result, 0);
  // The same failure code and the same message, place included.
  EXPECT_EQ(wantsStarts.result, wantsAll.result);
  EXPECT_EQ(wantsStarts.error, wantsAll.error);
}

TEST(SaxReader, NamesAsWrittenWithoutNamespaces) {
  ztest::TempDir dir;
  ztest::WriteFile(dir / "n.xml", kNamesDoc);
  // "xmlns" is looked up too, because without namespace processing the declarations arrive as
  // plain attributes.
  RecordingHandler_var handler = NewHandler({"name", "p:name", "xmlns"});
  ParseOptions options;
  // The start and end lines below show an empty URI and an empty local name, hence the double
  // blank; no prefix mapping events appear at all.
  options.namespaces = false;
  Outcome outcome = ParseWith(dir / "n.xml", handler, options);
  ASSERT_EQ(outcome.result, 0) << outcome.error;
  // Without namespace processing the namespace declarations are attributes
  // like any other, and neither URI nor local name is given.
  Lines expected = {
      "locator",
      "startDocument",
      "pi app [go]",
      "start root {}  name? p:name? xmlns=urn:d",
      "start p:class {}  name=A p:name? xmlns?",
      "end p:class {} ",
      "start class {}  name=B p:name? xmlns?",
      "end class {} ",
      "start plain {}  name=D p:name=C xmlns=",
      "end plain {} ",
      "end root {} ",
      "endDocument",
  };
  EXPECT_EQ(handler->events, expected);
}

TEST(SaxReader, AttributeValuesResolvedAbsentAndEmptyTold) {
  ztest::TempDir dir;
  // The entity literal "R&#38;#38;D" becomes "R&#38;D" when declared and "R&D" when referenced in
  // the attribute. The attribute list declaration supplies "d" with its default, though the tag
  // omits it.
  ztest::WriteFile(dir / "a.xml",
                   "<!DOCTYPE e [\n"
                   " <!ENTITY co \"R&#38;#38;D\">\n"
                   " <!ATTLIST e d CDATA \"dflt\">\n"
                   "]>\n"
                   "<e a=\"x &amp; &lt;&gt;&quot;&apos; &#233;&#x20AC; &co;\" b=\"\" t=\"1&#9;2\n3\t4\"/>\n");
  // "c" is in no tag and in no attribute list declaration, so it is reported absent.
  RecordingHandler_var handler = NewHandler({"a", "b", "c", "d", "t"});
  Outcome outcome = ParseWith(dir / "a.xml", handler);
  ASSERT_EQ(outcome.result, 0) << outcome.error;
  // A literal tab or line break in a value becomes a blank; a character
  // reference to a tab stays a tab. "c" is absent: failure, value emptied.
  EXPECT_EQ(handler->lastStart, "start e {} e a=x & <>\"' \xC3\xA9\xE2\x82\xAC R&D b= c? d=dflt t=1\t2 3 4");
}

TEST(SaxReader, LatinOneDocumentDeliveredAsUtf8) {
  ztest::TempDir dir;
  // Single Latin-1 bytes in an attribute and in the text; both must come out as two-byte UTF-8
  // sequences.
  ztest::WriteFile(dir / "l.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r n=\"Caf\xE9\">\xE0</r>");
  RecordingHandler_var handler = NewHandler({"n"});
  ASSERT_EQ(ParseWith(dir / "l.xml", handler).result, 0);
  EXPECT_EQ(handler->lastStart, "start r {} r n=Caf\xC3\xA9");
  EXPECT_EQ(handler->text, "\xC3\xA0");
}

// Failed parses give the parser's message and the place, line and column
// counted from 1.
TEST(SaxReader, ErrorTextCarriesLineAndColumn) {
  struct Case {
    const char* name;
    std::string document;
    std::string error;
  };
  const Case cases[] = {
      // expat points at the name in the end tag.
      {"mismatched end tag", "<root>\n  <a></b>\n</root>\n", "mismatched tag at line 2, column 8"},
      {"empty file", "", "no element found at line 1, column 1"},
      {"unbound element prefix", "<p:root/>", "unbound prefix at line 1, column 1"},
      {"invalid byte", "<r>\xFF</r>", "not well-formed (invalid token) at line 1, column 4"},
      // Columns count characters: the second '<' is the seventh character.
      {"after two-byte characters", "<r>\xC3\xA9\xC3\xA9<</r>", "not well-formed (invalid token) at line 1, column 7"},
      {"text after the document element", "<r/>\n<s/>", "junk after document element at line 2, column 1"},
  };
  ztest::TempDir dir;
  // The same file is rewritten for each case, so every parse reads only that case's document.
  for (const Case& c : cases) {
    ztest::WriteFile(dir / "e.xml", c.document);
    Outcome outcome = ParseWith(dir / "e.xml", NewHandler());
    EXPECT_LT(outcome.result, 0) << c.name;
    EXPECT_EQ(outcome.error, c.error) << c.name;
  }
}

TEST(SaxReader, UnknownEncodingFails) {
  ztest::TempDir dir;
  ztest::WriteFile(dir / "u.xml", "<?xml version=\"1.0\" encoding=\"x-unheard-of\"?><r/>");
  Outcome outcome = ParseWith(dir / "u.xml", NewHandler());
  EXPECT_LT(outcome.result, 0);
  // Only the prefix is compared: the column where the unknown encoding is reported is not pinned.
  EXPECT_EQ(outcome.error.rfind("unknown encoding at line 1, column ", 0), 0u) << outcome.error;
}

// The last block read is marked final: a document cut anywhere fails, also
// when the cut falls after the first block and whatever the block size.
TEST(SaxReader, TruncatedDocumentFails) {
  // Over 3 MiB (3 << 20 = 3145728 bytes) of member lines and no closing root tag, so the cut lies
  // far past the first block.
  std::string big = "<root>";
  while (big.size() < (size_t{3} << 20)) big += "<member name=\"m\" id=\"1\"/>\n";
  // Each document ends early: inside an element's content, inside an attribute name, inside a
  // start tag, after the declaration with no element, and the two large ones.
  const std::string documents[] = {"<root><a/>", "<root><a na",     "<root", "<?xml version=\"1.0\"?>",
                                   big,          big + "<member na"};
  // Blocks of 1 and 3 bytes split tokens and the declaration across reads; 4096 gives several
  // blocks for the large documents.
  const size_t chunkSizes[] = {0, 1, 3, 4096};
  ztest::TempDir dir;
  for (const std::string& document : documents) {
    ztest::WriteFile(dir / "t.xml", document);
    for (size_t chunk : chunkSizes) {
      // Only the two large documents are skipped, and only with the 1- and 3-byte blocks; they
      // still run with 0 and 4096. A 3 MiB file read one byte at a time would take about three
      // million reads.
      if (chunk && chunk < 16 && document.size() > 100000) continue;  // byte-wise reads of megabytes: slow, no news
      ParseOptions options;
      options.chunkSize = chunk;
      RecordingHandler_var handler = NewHandler();
      Outcome outcome = ParseWith(dir / "t.xml", handler, options);
      EXPECT_LT(outcome.result, 0) << document.substr(0, 40) << " chunk " << chunk;
      EXPECT_NE(outcome.error.find(" at line "), std::string::npos) << outcome.error;
      // The last event must never be endDocument, so a cut document is never reported as complete;
      // back() needs a non-empty list, and every document here opens, which gives at least the
      // first events.
      EXPECT_NE(handler->events.back(), "endDocument");
    }
  }
}

TEST(SaxReader, UnboundPrefixFailsOnlyWithNamespaces) {
  struct Case {
    const char* document;
    const char* plainName;  // element delivered without namespace processing
  };
  // The third document binds its prefix and must parse in both modes; the first two use a prefix
  // that is never declared.
  const Case cases[] = {
      {"<p:root/>", "start p:root {} "},
      {"<root q:a=\"1\"/>", "start root {} "},
      {"<root xmlns:p=\"urn:p\"><p:a/></root><!-- fine -->", nullptr},
  };
  ztest::TempDir dir;
  for (const Case& c : cases) {
    ztest::WriteFile(dir / "p.xml", c.document);
    Outcome withNamespaces = ParseWith(dir / "p.xml", NewHandler());
    ParseOptions off;
    off.namespaces = false;
    RecordingHandler_var handler = NewHandler();
    Outcome without = ParseWith(dir / "p.xml", handler, off);
    EXPECT_EQ(without.result, 0) << c.document;
    if (c.plainName) {
      EXPECT_LT(withNamespaces.result, 0) << c.document;
      EXPECT_EQ(withNamespaces.error.rfind("unbound prefix at line 1, column ", 0), 0u) << withNamespaces.error;
      // The third event follows locator and startDocument; with no lookups and no local name, it
      // ends in a blank.
      EXPECT_EQ(handler->events.at(2), c.plainName);
    } else {
      EXPECT_EQ(withNamespaces.result, 0) << withNamespaces.error;
    }
  }
}

TEST(SaxReader, FileOfSeveralBlocksReadToTheEnd) {
  std::string document = "<root>\n";
  const int members = 100000;
  for (int i = 1; i <= members; ++i) {
    char line[64];
    // With %06d, every number up to 999999 takes six digits, so the last member is "member100000".
    // The longest line stays well inside the 64-byte buffer.
    snprintf(line, sizeof line, "<m name=\"member%06d\" id=\"%d\"/>\n", i, i);
    document += line;
    // A long value and a multi-byte character somewhere across a block end.
    if (i == 30000) document += "<long v=\"" + std::string(300000, 'v') + "\xC3\xA9\"/>\n";
  }
  document += "</root>\n";
  // Guards the generator: the document must be larger than the blocks it is meant to span.
  ASSERT_GT(document.size(), size_t{3} << 20);
  ztest::TempDir dir;
  ztest::WriteFile(dir / "big.xml", document);
  RecordingHandler_var handler = NewHandler({"name"});
  handler->keepText = false;
  Outcome outcome = ParseWith(dir / "big.xml", handler);
  ASSERT_EQ(outcome.result, 0) << outcome.error;
  // Counts the root, 100000 members and the one long element.
  EXPECT_EQ(handler->startElements, 1 + members + 1);
  EXPECT_EQ(handler->lastStart, "start m {} m name=member100000");
  EXPECT_EQ(handler->events.back(), "endDocument");
}

TEST(SaxReader, DeepElementNestingParses) {
  // 200000 open tags and as many close tags, with no text. The parse must succeed and deliver
  // every start tag without running out of stack.
  const int depth = 200000;
  std::string document;
  for (int i = 0; i < depth; ++i) document += "<d>";
  for (int i = 0; i < depth; ++i) document += "</d>";
  ztest::TempDir dir;
  ztest::WriteFile(dir / "deep.xml", document);
  RecordingHandler_var handler = NewHandler();
  ASSERT_EQ(ParseWith(dir / "deep.xml", handler).result, 0);
  EXPECT_EQ(handler->startElements, depth);
}

// Neither the external subset nor an external entity is ever opened, even
// when the files they name exist.
TEST(SaxReader, ExternalSubsetAndEntitiesNeverRead) {
  ztest::TempDir dir;
  ztest::WriteFile(dir / "secret.ent", "SECRET-TEXT");
  // If the external subset were read, "leak" would expand to DTD-LEAK, "a" would get DTD-DEFAULT
  // and the parameter entity would pull in secret.ent.
  ztest::WriteFile(dir / "ext.dtd",
                   "<!ENTITY leak \"DTD-LEAK\">\n<!ATTLIST r a CDATA \"DTD-DEFAULT\">\n"
                   "<!ENTITY % inner SYSTEM \"" +
                       (dir / "secret.ent") + "\">\n%inner;\n");
  // The internal subset declares an external general entity and an external parameter entity, and
  // references the latter at once. All of them name existing files by absolute path inside the
  // temporary directory.
  ztest::WriteFile(dir / "doc.xml", "<!DOCTYPE r SYSTEM \"" + (dir / "ext.dtd") +
                                        "\" [\n"
                                        " <!ENTITY ext SYSTEM \"" +
                                        (dir / "secret.ent") +
                                        "\">\n"
                                        " <!ENTITY % pe SYSTEM \"" +
                                        (dir / "secret.ent") +
                                        "\">\n"
                                        " %pe;\n"
                                        "]>\n"
                                        "<r b=\"plain\">[&ext;][&leak;]</r>\n");
  RecordingHandler_var handler = NewHandler({"a", "b"});
  Outcome outcome = ParseWith(dir / "doc.xml", handler);
  ASSERT_EQ(outcome.result, 0) << outcome.error;
  // "a?" shows that the attribute default from the external subset was never applied.
  EXPECT_EQ(handler->lastStart, "start r {} r a? b=plain");
  // Both brackets are empty: neither "ext" nor "leak" produced text.
  EXPECT_EQ(handler->text, "[][]");
  // An entity declared only in the unread subset is reported as skipped.
  EXPECT_NE(std::find(handler->events.begin(), handler->events.end(), "skipped leak"), handler->events.end());
}

TEST(SaxReader, ExternalEntityInAttributeFails) {
  ztest::TempDir dir;
  ztest::WriteFile(dir / "secret.ent", "SECRET-TEXT");
  ztest::WriteFile(dir / "doc.xml",
                   "<!DOCTYPE r [<!ENTITY ext SYSTEM \"" + (dir / "secret.ent") + "\">]>\n<r a=\"&ext;\"/>\n");
  Outcome outcome = ParseWith(dir / "doc.xml", NewHandler({"a"}));
  EXPECT_LT(outcome.result, 0);
  EXPECT_EQ(outcome.error.rfind("reference to external entity in attribute at line 2", 0), 0u) << outcome.error;
}

// Ten entities, each ten times the one before: a thousand million copies if
// expanded. The parse fails long before, with little memory used.
TEST(SaxReader, BillionLaughsFails) {
  std::string dtd = "<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n";
  std::string previous = "lol";
  // lol1 holds ten references to lol, lol2 ten to lol1, and so on. lol9 stands for 10^9 copies of
  // "lol", about 3 x 10^9 bytes.
  for (int level = 1; level <= 9; ++level) {
    std::string name = "lol" + std::to_string(level);
    dtd += " <!ENTITY " + name + " \"";
    for (int i = 0; i < 10; ++i) dtd += "&" + previous + ";";
    dtd += "\">\n";
    previous = name;
  }
  dtd += "]>\n";
  // The same expansion is tried in content and in an attribute value; both must hit the
  // amplification limit.
  const std::string documents[] = {dtd + "<lolz>&lol9;</lolz>\n", dtd + "<lolz a=\"&lol9;\"/>\n"};
  ztest::TempDir dir;
  for (const std::string& document : documents) {
    ztest::WriteFile(dir / "lol.xml", document);
    RecordingHandler_var handler = NewHandler({"a"});
    handler->keepText = false;
    Outcome outcome = ParseWith(dir / "lol.xml", handler);
    EXPECT_LT(outcome.result, 0);
    EXPECT_EQ(outcome.error.rfind("limit on input amplification factor (from DTD and entities) breached at line ", 0),
              0u)
        << outcome.error;
    // Less than 64 MiB (67108864 bytes) of text arrived before the failure, far below the full
    // expansion.
    EXPECT_LT(handler->textBytes, size_t{64} << 20);
  }
}

// A long chain of entities, each naming the one before, expands to one
// letter but would take one stack frame per link: refused before expansion.
TEST(SaxReader, DeeplyNestedEntitiesRefused) {
  const int links = 100000;
  std::string upward = "<!DOCTYPE r [\n<!ENTITY e0 \"x\">\n";
  std::string downward = "<!DOCTYPE r [\n";
  // Upward: each entity refers to one already declared, so the depth grows with each declaration.
  for (int i = 1; i < links; ++i)
    upward += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";\">\n";
  // Downward: each entity refers to one not yet declared, and e0, declared last, closes the whole
  // chain at once.
  for (int i = links - 1; i >= 1; --i)
    downward += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";\">\n";
  downward += "<!ENTITY e0 \"x\">\n";
  const std::string last = std::to_string(links - 1);
  // Chains used from content and from an attribute, and, downward, from a declared attribute
  // default that is expanded while the subset is read, before <r/> is reached.
  const std::string documents[] = {
      upward + "]>\n<r>&e" + last + ";</r>\n",
      upward + "]>\n<r a=\"&e" + last + ";\"/>\n",
      downward + "]>\n<r>&e" + last + ";</r>\n",
      downward + "<!ATTLIST r a CDATA \"&e" + last + ";\">\n]>\n<r/>\n",
  };
  ztest::TempDir dir;
  for (const std::string& document : documents) {
    ztest::WriteFile(dir / "chain.xml", document);
    Outcome outcome = ParseWith(dir / "chain.xml", NewHandler());
    EXPECT_LT(outcome.result, 0);
    EXPECT_EQ(outcome.error.rfind("entity references nested too deeply at line ", 0), 0u) << outcome.error;
  }
}

TEST(SaxReader, ModeratelyNestedEntitiesExpand) {
  std::string document = "<!DOCTYPE r [\n<!ENTITY e0 \"x\">\n";
  // Only 63 links above e0: shallow enough to expand to the single "x", in the attribute as well
  // as in the content.
  for (int i = 1; i < 64; ++i)
    document += "<!ENTITY e" + std::to_string(i) + " \"&e" + std::to_string(i - 1) + ";\">\n";
  document += "]>\n<r a=\"&e63;\">&e63;</r>\n";
  ztest::TempDir dir;
  ztest::WriteFile(dir / "chain.xml", document);
  RecordingHandler_var handler = NewHandler({"a"});
  Outcome outcome = ParseWith(dir / "chain.xml", handler);
  ASSERT_EQ(outcome.result, 0) << outcome.error;
  EXPECT_EQ(handler->lastStart, "start r {} r a=x");
  EXPECT_EQ(handler->text, "x");
}

TEST(SaxReader, UnreadableFileToldBySystemText) {
  ztest::TempDir dir;
  // A directory named like the document, so the open fails with "Is a directory".
  ztest::MakeDirs(dir / "x.xml");
  ztest::WriteFile(dir / "locked.xml", "<r/>");
  // Mode 0 denies reading, except to root; the case for this file is therefore added only for
  // another effective user.
  chmod((dir / "locked.xml").c_str(), 0);
  struct Case {
    std::string path;
    const char* error;
    bool opens;  // the failure comes with the first read, after the document started
  };
  std::vector<Case> cases = {
      {dir / "x.xml", "cannot read file: Is a directory", false},
      {dir / "missing.xml", "cannot read file: No such file or directory", false},
      {"", "cannot read file: No such file or directory", false},
      // Opens, but its first page is not mapped: every read fails.
      {"/proc/self/mem", "cannot read file: Input/output error", true},
  };
  if (geteuid() != 0) cases.push_back({dir / "locked.xml", "cannot read file: Permission denied", false});
  for (const Case& c : cases) {
    RecordingHandler_var handler = NewHandler();
    Outcome outcome = ParseWith(c.path, handler);
    EXPECT_LT(outcome.result, 0) << c.path;
    EXPECT_EQ(outcome.error, c.error) << c.path;
    // When the open fails, no event is delivered at all; /proc/self/mem opens, so the locator and
    // startDocument arrive before its first read fails.
    EXPECT_EQ(handler->events, c.opens ? (Lines{"locator", "startDocument"}) : Lines()) << c.path;
  }
}

// Where a block ends changes nothing: the same file read whole and in blocks
// of 1 to 5 bytes gives the same events and the same text.
TEST(SaxReader, SameEventsWhateverTheBlockSize) {
  // Declaration, internal subset with an entity and an attribute default, prefix, comment,
  // processing instruction, CDATA, and two-, three- and four-byte characters. Blocks of 1 to 5
  // bytes split each of these sequences across reads somewhere.
  const std::string document =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE idx [<!ENTITY co \"R&#38;#38;D\"><!ATTLIST fw depth CDATA \"2\">]>\n"
      "<idx xmlns:p=\"urn:p\"><fw name=\"Caf\xC3\xA9 &co;\"/>\n"
      "<!-- comment --><?pi data?><p:class name=\"long-name-" +
      std::string(40, 'n') +
      "\"/>"
      "<class name=\"\xE2\x82\xAC\">text &amp; more<![CDATA[<raw>]]>\xF0\x9F\x98\x80</class></idx>";
  ztest::TempDir dir;
  ztest::WriteFile(dir / "s.xml", document);
  const std::vector<std::string> lookups = {"name", "depth"};
  RecordingHandler_var whole = NewHandler(lookups);
  ASSERT_EQ(ParseWith(dir / "s.xml", whole).result, 0);
  // The line break after the first child is text inside idx; "&amp;" becomes "&", the CDATA
  // section comes out raw, and the four-byte character follows. The line breaks before the root
  // are not text.
  EXPECT_EQ(whole->text, "\ntext & more<raw>\xF0\x9F\x98\x80");
  for (size_t chunk = 1; chunk <= 5; ++chunk) {
    RecordingHandler_var handler = NewHandler(lookups);
    ParseOptions options;
    options.chunkSize = chunk;
    ASSERT_EQ(ParseWith(dir / "s.xml", handler, options).result, 0) << chunk;
    EXPECT_EQ(handler->events, whole->events) << chunk;
    EXPECT_EQ(handler->text, whole->text) << chunk;
  }
}

// Bytes in memory parse as the same bytes in a file: events, text, result
// and message, whole and in small blocks.
TEST(SaxReader, BytesInMemoryParseAsTheFile) {
  const std::string documents[] = {
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"&#38;amp;x\">]>\n<r a=\"&e;\"><c n=\"\xC3\xA9\"/>t&e;</r>\n",
      "<r><a></r>",
      "<r",
      "",
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a \"&b;\">\n<!ENTITY b \"&a;\">\n]>\n<r>&a;</r>\n",
      std::string("<r>\0</r>", 8),
  };
  ztest::TempDir dir;
  for (const std::string& document : documents) {
    SCOPED_TRACE(document);
    ztest::WriteFile(dir / "m.xml", document);
    RecordingHandler_var fromFile = NewHandler({"a", "n"});
    const Outcome file = ParseWith(dir / "m.xml", fromFile);
    // Whole and in small blocks: result, message, events and text must all match the file's.
    for (size_t chunk : {size_t{0}, size_t{1}, size_t{3}}) {
      RecordingHandler_var fromMemory = NewHandler({"a", "n"});
      ParseOptions options;
      options.fromMemory = true;
      options.chunkSize = chunk;
      const Outcome memory = ParseWith(dir / "m.xml", fromMemory, options);
      EXPECT_EQ(memory.result, file.result) << chunk;
      EXPECT_EQ(memory.error, file.error) << chunk;
      EXPECT_EQ(fromMemory->events, fromFile->events) << chunk;
      EXPECT_EQ(fromMemory->text, fromFile->text) << chunk;
    }
  }
}

TEST(SaxReader, NegativeEventResultStopsTheParse) {
  ztest::TempDir dir;
  ztest::WriteFile(dir / "stop.xml", "<r>\n<a/>\n<b/>\n</r>\n");
  RecordingHandler_var handler = NewHandler();
  // The handler records the second start tag and then returns a negative result; nothing after it
  // is delivered, not even endDocument.
  handler->failAtElement = 2;
  Outcome outcome = ParseWith(dir / "stop.xml", handler);
  EXPECT_LT(outcome.result, 0);
  EXPECT_EQ(outcome.error.rfind("parsing aborted at line 2, column ", 0), 0u) << outcome.error;
  Lines expected = {"locator", "startDocument", "start r {} r", "start a {} a"};
  EXPECT_EQ(handler->events, expected);
}

TEST(SaxReader, WithoutHandlerOnlyChecksTheDocument) {
  ztest::TempDir dir;
  ztest::WriteFile(dir / "good.xml", "<r><a/></r>");
  ztest::WriteFile(dir / "bad.xml", "<r><a></r>");
  // A null handle: the document is still parsed fully, so well-formedness errors are found.
  EXPECT_EQ(ParseWith(dir / "good.xml", RecordingHandler_var()).result, 0);
  EXPECT_LT(ParseWith(dir / "bad.xml", RecordingHandler_var()).result, 0);
}

TEST(SaxReader, OneReaderParsesFileAfterFile) {
  ztest::TempDir dir;
  ztest::WriteFile(dir / "1.xml", "<one/>");
  ztest::WriteFile(dir / "2.xml", "<two xmlns:p=\"urn:p\"><p:x/></two>");
  VQTIXMLSAX2Factory_var factory;
  ASSERT_EQ(CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX), 0);
  VQTISAXXMLReader_var reader;
  ASSERT_EQ(factory->CreateXMLReader(reader), 0);
  RecordingHandler_var handler = NewHandler();
  ASSERT_EQ(reader->SetContentHandler(VQTISAXContentHandler_var(handler)), 0);
  // One reader parses two files in turn; the handler's counts add up across both parses: one
  // element, then two.
  EXPECT_EQ(reader->Parse(VQTUnicodeString((dir / "1.xml").c_str())), 0);
  EXPECT_EQ(reader->Parse(VQTUnicodeString((dir / "2.xml").c_str())), 0);
  EXPECT_EQ(handler->startElements, 3);
  // The prefix bound in the second file resolves there, so no state is left over from the first
  // parse.
  EXPECT_EQ(handler->lastStart, "start p:x {urn:p} x");
}

TEST(SaxReader, LocatorGivesThePlaceOfTheEvent) {
  struct PlaceHandler : VQTSAXDefaultHandler {
    const VQTISAXLocator* locator = nullptr;
    std::vector<std::string> places;
    // Only the pointer is kept, and it is read later during each start tag, so it is used while
    // the parse runs.
    int SetDocumentLocator(const VQTISAXLocator* l) override {
      locator = l;
      return 0;
    }
    int StartElement(const VQTUnicodeString&, const VQTUnicodeString&, const VQTUnicodeString& qName,
                     const VQTISAXAttributes_var&) override {
      places.push_back(saxtest::Str(qName) + "@" + std::to_string(locator->GetLineNumber()) + ":" +
                       std::to_string(locator->GetColumnNumber()));
      return 0;
    }
  };
  ztest::TempDir dir;
  ztest::WriteFile(dir / "loc.xml", "<r>\n  <a/>\n<b/></r>");
  VQTVar<PlaceHandler> handler = VQTVar<PlaceHandler>::Adopt(new PlaceHandler);
  VQTIXMLSAX2Factory_var factory;
  ASSERT_EQ(CreateVQTIXMLSAX2Factory(factory, CLSID_XML4C5_SAX), 0);
  VQTISAXXMLReader_var reader;
  ASSERT_EQ(factory->CreateXMLReader(reader), 0);
  ASSERT_EQ(reader->SetContentHandler(VQTISAXContentHandler_var(handler)), 0);
  ASSERT_EQ(reader->Parse(VQTUnicodeString((dir / "loc.xml").c_str())), 0);
  // Each place is that of the start tag's '<', counted from 1: "  <a/>" starts at column 3.
  EXPECT_EQ(handler->places, (Lines{"r@1:1", "a@2:3", "b@3:1"}));
}

}  // namespace
