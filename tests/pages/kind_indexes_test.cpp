// The kind indexes of both flavours: every page against its expected file,
// routing, sections and home links, and the failures of opening and closing.

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>

#include "odb/ztODB.h"
#include "pages/KindIndexes.h"
#include "test_support.h"
#include "ws_builder.h"

namespace {

typedef int (*KindWriter)(VQTUnicodeString&, ztODBWorkspace&);

std::set<std::string> FilesIn(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

// Every file of tests/data/pages/<kase> equals the file of that name written
// into `dir`, and `dir` holds no other file.
void ExpectPages(const std::string& kase, const std::string& dir) {
  std::string expectedDir = std::string(ZTRFX_TEST_DATA) + "/pages/" + kase;
  std::set<std::string> expected = FilesIn(expectedDir);
  ASSERT_FALSE(expected.empty()) << expectedDir;
  for (const std::string& name : expected) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ztest::ReadFile(dir + "/" + name), ztest::ReadFile(expectedDir + "/" + name));
  }
}

// Descriptors open in this process: a page left open after the call shows here.
size_t OpenDescriptors() { return FilesIn("/proc/self/fd").size(); }

ztest::Captured RunWriter(KindWriter writer, const std::string& dir, ztODBWorkspace& ws) {
  return ztest::Capture([&] {
    VQTUnicodeString indexDir(dir.c_str());
    return writer(indexDir, ws);
  });
}

class KindIndexes : public ::testing::Test {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
  ztest::TempDir dir;
};

// One or more members on every C++ page: classes routed by characteristics
// (exception beats notification beats collection; an interface with the
// exception bit stays an interface), Alpha before alpha in one section,
// digit and underscore sections, a struct page whose only entry starts with
// a blank, members without framework or name left out.
void BuildCpp(ztest::WsFixture& f) {
  ztODBFramework* fw = f.Fw("Fw");
  ztODBFramework* gw = f.Fw("Gw");
  f.Class("Plain", fw, "Plain");
  f.Class("Pane", fw, "Pane");
  f.Class("Impl", fw, "Impl", 0, "shown class").SetAlias("Shown");
  f.Class("Ex", fw, "Ex", ztODBExceptionBit | ztODBNotificationBit | ztODBCollectionBit);
  f.Class("Note", fw, "Note", ztODBNotificationBit | ztODBCollectionBit, "a note");
  f.Class("Coll", fw, "Coll", ztODBCollectionBit);
  f.Class("IFace", fw, "IFace", ztODBInterfaceBit | ztODBExceptionBit, "iface");
  f.Method("alpha", fw, "Plain", "Plain", "class", "(int 'a')", "first");
  f.Method("Alpha", fw, "Plain", "Plain", "class", "()");
  f.Data("count", fw, "Plain", "Plain", "class", "n");
  f.Data("y", fw, "Pt", "Pt", "struct");
  f.Method("make", fw, "make_8h", nullptr, nullptr, "(void)", "builds 100%d");
  f.Add<ztODBDefine>("MAX_V", fw, "defs");
  f.Add<ztODBEnum>("Color", fw, "defs");
  f.Add<ztODBStruct>(" Blank", fw, "blank", "b");
  f.Add<ztODBTypedef>("2d", fw, "types");
  f.Add<ztODBTypedef>("Tid", gw, "types");
  f.Add<ztODBTypedef>("_tid", fw, "types");
  f.Add<ztODBEnum>("Lost", nullptr, "defs");
  f.Method(std::string(255, 'g'), fw, "x", nullptr, nullptr, "()");  // name too long: stays empty
}

TEST_F(KindIndexes, CppPagesAndHome) {
  ztest::WsFixture f;
  BuildCpp(f);
  ztest::Captured c = RunWriter(geneAllIdx, dir.path(), f.ws());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.out, "");
  ExpectPages("kind_cpp", dir.path());
  EXPECT_EQ(FilesIn(dir.path()).size(), 13u);
}

TEST_F(KindIndexes, CppEmptyWorkspace) {
  ztest::WsFixture f;
  ztest::Captured c = RunWriter(geneAllIdx, dir.path(), f.ws());
  EXPECT_EQ(c.result, 0);
  ExpectPages("kind_cpp_empty", dir.path());
}

// Interfaces (a collection one too) as objects, methods and properties apart,
// an enum page whose only entry starts with a blank, a typedef without page
// file name (its initial is in the thumb bar, its entry is not written), and
// kinds this flavour does not index.
void BuildIdl(ztest::WsFixture& f) {
  ztODBFramework* fw = f.Fw("Obj");
  f.Class("IShape", fw, "IShape", ztODBInterfaceBit, "shape");
  f.Class("ICollect", fw, "ICollect", ztODBInterfaceBit | ztODBCollectionBit);
  f.Class("NotIface", fw, "NotIface");
  f.Method("area", fw, "IShape", "IShape", "interface", "(double 'u')", "area of it");
  f.Method("Area", fw, "IShape", "IShape", "interface", "()");
  f.Method("color", fw, "IShape", "IShape", "interface", "", "", 1);
  f.Method("width", fw, "IShape", "IShape", "interface", "", "w", 1);
  f.Add<ztODBEnum>(" Spaced", fw, "enums");
  f.Add<ztODBTypedef>("Handle", fw, "types");
  f.Add<ztODBTypedef>("noPage", fw, "");
  f.Method("gf", fw, "g", nullptr, nullptr, "()");
  f.Data("dm", fw, "IShape", "IShape", "interface");
  f.Add<ztODBStruct>("st", fw, "s");
  f.Add<ztODBDefine>("df", fw, "d");
}

TEST_F(KindIndexes, IdlPagesAndHome) {
  ztest::WsFixture f;
  BuildIdl(f);
  ztest::Captured c = RunWriter(idlGeneAllIdx, dir.path(), f.ws());
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.out, "");
  ExpectPages("kind_idl", dir.path());
  EXPECT_EQ(FilesIn(dir.path()).size(), 6u);
}

TEST_F(KindIndexes, IdlEmptyWorkspace) {
  ztest::WsFixture f;
  ztest::Captured c = RunWriter(idlGeneAllIdx, dir.path(), f.ws());
  EXPECT_EQ(c.result, 0);
  ExpectPages("kind_idl_empty", dir.path());
}

// Properties without plain methods, under a framework mask: the home page
// names the Object Explorer and links the property index only.
TEST_F(KindIndexes, IdlPropertiesOnlyUnderAMask) {
  ztODBContext::SetMaskFw(1);
  ztest::WsFixture f;
  ztODBFramework* fw = f.Fw("Obj");
  f.Class("IA", fw, "IA", ztODBInterfaceBit);
  f.Method("p", fw, "IA", "IA", "interface", "()", "", 1);
  ztest::Captured c = RunWriter(idlGeneAllIdx, dir.path(), f.ws());
  EXPECT_EQ(c.result, 0);
  ExpectPages("kind_idl_props", dir.path());
}

struct OpenFailureCase {
  const char* label;
  KindWriter writer;
  const char* blocked;  // a directory stands in this page's place
  const char* message;  // printed with the page path
  int pagesLeftEmpty;   // kind pages opened before the blocked one
};

// The blocked page stops the call at once: the pages opened before it stay
// empty, no later page is created.
TEST_F(KindIndexes, APageThatCannotBeOpenedStopsTheCall) {
  const OpenFailureCase cases[] = {
      {"first C++ page", geneAllIdx, "InterfaceIdx.htm", "Cannot open InterfaceIdx.htm file: ", 0},
      {"C++ macro page", geneAllIdx, "MacroIdx.htm", "Cannot open macroIdx.htm file: ", 6},
      {"last C++ page", geneAllIdx, "CollectionIdx.htm", "Cannot open collectionIdx.htm file: ", 11},
      {"IDL property page", idlGeneAllIdx, "PYQPropertyIdx.htm", "Cannot open PYQPropertyIdx.htm file: ", 2},
      {"IDL typedef page", idlGeneAllIdx, "PYQTypedefIdx.htm", "Cannot open typedefIdx.htm file: ", 4},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.label);
    ztest::TempDir d;
    ztest::MakeDirs(d / k.blocked);
    ztest::WsFixture f;
    BuildCpp(f);
    size_t descriptors = OpenDescriptors();
    ztest::Captured c = RunWriter(k.writer, d.path(), f.ws());
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(c.result, -1);
    EXPECT_EQ(c.out, std::string(k.message) + (d / k.blocked) + " \n");
    std::set<std::string> files = FilesIn(d.path());
    files.erase(k.blocked);
    EXPECT_EQ(static_cast<int>(files.size()), k.pagesLeftEmpty);
    for (const std::string& name : files) EXPECT_EQ(ztest::ReadFile(d / name), "") << name;
  }
}

// Without a home page the kind pages are complete and closed, and the
// result is -1.
TEST_F(KindIndexes, AHomePageThatCannotBeOpenedFailsTheCall) {
  struct {
    KindWriter writer;
    const char* home;
    const char* kase;
  } const cases[] = {{geneAllIdx, "HomeIdx.htm", "kind_cpp_empty"},
                     {idlGeneAllIdx, "PYQHomeIdx.htm", "kind_idl_empty"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.home);
    ztest::TempDir d;
    ztest::MakeDirs(d / k.home);
    ztest::WsFixture f;
    size_t descriptors = OpenDescriptors();
    ztest::Captured c = RunWriter(k.writer, d.path(), f.ws());
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(c.result, -1);
    EXPECT_EQ(c.out, "Cannot open HomeIdx.htm file: " + (d / k.home) + " \n");
    for (const std::string& name : FilesIn(std::string(ZTRFX_TEST_DATA) + "/pages/" + k.kase)) {
      if (name == k.home) continue;
      EXPECT_EQ(ztest::ReadFile(d / name),
                ztest::ReadFile(std::string(ZTRFX_TEST_DATA) + "/pages/" + k.kase + "/" + name))
          << name;
    }
  }
}

// Pages that cannot be written (here /dev/full) report their close message;
// the other pages are still closed, and the result is -1.
TEST_F(KindIndexes, PagesThatCannotBeClosedAreReportedInPageOrder) {
  ztest::TempDir d;
  ASSERT_EQ(symlink("/dev/full", (d / "ClassIdx.htm").c_str()), 0);
  ASSERT_EQ(symlink("/dev/full", (d / "MacroIdx.htm").c_str()), 0);
  ASSERT_EQ(symlink("/dev/full", (d / "HomeIdx.htm").c_str()), 0);
  ztest::WsFixture f;
  BuildCpp(f);
  ztest::Captured c = RunWriter(geneAllIdx, d.path(), f.ws());
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.out,
            "##Error while closing homeIdxFile \n"
            "##Error while closing classIdxFile\n"
            "##Error while closing \tmacroIdxFile\n");
  EXPECT_EQ(ztest::ReadFile(d / "MethodIdx.htm"),
            ztest::ReadFile(std::string(ZTRFX_TEST_DATA) + "/pages/kind_cpp/MethodIdx.htm"));
}

TEST_F(KindIndexes, CppCloseMessages) {
  const char* const pages[] = {"InterfaceIdx.htm",      "ClassIdx.htm",     "MethodIdx.htm",       "DataMemberIdx.htm",
                               "GlobalFunctionIdx.htm", "EnumIdx.htm",      "MacroIdx.htm",        "TypedefIdx.htm",
                               "StructIdx.htm",         "ExceptionIdx.htm", "NotificationIdx.htm", "CollectionIdx.htm"};
  ztest::TempDir d;
  for (const char* page : pages) ASSERT_EQ(symlink("/dev/full", (d / page).c_str()), 0);
  ztest::WsFixture f;
  BuildCpp(f);
  ztest::Captured c = RunWriter(geneAllIdx, d.path(), f.ws());
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.out,
            "##Error while closing interfaceIdxFile \n"
            "##Error while closing classIdxFile\n"
            "##Error while closing methodIdxFile\n"
            "##Error while closing dataMemberIdxFile\n"
            "##Error while closing globalFunctionIdxFile\n"
            "##Error while closing enumIdxFile\n"
            "##Error while closing \tmacroIdxFile\n"
            "##Error while closing typedefIdxFile\n"
            "##Error while closing structIdxFile\n"
            "##Error while closing exceptionIdxFile\n"
            "##Error while closing notificationIdxFile\n"
            "##Error while closing collectionIdxFile\n");
  EXPECT_EQ(ztest::ReadFile(d / "HomeIdx.htm"),
            ztest::ReadFile(std::string(ZTRFX_TEST_DATA) + "/pages/kind_cpp/HomeIdx.htm"));
}

TEST_F(KindIndexes, IdlCloseMessages) {
  const char* const pages[] = {"PYQInterfaceIdx.htm", "PYQMethodIdx.htm", "PYQPropertyIdx.htm", "PYQEnumIdx.htm",
                               "PYQTypedefIdx.htm"};
  ztest::TempDir d;
  for (const char* page : pages) ASSERT_EQ(symlink("/dev/full", (d / page).c_str()), 0);
  ztest::WsFixture f;
  BuildIdl(f);
  ztest::Captured c = RunWriter(idlGeneAllIdx, d.path(), f.ws());
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.out,
            "##Error while closing interfaceIdxFile \n"
            "##Error while closing methodIdxFile\n"
            "##Error while closing propertyIdxFile\n"
            "##Error while closing enumIdxFile\n"
            "##Error while closing typedefIdxFile\n");
}

// An IDL home page that cannot be written prints nothing, but the call no
// longer reports success.
TEST_F(KindIndexes, IdlHomePageWriteFailureFailsTheCall) {
  ztest::TempDir d;
  ASSERT_EQ(symlink("/dev/full", (d / "PYQHomeIdx.htm").c_str()), 0);
  ztest::WsFixture f;
  BuildIdl(f);
  ztest::Captured c = RunWriter(idlGeneAllIdx, d.path(), f.ws());
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(ztest::ReadFile(d / "PYQMethodIdx.htm"),
            ztest::ReadFile(std::string(ZTRFX_TEST_DATA) + "/pages/kind_idl/PYQMethodIdx.htm"));
}

}  // namespace
