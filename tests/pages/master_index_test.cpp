// MasterIdx.htm and PYQMasterIdx.htm.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <tuple>

#include "odb/ztODB.h"
#include "pages/MasterIndex.h"
#include "pages_expected.h"
#include "ws_builder.h"

namespace {

using namespace pagestest;

// One member of every kind in framework Kit, with the corners that decide
// bytes: initials " " (no section of its own), digit and "_"; Beta before
// beta; a method whose argument list holds apostrophes, one without container
// type, a property; data members of a class and of a struct; an empty
// abstract; a collection interface and an exception class; a member without
// framework (alone under N); a member without page file name; a member whose
// 255-byte name was not stored.
void BuildAllKinds(ztODBWorkspace& ws) {
  // Framework Kit holds every member below except Nofw, which is filed with a null framework.
  ztODBFramework* kit = ztest::Fw(ws, "Kit");
  ztest::Class(ws, "Window", kit, "Window", 0, "A window.");
  ztest::Method(ws, "open", kit, "Window", "Window", "class", "(const char* 'mode')", "Opens it.");
  // Container type left null: this is the method without container type.
  ztest::Method(ws, "refresh", kit, "Window", "Window", nullptr, "", "Redraws.");
  // The trailing 1 sets this method apart from open and refresh; the file's summary calls it the
  // property.
  ztest::Method(ws, "Color", kit, "Window", "Window", "interface", "()", "Color property.", 1);
  // Empty last argument: the data member with the empty abstract.
  ztest::Data(ws, "size", kit, "Window", "Window", "class", "");
  ztest::Data(ws, "x", kit, "Point", "Point", "struct", "Abscissa.");
  ztest::Method(ws, "Zap", kit, "globals", nullptr, nullptr, "(int n)", "Zaps all.");
  ztest::Add<ztODBDefine>(ws, "MAX_LEN", kit, "defs", "Longest.");
  // beta is filed before Beta, so a page that lists Beta first gets that order from the writer,
  // not from filing order.
  ztest::Add<ztODBDefine>(ws, "beta", kit, "defs", "Lower beta.");
  ztest::Add<ztODBDefine>(ws, "Beta", kit, "defs", "Upper beta.");
  ztest::Add<ztODBDefine>(ws, "_private", kit, "defs", "Hidden.");
  ztest::Add<ztODBEnum>(ws, "Mode", kit, "Mode", "Modes.");
  ztest::Add<ztODBStruct>(ws, "Point", kit, "Point", "A point.");
  ztest::Add<ztODBTypedef>(ws, "Handle", kit, "Handle", "A handle.");
  // Initials "2" and " " give the digit section and the blank initial that has no section of its
  // own.
  ztest::Add<ztODBTypedef>(ws, "2dPoint", kit, "twod", "Two-d point.");
  ztest::Add<ztODBTypedef>(ws, " spaced", kit, "spaced", "Spaced type.");
  // Null page file name: the member the summary lists without one.
  ztest::Add<ztODBTypedef>(ws, "Empty", kit, nullptr, "No page.");
  ztest::Class(ws, "IView", kit, "IView", ztODBInterfaceBit, "A view.");
  ztest::Class(ws, "IList", kit, "IList", ztODBInterfaceBit | ztODBCollectionBit, "A list.");
  ztest::Class(ws, "Except", kit, "Except", ztODBExceptionBit, "Error class.");
  ztest::Class(ws, "Nofw", nullptr, "Nofw", 0, "Unfiled.");
  // 255 bytes: the name that is not stored, so only its page file "Long" and abstract remain to
  // show in the page.
  const std::string longName(255, 'L');
  ztest::Class(ws, longName.c_str(), kit, "Long", 0, "Too long.");
}

// One page case: label names the test, idl picks the writer and the page file, mask goes to
// SetMaskFw before the workspace is built, empty skips BuildAllKinds, and expectedFile is read
// from the master/ folder.
struct MasterCase {
  const char* label;
  bool idl;
  unsigned int mask;
  bool empty;
  const char* expectedFile;
};

class MasterIndexTest : public ::testing::TestWithParam<MasterCase> {
 protected:
  // SetMaskFw changes ztODBContext, so each case starts from ResetForTests and a mask set in one
  // case cannot reach the next.
  void SetUp() override { ztODBContext::ResetForTests(); }
};

TEST_P(MasterIndexTest, WritesThePageOfItsFlavour) {
  const MasterCase& c = GetParam();
  ztODBContext::SetMaskFw(c.mask);
  ztODBWorkspace ws("root");
  if (!c.empty) BuildAllKinds(ws);
  // Fathers are resolved before writing in every case, the empty workspace included.
  ws.SolveFatherClass();
  ztest::TempDir dir;
  VQTUnicodeString indexDir(dir.path().c_str());
  // Capture gives the writer's return value in result and what it printed in out; both flavours
  // take the same directory and workspace.
  ztest::Captured r =
      ztest::Capture([&] { return c.idl ? idlGeneMasterIdx(indexDir, ws) : geneMasterIdx(indexDir, ws); });
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.out, "");
  // The page name follows the flavour and the whole file is compared byte for byte.
  EXPECT_EQ(ztest::ReadFile(dir / (c.idl ? "PYQMasterIdx.htm" : "MasterIdx.htm")),
            Expected(std::string("master/") + c.expectedFile));
}

// Both non-empty cases run under the same mask value and the empty ones under 0; each test is
// named by its label.
INSTANTIATE_TEST_SUITE_P(Pages, MasterIndexTest,
                         ::testing::Values(MasterCase{"CppAllKinds", false, 4, false, "cpp_all_kinds.htm"},
                                           MasterCase{"IdlAllKindsWithMask", true, 4, false, "idl_all_kinds.htm"},
                                           MasterCase{"CppEmpty", false, 0, true, "cpp_empty.htm"},
                                           MasterCase{"IdlEmpty", true, 0, true, "idl_empty.htm"}),
                         [](const ::testing::TestParamInfo<MasterCase>& p) { return std::string(p.param.label); });

// A class is listed under its alias, whether the alias is longer or shorter
// than the stored name: thumb bar, section and term all use it.
TEST(MasterIndexAlias, AClassIsListedUnderItsAlias) {
  struct {
    const char* name;
    const char* alias;
    bool idl;
    // term is the kind word expected after the alias: "class" for C++, "object" for IDL.
    const char* term;  // kind word of the flavour
  } const cases[] = {
      {"Impl", "ShownAlias", false, "class"},
      {"Implementation", "Sh", false, "class"},
      {"Impl", "ShownAlias", true, "object"},
      {"Implementation", "Sh", true, "object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " as " + c.alias + (c.idl ? " (IDL)" : " (C++)"));
    // A plain TEST has no SetUp, so each case resets the context itself.
    ztODBContext::ResetForTests();
    ztODBWorkspace ws("root");
    ztODBFramework* kit = ztest::Fw(ws, "Kit");
    // IDL cases set the interface bit so the class is written in that flavour; the alias is longer
    // than the name in one case and shorter in the other.
    ztest::Class(ws, c.name, kit, "Impl", c.idl ? ztODBInterfaceBit : 0, "Aliased.").SetAlias(c.alias);
    ztest::TempDir dir;
    VQTUnicodeString indexDir(dir.path().c_str());
    ztest::Captured r =
        ztest::Capture([&] { return c.idl ? idlGeneMasterIdx(indexDir, ws) : geneMasterIdx(indexDir, ws); });
    ASSERT_EQ(r.result, 0);
    std::string page = ztest::ReadFile(dir / (c.idl ? "PYQMasterIdx.htm" : "MasterIdx.htm"));
    // The thumb bar holds only S, the alias's initial, not the initial of the stored name.
    EXPECT_NE(page.find("</pre>\n<hr>\n<a href=\"#Thumb-S\">S</a>\n<hr>\n"), std::string::npos);
    // Section S holds one entry: the link goes to the page file under Kit, the bold text is the
    // alias, then the kind word and the abstract.
    EXPECT_NE(
        page.find(
            "</dl>\n <h2>\n<a name=\"Thumb-S\"><b> S </b></a>\n</h2>\n <dl>\n <dt><a href=\"../Kit/Impl.htm\"><b>" +
            std::string(c.alias) + "</b></a>\n" + c.term + " <dd>\nAliased.\n</dl>\n"),
        std::string::npos);
    // The stored name never shows in bold.
    EXPECT_EQ(page.find(std::string("<b>") + c.name + "</b>"), std::string::npos);
  }
}

// Failures, both flavours.
enum class Breakage { NoIndexDir, IndexDirIsAFile, PageIsADirectory, PageCannotBeWritten, EmptyPageCannotBeWritten };

// Indexed by the enum's underlying value, so names must keep the declaration order of Breakage: a
// new breakage needs its name at the same position.
const char* BreakageName(Breakage b) {
  static const char* const names[] = {"NoIndexDir", "IndexDirIsAFile", "PageIsADirectory", "PageCannotBeWritten",
                                      "EmptyPageCannotBeWritten"};
  return names[static_cast<int>(b)];
}

// Each case pairs a breakage with the flavour, true meaning IDL.
class MasterIndexFailureTest : public ::testing::TestWithParam<std::tuple<Breakage, bool>> {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
};

TEST_P(MasterIndexFailureTest, ReportsWhatWentWrong) {
  const Breakage breakage = std::get<0>(GetParam());
  const bool idl = std::get<1>(GetParam());
  const std::string page = idl ? "PYQMasterIdx.htm" : "MasterIdx.htm";
  ztODBWorkspace ws("root");
  // EmptyPageCannotBeWritten leaves the workspace empty, showing that even an empty page fails at
  // close on /dev/full.
  if (breakage != Breakage::EmptyPageCannotBeWritten) BuildAllKinds(ws);
  ztest::TempDir dir;
  std::string indexPath = dir.path();
  // A page failure returns -1; only the two directory failures below return 1.
  int expectedResult = -1;
  std::string expectedOut;
  switch (breakage) {
    case Breakage::NoIndexDir:
      indexPath = dir / "missing";
      expectedResult = 1;
      expectedOut = "#Error: error while open directory " + indexPath + " \n";
      break;
    case Breakage::IndexDirIsAFile:
      indexPath = dir / "plain";
      // A plain file where the directory should be gives the same result and message as a missing
      // directory.
      ztest::WriteFile(indexPath, "x");
      expectedResult = 1;
      expectedOut = "#Error: error while open directory " + indexPath + " \n";
      break;
    case Breakage::PageIsADirectory:
      // With a directory at the page's path the open fails, and the result stays -1.
      ztest::MakeDirs(dir / page);
      expectedOut = "Cannot open " + page + " file: " + (dir / page) + " \n";
      break;
    case Breakage::PageCannotBeWritten:
    case Breakage::EmptyPageCannotBeWritten:
      // Opening /dev/full succeeds but its writes fail for lack of space, so the failure shows
      // when the page is closed; the expected message is the same for both flavours.
      ASSERT_EQ(symlink("/dev/full", (dir / page).c_str()), 0);
      expectedOut = "##Error while closing MasterIdx\n";
      break;
  }
  VQTUnicodeString indexDir(indexPath.c_str());
  ztest::Captured r =
      ztest::Capture([&] { return idl ? idlGeneMasterIdx(indexDir, ws) : geneMasterIdx(indexDir, ws); });
  EXPECT_EQ(r.result, expectedResult);
  EXPECT_EQ(r.out, expectedOut);
}

// Five breakages times two flavours give ten tests, named like PageIsADirectoryIdl.
INSTANTIATE_TEST_SUITE_P(Failures, MasterIndexFailureTest,
                         ::testing::Combine(::testing::Values(Breakage::NoIndexDir, Breakage::IndexDirIsAFile,
                                                              Breakage::PageIsADirectory, Breakage::PageCannotBeWritten,
                                                              Breakage::EmptyPageCannotBeWritten),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Breakage, bool>>& p) {
                           return std::string(BreakageName(std::get<0>(p.param))) +
                                  (std::get<1>(p.param) ? "Idl" : "Cpp");
                         });

}  // namespace
