// main.htm of both flavours.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "odb/ztODB.h"
#include "pages/EntryPage.h"
#include "pages_expected.h"
#include "ws_builder.h"

namespace {

using namespace pagestest;

// Selects which members Build files; the expected page for each case depends on it.
enum class Fixture { Empty, Full, NothingListable };

// Frameworks Zeta then Alpha (kept in that order). Full adds two interfaces,
// an enum and a typedef that the IDL object lists show, and members they
// leave out: a plain class, a method, a struct and an interface without
// framework. NothingListable has only the left-out ones.
void Build(ztODBWorkspace& ws, Fixture fixture) {
  // No frameworks at all, which gives the cpp_empty page.
  if (fixture == Fixture::Empty) return;
  ztODBFramework* zeta = ztest::Fw(ws, "Zeta");
  ztODBFramework* alpha = ztest::Fw(ws, "Alpha");
  if (fixture == Fixture::Full) {
    ztest::Class(ws, "Zoom", zeta, "Zoom", ztODBInterfaceBit);
    ztest::Class(ws, "Button", alpha, "Button", ztODBInterfaceBit);
    ztest::Add<ztODBEnum>(ws, "Align", alpha, "Align");
    ztest::Add<ztODBTypedef>(ws, "Handle", zeta, "Handle");
  }
  ztest::Class(ws, "Plain", alpha, "Plain");
  // The method's container is Button, typed as an interface.
  ztest::Method(ws, "open", alpha, "Button", "Button", "interface", "()");
  ztest::Add<ztODBStruct>(ws, "Rect", alpha, "Rect");
  // This interface has no framework; Full and NothingListable both file it.
  ztest::Class(ws, "Orphan", nullptr, "Orphan", ztODBInterfaceBit);
}

// idl picks idlGeneEntryPoint over geneEntryPoint. mask goes to SetMaskFw before anything is
// built, and expectedFile is read from the entry data directory.
struct EntryCase {
  const char* label;
  bool idl;
  unsigned int mask;
  Fixture fixture;
  const char* expectedFile;
};

class EntryPageTest : public ::testing::TestWithParam<EntryCase> {
 protected:
  // The mask lives in ztODBContext; resetting it before each case stops one case's mask from
  // reaching the next.
  void SetUp() override { ztODBContext::ResetForTests(); }
};

TEST_P(EntryPageTest, WritesThePageOfItsFlavour) {
  const EntryCase& c = GetParam();
  ztODBContext::SetMaskFw(c.mask);
  ztODBWorkspace ws("root");
  Build(ws, c.fixture);
  // Fathers are resolved before the page is written, so classes hang in the tree when the writers
  // read it.
  ws.SolveFatherClass();
  ztest::TempDir dir;
  VQTUnicodeString indexDir(dir.path().c_str());
  ztest::Captured run =
      ztest::Capture([&] { return c.idl ? idlGeneEntryPoint(indexDir, ws) : geneEntryPoint(indexDir, ws); });
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ztest::ReadFile(dir / "main.htm"), Expected(std::string("entry/") + c.expectedFile));
}

// Under a mask an interface is listed under its alias.
TEST(EntryPageAlias, AnInterfaceIsListedUnderItsAlias) {
  // This test has no fixture, so it resets the context itself before setting mask 1.
  ztODBContext::ResetForTests();
  ztODBContext::SetMaskFw(1);
  ztODBWorkspace ws("root");
  ztODBFramework* fw = ztest::Fw(ws, "Kit");
  // The link keeps the framework directory and filing name, IImpl, while the visible text uses the
  // alias.
  ztest::Class(ws, "IImpl", fw, "IImpl", ztODBInterfaceBit).SetAlias("IShownAlias");
  ztest::TempDir dir;
  VQTUnicodeString indexDir(dir.path().c_str());
  ztest::Captured run = ztest::Capture([&] { return idlGeneEntryPoint(indexDir, ws); });
  ASSERT_EQ(run.result, 0);
  EXPECT_NE(ztest::ReadFile(dir / "main.htm")
                .find("<h2>Object Index</h2><ul><li><a href=\"../Kit/IImpl.htm\">IShownAlias</a></li>\n</ul>\n"),
            std::string::npos);
}

// CppIgnoresMask expects the same file as mask 0, which shows the C++ page does not depend on the
// mask. Each IDL mask has its own expected page.
INSTANTIATE_TEST_SUITE_P(Pages, EntryPageTest,
                         ::testing::Values(EntryCase{"CppFrameworks", false, 0, Fixture::Full, "cpp_frameworks.htm"},
                                           EntryCase{"CppIgnoresMask", false, 1, Fixture::Full, "cpp_frameworks.htm"},
                                           EntryCase{"CppNoFrameworks", false, 0, Fixture::Empty, "cpp_empty.htm"},
                                           EntryCase{"IdlMask0", true, 0, Fixture::Full, "idl_mask0.htm"},
                                           EntryCase{"IdlMask1", true, 1, Fixture::Full, "idl_mask1.htm"},
                                           EntryCase{"IdlMask2", true, 2, Fixture::Full, "idl_mask2.htm"},
                                           EntryCase{"IdlMask1NothingListable", true, 1, Fixture::NothingListable,
                                                     "idl_mask1_nothing.htm"}),
                         [](const ::testing::TestParamInfo<EntryCase>& p) { return std::string(p.param.label); });

// The parameter picks the flavour: true runs the IDL writer.
class EntryPageFailureTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
  int Write(VQTUnicodeString& dir, ztODBWorkspace& ws) {
    return GetParam() ? idlGeneEntryPoint(dir, ws) : geneEntryPoint(dir, ws);
  }
};

TEST_P(EntryPageFailureTest, APageThatCannotBeCreatedIsReported) {
  ztODBWorkspace ws("root");
  ztest::TempDir dir;
  // A directory standing where main.htm goes makes opening it fail. Both flavours then return -1
  // and print the full page path.
  ztest::MakeDirs(dir / "main.htm");
  VQTUnicodeString indexDir(dir.path().c_str());
  ztest::Captured run = ztest::Capture([&] { return Write(indexDir, ws); });
  EXPECT_EQ(run.result, -1);
  EXPECT_EQ(run.out, "Cannot open file " + dir.path() + "/main.htm \n");
}

TEST_P(EntryPageFailureTest, AFailedWriteFailsTheStepWithoutMessage) {
  ztODBWorkspace ws("root");
  Build(ws, Fixture::Full);
  ztest::TempDir dir;
  // Writes to /dev/full fail. Here the step returns -1 and prints nothing, whereas the deprecated
  // index prints a message and returns 1.
  ASSERT_EQ(symlink("/dev/full", (dir / "main.htm").c_str()), 0);
  VQTUnicodeString indexDir(dir.path().c_str());
  ztest::Captured run = ztest::Capture([&] { return Write(indexDir, ws); });
  EXPECT_EQ(run.result, -1);
  EXPECT_EQ(run.out, "");
}

// Names each instance Cpp or Idl from the parameter.
INSTANTIATE_TEST_SUITE_P(Flavours, EntryPageFailureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Idl" : "Cpp"; });

}  // namespace
