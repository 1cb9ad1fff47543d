// jslink.js as a whole: entries, doublons, limits, and the failures of
// opening and closing the file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "linkscript/editJS.h"
#include "odb/ztODB.h"
#include "test_support.h"
#include "ws_builder.h"

namespace {

std::string Expected(const std::string& kase) {
  return ztest::ReadFile(std::string(ZTRFX_TEST_DATA) + "/linkscript/" + kase + "/jslink.js");
}

// Runs the writer into `dir` and returns what it printed and its result.
ztest::Captured RunWriter(const std::string& dir) {
  return ztest::Capture([&] {
    editJS js;
    return js.startEditJS(dir.c_str());
  });
}

class LinkScript : public ::testing::Test {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
  ztest::TempDir dir;
};

// Every listed kind, keys and file names escaped, methods, data members and a
// member without framework left out, a name documented twice, an empty name.
void BuildEntries(ztest::WsFixture& f) {
  ztODBFramework* bar = f.Fw("Bar");
  ztODBFramework* baz = f.Fw("Baz");
  f.Class("Foo", bar, "Foo_8h").setId(1);
  f.Class("Foo", baz, "Foo2").setId(2);
  f.Class("IThing", bar, "IThing", ztODBInterfaceBit);
  f.Class("Impl", bar, "impl").SetAlias("Shown");
  f.Method("make", bar, "make&build", nullptr, nullptr, "()");
  f.Add<ztODBDefine>("MAX<x>", bar, "lt<gt>");
  f.Add<ztODBEnum>("Color", bar, "it's");
  f.Add<ztODBStruct>("Pt", bar, "q\"q");
  f.Add<ztODBTypedef>("T\"q\\b\tc\xc3\xa9\x7f", bar, "t");
  f.Method("draw", bar, "Foo_8h", "Foo", "class", "()");
  f.Data("count", bar, "Foo_8h", "Foo", "class");
  f.Method("orphan", nullptr, "orphan", nullptr, nullptr, "()");
  f.Method("noPage", bar, "", nullptr, nullptr, "()");
  f.Method(std::string(255, 'n'), bar, "long", nullptr, nullptr, "()");  // name too long: stays empty
  f.Add<ztODBTypedef>("%s%d", bar, "pct%");
}

TEST_F(LinkScript, WritesOneEntryPerListedMember) {
  ztest::WsFixture f;
  BuildEntries(f);
  ztest::Captured c = RunWriter(dir.path());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(ztest::ReadFile(dir / "jslink.js"), Expected("entries"));
}

TEST_F(LinkScript, OneEntryPerDoublonFileName) {
  ztest::WsFixture f;
  ztODBFramework* fw = f.Fw("Dbl");
  auto doublon = [](ztODBFwMember& m, const char* fileName) {
    m.SetContainDoublon(1);
    m.SetDoublonFName(VQTUnicodeString(fileName));
  };
  doublon(f.Method("dup", fw, "dup0", nullptr, nullptr, "(int)", "", 9), "dup_page");
  doublon(f.Method("dup", fw, "dup1", nullptr, nullptr, "(int)", "", 8), "dup_page");
  doublon(f.Add<ztODBTypedef>("aDup", fw, "t"), "dup_page");
  doublon(f.Class("Klass", fw, "k1"), "k_page");
  doublon(f.Class("Klass", fw, "k2"), "k_page");
  doublon(f.Method("e1", fw, "e1", nullptr, nullptr, "()"), "");
  doublon(f.Method("e2", fw, "e2", nullptr, nullptr, "()"), "");
  doublon(f.Method("special", fw, "x", nullptr, nullptr, "()"), "d&<>'\"");
  doublon(f.Method("noStem", fw, "", nullptr, nullptr, "()"), "ns_page");
  // A method's doublon name is never taken: methods do not reach the table.
  doublon(f.Method("dm", fw, "x", "Klass", "class", "()"), "m_page");
  doublon(f.Add<ztODBDefine>("zLater", fw, "z"), "m_page");
  ztest::Captured c = RunWriter(dir.path());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(ztest::ReadFile(dir / "jslink.js"), Expected("doublons"));
}

TEST_F(LinkScript, FileNamesUpTo229BytesAndKeysUpTo254) {
  ztest::WsFixture f;
  ztODBFramework* fw = f.Fw("L");
  f.Method("a229", fw, std::string(229, 'p'), nullptr, nullptr, "()");
  f.Method("b230", fw, std::string(230, 'q'), nullptr, nullptr, "()");
  f.Method("c_amp", fw, "a&" + std::string(227, 'p'), nullptr, nullptr, "()");
  f.Method("d_amp", fw, "a&" + std::string(228, 'p'), nullptr, nullptr, "()");
  f.Class(std::string(254, 'k'), fw, "K");
  ztest::Captured c = RunWriter(dir.path());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(ztest::ReadFile(dir / "jslink.js"), Expected("limits"));
}

// A page file name is listed exactly when transcode escapes it without a
// cut, and as transcode escapes it.
TEST_F(LinkScript, PageFileNamesAsTranscodeEscapesThem) {
  const std::string names[] = {
      "&<>'\"",
      std::string(229, 'p'),
      std::string(230, 'p'),
      "q'" + std::string(227, 'p'),
      "q'" + std::string(228, 'p'),
      std::string(7, '&') + std::string(190, 'p'),
      std::string(7, '&') + std::string(215, 'p'),
      std::string(240, 'p') + "&",
      std::string(100, '<') + std::string(100, '>'),
      std::string(254, '"'),
  };
  const std::string empty = Expected("empty");
  const std::string header = "var objetIdx=new Array;\n";
  ASSERT_EQ(empty.compare(0, header.size(), header), 0);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ztODBContext::ResetForTests();
    ztest::WsFixture f;
    f.Add<ztODBTypedef>("T", f.Fw("F"), name);
    ztest::TempDir d;
    ASSERT_EQ(RunWriter(d.path()).result, 0);

    int capacity = static_cast<int>(name.size()) + 1;
    char* escaped = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
    ASSERT_NE(escaped, nullptr);
    bool listed = editJS::transcode(name.c_str(), capacity, escaped, capacity) == 0;
    std::string entry = listed ? "objetIdx[\"T\"]=\"../F/" + std::string(escaped) + ".htm\";\n" : "";
    free(escaped);
    EXPECT_EQ(ztest::ReadFile(d / "jslink.js"), header + entry + empty.substr(header.size()));
  }
}

// A doublon file name has no field limit of its own: whatever its length,
// it is listed exactly when transcode escapes it within 255 bytes, like a
// page file name, and a longer one leaves its entry out.
TEST_F(LinkScript, DoublonFileNamesOfAnyLengthAsTranscodeEscapesThem) {
  const std::string names[] = {
      std::string(229, 'd'),      std::string(230, 'd'),        std::string(254, 'd'),        std::string(255, 'd'),
      std::string(256, 'd'),      std::string(300, 'd'),        std::string(300, '&'),        std::string(1 << 10, '"'),
      std::string(64 << 10, 'd'), std::string(1 << 20, '\x80'), "a&" + std::string(227, 'd'),
  };
  const std::string empty = Expected("empty");
  const std::string header = "var objetIdx=new Array;\n";
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    ztODBContext::ResetForTests();
    ztest::WsFixture f;
    ztODBTypedef& t = f.Add<ztODBTypedef>("T", f.Fw("F"), "t");
    t.SetContainDoublon(1);
    t.SetDoublonFName(VQTUnicodeString(name.c_str()));
    ztest::TempDir d;
    ztest::Captured c = RunWriter(d.path());
    ASSERT_EQ(c.result, 0);
    EXPECT_EQ(c.out, "");

    int capacity = static_cast<int>(name.size()) + 1;
    char* escaped = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
    ASSERT_NE(escaped, nullptr);
    bool listed = editJS::transcode(name.c_str(), capacity, escaped, capacity) == 0;
    std::string entry = listed ? "objetIdx[\"T\"]=\"../F/" + std::string(escaped) + ".htm\";\n" : "";
    free(escaped);
    EXPECT_EQ(listed, name.size() <= 229);
    EXPECT_EQ(ztest::ReadFile(d / "jslink.js"), header + entry + empty.substr(header.size()));
  }
}

TEST_F(LinkScript, MethodsAndDataMembersOnlyGiveAnEmptyTable) {
  ztest::WsFixture f;
  ztODBFramework* fw = f.Fw("F");
  f.Method("m", fw, "C", "C", "class", "()");
  f.Data("d", fw, "C", "C", "class");
  ztest::Captured c = RunWriter(dir.path());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(ztest::ReadFile(dir / "jslink.js"), Expected("empty"));
}

TEST_F(LinkScript, WithoutWorkspaceTheTableIsEmpty) {
  ztest::Captured c = RunWriter(dir.path());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(ztest::ReadFile(dir / "jslink.js"), Expected("empty"));
}

TEST_F(LinkScript, ReplacesAnEarlierScript) {
  ztest::WriteFile(dir / "jslink.js", std::string(5000, 'x'));
  ztest::WsFixture f;
  ztest::Captured c = RunWriter(dir.path());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(ztest::ReadFile(dir / "jslink.js"), Expected("empty"));
}

// The index directory path has no length limit.
TEST_F(LinkScript, WritesUnderALongDirectoryPath) {
  std::string deep = dir.path();
  while (deep.size() < 300) deep += "/" + std::string(40, 'd');
  ztest::MakeDirs(deep);
  ztest::WsFixture f;
  ztest::Captured c = RunWriter(deep);
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(ztest::ReadFile(deep + "/jslink.js"), Expected("empty"));
}

TEST_F(LinkScript, NullDirectoryWritesNothing) {
  ztest::WsFixture f;
  ztest::Captured c = ztest::Capture([] {
    editJS js;
    return js.startEditJS(nullptr);
  });
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.out, "");
}

TEST_F(LinkScript, OpenFailureIsReportedAndFailsTheStep) {
  ztest::WsFixture f;
  f.Class("Foo", f.Fw("Bar"), "Foo");
  ztest::MakeDirs(dir / "jslink.js");  // a directory in the file's place
  ztest::Captured c = RunWriter(dir.path());
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.out, "Cannot open js file: " + dir.path() + "/jslink.js \n");
  EXPECT_EQ(c.err, "");

  std::string missing = dir / "no_such_dir";
  c = RunWriter(missing);
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.out, "Cannot open js file: " + missing + "/jslink.js \n");
}

// Writes to /dev/full fail; the failure shows when the file is closed.
TEST_F(LinkScript, CloseFailureIsReportedAndFailsTheStep) {
  ASSERT_EQ(symlink("/dev/full", (dir / "jslink.js").c_str()), 0);
  ztest::WsFixture f;
  f.Class("Foo", f.Fw("Bar"), "Foo");
  ztest::Captured c = RunWriter(dir.path());
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.out, "##Error while closing *indexFile\n");
}

// The table header is written by initJSStream, the closing script by
// closeJSStream; a second close does nothing.
TEST_F(LinkScript, StepsCanBeCalledOneByOne) {
  ztest::WsFixture f;
  editJS js;
  EXPECT_EQ(js.initJSStream(dir.path().c_str()), 0);
  EXPECT_EQ(js.editJSData(dir.path().c_str()), 0);
  EXPECT_EQ(js.closeJSStream(), 0);
  EXPECT_EQ(js.closeJSStream(), 0);
  EXPECT_EQ(ztest::ReadFile(dir / "jslink.js"), Expected("empty"));
  editJSWrittenDoublons written;
  ztODBDefine loose;
  EXPECT_EQ(js.editJSArray(&loose, written), 0);  // nothing open: nothing written
  EXPECT_EQ(js.editJSArray(nullptr, written), 0);
}

// A writer dropped between initJSStream and closeJSStream closes its file:
// no descriptor is left behind and the entries written so far are on disk,
// without the closing script.
TEST_F(LinkScript, DestructorClosesAnOpenScript) {
  ztest::WsFixture f;
  f.Class("Foo", f.Fw("Bar"), "Foo");
  const int before = ztest::OpenDescriptors();
  {
    editJS js;
    ASSERT_EQ(js.initJSStream(dir.path().c_str()), 0);
    ASSERT_EQ(js.editJSData(dir.path().c_str()), 0);
  }
  EXPECT_EQ(ztest::OpenDescriptors(), before);
  EXPECT_EQ(ztest::ReadFile(dir / "jslink.js"), "var objetIdx=new Array;\nobjetIdx[\"Foo\"]=\"../Bar/Foo.htm\";\n");
}

}  // namespace
