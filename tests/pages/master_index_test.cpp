// MasterIdx.htm and PYQMasterIdx.htm.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <tuple>

#include "odb/ztODB.h"
#include "pages/MasterIndex.h"
#include "pages_fixture.h"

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
  ztODBFramework* kit = AddFramework(ws, "Kit");
  AddClass(ws, kit, "Window", "Window", nullptr, 0, "A window.");
  AddMethod(ws, kit, "open", "Window", "(const char* 'mode')", "Window", "class", "Opens it.");
  AddMethod(ws, kit, "refresh", "Window", "", "Window", nullptr, "Redraws.");
  AddMethod(ws, kit, "Color", "Window", "()", "Window", "interface", "Color property.", 1);
  AddData(ws, kit, "size", "Window", "Window", "class", "");
  AddData(ws, kit, "x", "Point", "Point", "struct", "Abscissa.");
  AddMethod(ws, kit, "Zap", "globals", "(int n)", nullptr, nullptr, "Zaps all.");
  File(ws, new ztODBDefine, kit, "MAX_LEN", "defs", "Longest.");
  File(ws, new ztODBDefine, kit, "beta", "defs", "Lower beta.");
  File(ws, new ztODBDefine, kit, "Beta", "defs", "Upper beta.");
  File(ws, new ztODBDefine, kit, "_private", "defs", "Hidden.");
  File(ws, new ztODBEnum, kit, "Mode", "Mode", "Modes.");
  File(ws, new ztODBStruct, kit, "Point", "Point", "A point.");
  File(ws, new ztODBTypedef, kit, "Handle", "Handle", "A handle.");
  File(ws, new ztODBTypedef, kit, "2dPoint", "twod", "Two-d point.");
  File(ws, new ztODBTypedef, kit, " spaced", "spaced", "Spaced type.");
  File(ws, new ztODBTypedef, kit, "Empty", nullptr, "No page.");
  AddClass(ws, kit, "IView", "IView", nullptr, ztODBInterfaceBit, "A view.");
  AddClass(ws, kit, "IList", "IList", nullptr, ztODBInterfaceBit | ztODBCollectionBit, "A list.");
  AddClass(ws, kit, "Except", "Except", nullptr, ztODBExceptionBit, "Error class.");
  AddClass(ws, nullptr, "Nofw", "Nofw", nullptr, 0, "Unfiled.");
  const std::string longName(255, 'L');
  AddClass(ws, kit, longName.c_str(), "Long", nullptr, 0, "Too long.");
}

struct MasterCase {
  const char* label;
  bool idl;
  unsigned int mask;
  bool empty;
  const char* expectedFile;
};

class MasterIndexTest : public ::testing::TestWithParam<MasterCase> {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
};

TEST_P(MasterIndexTest, WritesThePageOfItsFlavour) {
  const MasterCase& c = GetParam();
  ztODBContext::SetMaskFw(c.mask);
  ztODBWorkspace ws("root");
  if (!c.empty) BuildAllKinds(ws);
  ws.SolveFatherClass();
  ztest::TempDir dir;
  VQTUnicodeString indexDir(dir.path().c_str());
  ztest::Captured r = ztest::Capture([&] { return c.idl ? idlGeneMasterIdx(indexDir, ws) : geneMasterIdx(indexDir, ws); });
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ztest::ReadFile(dir / (c.idl ? "PYQMasterIdx.htm" : "MasterIdx.htm")),
            Expected(std::string("master/") + c.expectedFile));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MasterIndexTest,
    ::testing::Values(MasterCase{"CppAllKinds", false, 4, false, "cpp_all_kinds.htm"},
                      MasterCase{"IdlAllKindsWithMask", true, 4, false, "idl_all_kinds.htm"},
                      MasterCase{"CppEmpty", false, 0, true, "cpp_empty.htm"},
                      MasterCase{"IdlEmpty", true, 0, true, "idl_empty.htm"}),
    [](const ::testing::TestParamInfo<MasterCase>& info) { return std::string(info.param.label); });

// A class is listed under its alias, whether the alias is longer or shorter
// than the stored name: thumb bar, section and term all use it.
TEST(MasterIndexAlias, AClassIsListedUnderItsAlias) {
  struct {
    const char* name;
    const char* alias;
    bool idl;
    const char* term;  // kind word of the flavour
  } const cases[] = {
      {"Impl", "ShownAlias", false, "class"},
      {"Implementation", "Sh", false, "class"},
      {"Impl", "ShownAlias", true, "object"},
      {"Implementation", "Sh", true, "object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " as " + c.alias + (c.idl ? " (IDL)" : " (C++)"));
    ztODBContext::ResetForTests();
    ztODBWorkspace ws("root");
    ztODBFramework* kit = AddFramework(ws, "Kit");
    AddClass(ws, kit, c.name, "Impl", nullptr, c.idl ? ztODBInterfaceBit : 0, "Aliased.")->SetAlias(c.alias);
    ztest::TempDir dir;
    VQTUnicodeString indexDir(dir.path().c_str());
    ztest::Captured r = ztest::Capture([&] { return c.idl ? idlGeneMasterIdx(indexDir, ws) : geneMasterIdx(indexDir, ws); });
    ASSERT_EQ(r.result, 0);
    std::string page = ztest::ReadFile(dir / (c.idl ? "PYQMasterIdx.htm" : "MasterIdx.htm"));
    EXPECT_NE(page.find("</pre>\n<hr>\n<a href=\"#Thumb-S\">S</a>\n<hr>\n"), std::string::npos);
    EXPECT_NE(page.find("</dl>\n <h2>\n<a name=\"Thumb-S\"><b> S </b></a>\n</h2>\n <dl>\n <dt><a href=\"../Kit/Impl.htm\"><b>" +
                        std::string(c.alias) + "</b></a>\n" + c.term + " <dd>\nAliased.\n</dl>\n"),
              std::string::npos);
    EXPECT_EQ(page.find(std::string("<b>") + c.name + "</b>"), std::string::npos);
  }
}

// Failures, both flavours.
enum class Breakage { NoIndexDir, IndexDirIsAFile, PageIsADirectory, PageCannotBeWritten, EmptyPageCannotBeWritten };

const char* BreakageName(Breakage b) {
  static const char* const names[] = {"NoIndexDir", "IndexDirIsAFile", "PageIsADirectory", "PageCannotBeWritten",
                                      "EmptyPageCannotBeWritten"};
  return names[static_cast<int>(b)];
}

class MasterIndexFailureTest : public ::testing::TestWithParam<std::tuple<Breakage, bool>> {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
};

TEST_P(MasterIndexFailureTest, ReportsWhatWentWrong) {
  const Breakage breakage = std::get<0>(GetParam());
  const bool idl = std::get<1>(GetParam());
  const std::string page = idl ? "PYQMasterIdx.htm" : "MasterIdx.htm";
  ztODBWorkspace ws("root");
  if (breakage != Breakage::EmptyPageCannotBeWritten) BuildAllKinds(ws);
  ztest::TempDir dir;
  std::string indexPath = dir.path();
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
      ztest::WriteFile(indexPath, "x");
      expectedResult = 1;
      expectedOut = "#Error: error while open directory " + indexPath + " \n";
      break;
    case Breakage::PageIsADirectory:
      ztest::MakeDirs(dir / page);
      expectedOut = "Cannot open " + page + " file: " + (dir / page) + " \n";
      break;
    case Breakage::PageCannotBeWritten:
    case Breakage::EmptyPageCannotBeWritten:
      ASSERT_EQ(symlink("/dev/full", (dir / page).c_str()), 0);
      expectedOut = "##Error while closing MasterIdx\n";
      break;
  }
  VQTUnicodeString indexDir(indexPath.c_str());
  ztest::Captured r = ztest::Capture([&] { return idl ? idlGeneMasterIdx(indexDir, ws) : geneMasterIdx(indexDir, ws); });
  EXPECT_EQ(r.result, expectedResult);
  EXPECT_EQ(r.out, expectedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, MasterIndexFailureTest,
    ::testing::Combine(::testing::Values(Breakage::NoIndexDir, Breakage::IndexDirIsAFile, Breakage::PageIsADirectory,
                                         Breakage::PageCannotBeWritten, Breakage::EmptyPageCannotBeWritten),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Breakage, bool>>& info) {
      return std::string(BreakageName(std::get<0>(info.param))) + (std::get<1>(info.param) ? "Idl" : "Cpp");
    });

}  // namespace
