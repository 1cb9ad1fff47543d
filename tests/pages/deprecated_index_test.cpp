// The deprecated index of both flavours: release sections and their order,
// entries of every kind, and the failures of opening, writing and closing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "odb/ztODB.h"
#include "pages/DeprecatedIndex.h"
#include "test_support.h"
#include "ws_builder.h"

namespace {

std::string Expected(const std::string& kase, const std::string& page) {
  return ztest::ReadFile(std::string(ZTRFX_TEST_DATA) + "/pages/" + kase + "/" + page);
}

typedef int (*DeprecatedWriter)(VQTUnicodeString&, ztODBWorkspace&);

ztest::Captured RunWriter(DeprecatedWriter writer, const std::string& dir, ztODBWorkspace& ws) {
  return ztest::Capture([&] {
    VQTUnicodeString indexDir(dir.c_str());
    return writer(indexDir, ws);
  });
}

class DeprecatedIndex : public ::testing::Test {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
  ztest::TempDir dir;
};

template <class T>
T& Deprecated(T& member, const char* tag) {
  member.setDeprecatedTag(VQTUnicodeString(tag));
  return member;
}

// Every kind, with tags whose order shows the release comparison:
// V5R10 before V5R9, V6R2 after V5R10, equal numbers in the order first met,
// X5R1 and V7R1 both under "unknown" after every numbered tag, the two-byte
// tag V5 (equal to everything) where it was met, V5R10 and v5R10 apart, and
// V6R77 whose only member has no framework.
void BuildTags(ztest::WsFixture& f) {
  ztODBFramework* fw = f.Fw("Depr");
  Deprecated(f.Class("Alpha", fw, "A", ztODBCollectionBit), "V5R10");
  Deprecated(f.Method("alphaRun", fw, "A", "Alpha", "class", "(int 'n')", "runs"), "V5R10");
  Deprecated(f.Method("beta", fw, "G", nullptr, nullptr, "()"), "V5R9");
  Deprecated(f.Data("count", fw, "A", "Alpha", "class", "counter"), "V6R2");
  Deprecated(f.Data("field", fw, "P", "Pt", "struct"), "V6R2");
  Deprecated(f.Class("IFace", fw, "I", ztODBInterfaceBit, "iface"), "v5R10");
  Deprecated(f.Class("Boom", fw, "B", ztODBExceptionBit), "X5R1");
  Deprecated(f.Add<ztODBDefine>("MAXV", fw, "M"), "V7R1");
  Deprecated(f.Add<ztODBEnum>("Color", fw, "C"), "V6R10");
  Deprecated(f.Add<ztODBTypedef>("Tid", fw, "T", "100%s off"), "V4R1");
  Deprecated(f.Add<ztODBStruct>("Pt", fw, "P"), "V5R10");
  Deprecated(f.Class("ICol", fw, "IC", ztODBInterfaceBit | ztODBCollectionBit), "V6R2");
  Deprecated(f.Add<ztODBTypedef>("lost", nullptr, "L"), "V6R77");
  f.Class("Plain", fw, "N");  // not deprecated
  Deprecated(f.Add<ztODBEnum>("Zed", fw, "Z", "z"), "V5");
}

TEST_F(DeprecatedIndex, CppPageGroupsByRelease) {
  ztest::WsFixture f;
  BuildTags(f);
  ztest::Captured c = RunWriter(geneDeprecated, dir.path(), f.ws());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(ztest::ReadFile(dir / "Deprecated.htm"), Expected("deprecated_tags", "Deprecated.htm"));
}

TEST_F(DeprecatedIndex, IdlPageGroupsByRelease) {
  ztest::WsFixture f;
  BuildTags(f);
  ztest::Captured c = RunWriter(idlGeneDeprecated, dir.path(), f.ws());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(ztest::ReadFile(dir / "PYQDeprecatedIdx.htm"), Expected("deprecated_tags", "PYQDeprecatedIdx.htm"));
}

// A class stands under its alias, longer or shorter than its stored name:
// initial section and entry both use it.
TEST_F(DeprecatedIndex, AClassStandsUnderItsAlias) {
  struct {
    const char* name;
    const char* alias;
  } const cases[] = {{"Impl", "ShownAlias"}, {"Implementation", "Sh"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.alias);
    ztest::TempDir d;
    ztest::WsFixture f;
    Deprecated(f.Class(k.name, f.Fw("F"), "Impl", 0, "aliased"), "V5R10").SetAlias(k.alias);
    ASSERT_EQ(RunWriter(geneDeprecated, d.path(), f.ws()).result, 0);
    std::string page = ztest::ReadFile(d / "Deprecated.htm");
    EXPECT_NE(
        page.find("</dl>\n<h2>\n<a name=\"Thumb-S\"><b> S </b></a>\n</h2>\n<dl>\n <dt><a href=\"../F/Impl.htm\"><b>" +
                  std::string(k.alias) + "</b></a>\nclass <dd>\naliased\n</dl>\n"),
        std::string::npos);
  }
}

TEST_F(DeprecatedIndex, EmptyWorkspaceGivesHeadAndFoot) {
  ztest::WsFixture f;
  ztest::Captured c = RunWriter(geneDeprecated, dir.path(), f.ws());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(ztest::ReadFile(dir / "Deprecated.htm"), Expected("deprecated_empty", "Deprecated.htm"));
}

TEST_F(DeprecatedIndex, NothingDeprecatedGivesTheHeadingOnly) {
  ztest::WsFixture f;
  f.Class("Plain", f.Fw("F"), "P");
  ztest::Captured c = RunWriter(idlGeneDeprecated, dir.path(), f.ws());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(ztest::ReadFile(dir / "PYQDeprecatedIdx.htm"), Expected("deprecated_none", "PYQDeprecatedIdx.htm"));
}

TEST_F(DeprecatedIndex, OpenFailureNamesThePagePath) {
  struct {
    DeprecatedWriter writer;
    const char* page;
  } const cases[] = {{geneDeprecated, "Deprecated.htm"}, {idlGeneDeprecated, "PYQDeprecatedIdx.htm"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.page);
    ztest::TempDir d;
    ztest::MakeDirs(d / k.page);  // a directory in the page's place
    ztest::WsFixture f;
    ztest::Captured c = RunWriter(k.writer, d.path(), f.ws());
    EXPECT_EQ(c.result, -1);
    EXPECT_EQ(c.out, "Cannot open Deprecated.htm file: " + (d / k.page) + " \n");
  }
}

// A page that cannot be written (small: the failure shows at the close;
// large: already while the body goes out) is reported once, with the index
// directory path, and the result is 1.
TEST_F(DeprecatedIndex, WriteOrCloseFailureIsReportedOnce) {
  for (int members : {1, 400}) {
    SCOPED_TRACE(members);
    ztest::TempDir d;
    ASSERT_EQ(symlink("/dev/full", (d / "Deprecated.htm").c_str()), 0);
    ztest::WsFixture f;
    ztODBFramework* fw = f.Fw("F");
    for (int i = 0; i < members; ++i)
      Deprecated(f.Add<ztODBEnum>("e" + std::to_string(i), fw, "E", std::string(40, 'a')), "V5R1");
    ztest::Captured c = RunWriter(geneDeprecated, d.path(), f.ws());
    EXPECT_EQ(c.result, 1);
    EXPECT_EQ(c.out, "error while wrtting or closing file deprecated.htm path '" + d.path() + "' \n");
  }
}

}  // namespace
