// tree.htm and jsTree.js of both flavours.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "odb/ztODB.h"
#include "pages/ObjectHierarchy.h"
#include "pages_expected.h"
#include "ws_builder.h"

namespace {

using namespace pagestest;

// Selects which workspace Build files.
enum class Fixture { Empty, Chain, SelfFather };

// Chain: G (no father) <- P <- A in Kit; top-level siblings beta and Alpha in
// Core; NoFw (no framework, father G) with its child Lost; Stray, whose father
// Missing is not documented. Children are filed before their fathers.
// SelfFather: Self hangs under the root class and names itself as father;
// Kid's father is Self.
void Build(ztODBWorkspace& ws, Fixture fixture) {
  // Empty files nothing, not even a framework.
  if (fixture == Fixture::Empty) return;
  ztODBFramework* kit = ztest::Fw(ws, "Kit");
  if (fixture == Fixture::SelfFather) {
    // Self is filed as a class without father, then its father name is set to its own name.
    ztODBClass* self = &ztest::Class(ws, "Self", kit, "Self_stem");
    self->SetFatherName("Self");
    ztest::Subclass(ws, "Kid", kit, "Kid_stem", "Self");
    return;
  }
  ztODBFramework* core = ztest::Fw(ws, "Core");
  // A is filed before P and P before G, so the tree must come from resolved fathers rather than
  // filing order.
  ztest::Subclass(ws, "A", kit, "A_stem", "P");
  ztest::Subclass(ws, "P", kit, "P_stem", "G");
  ztest::Class(ws, "G", kit, "G_stem");
  // beta is filed before Alpha; the expected files fix their order on the page.
  ztest::Class(ws, "beta", core, "beta_stem");
  ztest::Class(ws, "Alpha", core, "Alpha_stem");
  // NoFw has a null framework, yet Lost names it as father.
  ztest::Subclass(ws, "NoFw", nullptr, "NoFw_stem", "G");
  ztest::Subclass(ws, "Lost", kit, "Lost_stem", "NoFw");
  ztest::Subclass(ws, "Stray", kit, "Stray_stem", "Missing");
}

// One page case: label names the test, idl picks the writer, mask goes to SetMaskFw, fixture picks
// the workspace, and the two file names are read from the tree/ folder.
struct TreeCase {
  const char* label;
  bool idl;
  unsigned int mask;
  Fixture fixture;
  const char* expectedTree;
  const char* expectedScript;
};

class ObjectHierarchyTest : public ::testing::TestWithParam<TreeCase> {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
};

TEST_P(ObjectHierarchyTest, WritesPageAndScript) {
  const TreeCase& c = GetParam();
  ztODBContext::SetMaskFw(c.mask);
  ztODBWorkspace ws("root");
  Build(ws, c.fixture);
  // Fathers are resolved once; both runs below write from the same workspace.
  ws.SolveFatherClass();
  // A second run over the lists the first one sorted gives the same files.
  for (int run = 1; run <= 2; ++run) {
    // A fresh directory for each run keeps the second run's files apart from the first.
    ztest::TempDir dir;
    VQTUnicodeString indexDir(dir.path().c_str());
    ztest::Captured r = ztest::Capture([&] { return c.idl ? idlGeneTree(indexDir, ws) : geneTree(indexDir, ws); });
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ztest::ReadFile(dir / "tree.htm"), Expected(std::string("tree/") + c.expectedTree)) << "run " << run;
    EXPECT_EQ(ztest::ReadFile(dir / "jsTree.js"), Expected(std::string("tree/") + c.expectedScript)) << "run " << run;
  }
}

// CppChain and CppIgnoresMask expect the same page under masks 0 and 3; both flavours of Chain
// share one script file.
INSTANTIATE_TEST_SUITE_P(
    Pages, ObjectHierarchyTest,
    ::testing::Values(TreeCase{"CppChain", false, 0, Fixture::Chain, "cpp_chain_tree.htm", "chain_jsTree.js"},
                      TreeCase{"CppIgnoresMask", false, 3, Fixture::Chain, "cpp_chain_tree.htm", "chain_jsTree.js"},
                      TreeCase{"IdlChainWithMask", true, 3, Fixture::Chain, "idl_chain_tree.htm", "chain_jsTree.js"},
                      TreeCase{"CppNoClasses", false, 0, Fixture::Empty, "cpp_empty_tree.htm", "empty_jsTree.js"},
                      TreeCase{"CppSelfFather", false, 0, Fixture::SelfFather, "cpp_self_father_tree.htm",
                               "self_father_jsTree.js"}),
    [](const ::testing::TestParamInfo<TreeCase>& p) { return std::string(p.param.label); });

TEST(ObjectHierarchyWalk, AChainOfAHundredThousandClassesIsWrittenWhole) {
  ztODBContext::ResetForTests();
  // C0 is the top; each Ci has father C(i-1) and page stem Si.
  const int depth = 100000;
  ztODBWorkspace ws("root");
  ztODBFramework* kit = ztest::Fw(ws, "Kit");
  std::string name, father, stem;
  std::string body = "<ul>\n", pairs;
  // body builds the expected nested lists: for depth 2 it is "<ul>", C0's item, "<ul>", C1's item,
  // then two "</ul>"; a "<ul>" follows every class but the last, and all closes come after the
  // last item.
  for (int i = 0; i < depth; ++i) {
    name = "C" + std::to_string(i);
    stem = "S" + std::to_string(i);
    // C0 gets a null father, so it hangs under the root class.
    ztest::Subclass(ws, name.c_str(), kit, stem.c_str(), i == 0 ? nullptr : father.c_str());
    body += "<li>Kit.<a href=\"../Kit/" + stem + ".htm\">" + name + "</a></li>\n";
    if (i + 1 < depth) body += "<ul>\n";
    // Each class after C0 adds a father line linking S(i-1).htm with text Kit.C(i-1), and a
    // fatherLink line holding the stem S(i-1).
    if (i > 0)
      pairs += "father[\"" + stem + "\"]=\"<a href=\\\"../Kit/S" + std::to_string(i - 1) + ".htm\\\">Kit." + father +
               "</a>\"; \nfatherLink[\"" + stem + "\"]=\"S" + std::to_string(i - 1) + "\"; \n";
    father = name;
  }
  for (int i = 0; i < depth; ++i) body += "</ul>\n";
  ws.SolveFatherClass();

  ztest::TempDir dir;
  VQTUnicodeString indexDir(dir.path().c_str());
  ASSERT_EQ(geneTree(indexDir, ws), 0);
  std::string page = ztest::ReadFile(dir / "tree.htm");
  std::string script = ztest::ReadFile(dir / "jsTree.js");
  // The lists must follow the heading with nothing between, and the body must close right after
  // them.
  EXPECT_NE(page.find("<h1>Object Hierarchy</h1>\n" + body + "\n</body>"), std::string::npos);
  // The script begins at offset 0 with its two array declarations, then the pairs in chain order,
  // then the text starting "var endS".
  EXPECT_EQ(script.find("var father=new Array; \n var fatherLink=new Array; \n" + pairs + "var endS"), 0u);
}

TEST(ObjectHierarchyWalk, WalkWithoutPageStreamStillWritesTheScriptLines) {
  ztODBContext::ResetForTests();
  ztODBWorkspace ws("root");
  Build(ws, Fixture::Chain);
  ws.SolveFatherClass();
  FILE* script = tmpfile();
  ASSERT_NE(script, nullptr);
  // Root-class walk with a null page stream and a script stream; the writer still returns 0.
  EXPECT_EQ(idlGeneTree(ws.GetRootClass(), nullptr, script), 0);
  // Only P under G and A under P get lines: the other Chain classes hang under the root class,
  // lack a framework themselves or in their father, or name an undocumented father.
  EXPECT_EQ(StreamText(script),
            "father[\"P_stem\"]=\"<a href=\\\"../Kit/G_stem.htm\\\">Kit.G</a>\"; \n"
            "fatherLink[\"P_stem\"]=\"G_stem\"; \n"
            "father[\"A_stem\"]=\"<a href=\\\"../Kit/P_stem.htm\\\">Kit.P</a>\"; \n"
            "fatherLink[\"A_stem\"]=\"P_stem\"; \n");
  // Closing the tmpfile stream also removes the file.
  fclose(script);
}

// Fathers are left unresolved here; each call lacks one link: a framework, a father, a stem or the
// stream.
TEST(ObjectHierarchyWalk, ScriptWritersSkipWhatHasNoLink) {
  ztODBContext::ResetForTests();
  ztODBWorkspace ws("root");
  Build(ws, Fixture::Chain);
  FILE* script = tmpfile();
  ASSERT_NE(script, nullptr);
  // LocateMember gives the general member type; these two names are filed as classes, so the casts
  // hold.
  ztODBClass* noFw = static_cast<ztODBClass*>(ws.LocateMember("NoFw"));
  ztODBClass* g = static_cast<ztODBClass*>(ws.LocateMember("G"));
  // No framework on the root class, so nothing is written for G.
  EXPECT_EQ(geneJSTree(ws.GetRootClass(), "G_stem", script), 0);  // the root class has no framework
  EXPECT_EQ(geneJSTree(noFw, "Lost_stem", script), 0);
  EXPECT_EQ(geneJSTree(nullptr, "x", script), 0);
  EXPECT_EQ(idlGeneJSTree(g, nullptr, script), 0);
  EXPECT_EQ(geneJSTree(g, "P_stem", nullptr), 0);
  EXPECT_EQ(geneJSTreeEnd(nullptr), 0);
  EXPECT_EQ(idlGeneJSTreeEnd(nullptr), 0);
  EXPECT_EQ(StreamText(script), "");
  fclose(script);
}

// Failures, both flavours: which file is broken and how.
enum class OtherFile { Missing, Empty, CompleteScript, CompletePage };

// One failure: which file is blocked, how, the expected result and message, and what must become
// of the other file.
struct FailureCase {
  const char* label;
  const char* brokenFile;
  bool asDirectory;  // otherwise a link to /dev/full, so writing fails
  int result;
  const char* message;  // "%s" stands for the broken file's path
  OtherFile other;      // what becomes of the other file
};

class ObjectHierarchyFailureTest : public ::testing::TestWithParam<std::tuple<FailureCase, bool>> {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
};

TEST_P(ObjectHierarchyFailureTest, ReportsTheBrokenFile) {
  const FailureCase& c = std::get<0>(GetParam());
  const bool idl = std::get<1>(GetParam());
  // Mask 3 for every failure; the complete files compared below are the Chain pages written under
  // that mask.
  ztODBContext::SetMaskFw(3);
  ztODBWorkspace ws("root");
  Build(ws, Fixture::Chain);
  ws.SolveFatherClass();
  ztest::TempDir dir;
  const std::string broken = dir / c.brokenFile;
  // A directory makes the open fail; a link to /dev/full lets the open succeed and makes the
  // writes fail when the file is closed.
  if (c.asDirectory)
    ztest::MakeDirs(broken);
  else
    ASSERT_EQ(symlink("/dev/full", broken.c_str()), 0);
  VQTUnicodeString indexDir(dir.path().c_str());
  ztest::Captured r = ztest::Capture([&] { return idl ? idlGeneTree(indexDir, ws) : geneTree(indexDir, ws); });
  EXPECT_EQ(r.result, c.result);
  std::string message = c.message;
  size_t at = message.find("%s");
  // Only the first "%s" is replaced by the broken file's path.
  if (at != std::string::npos) message.replace(at, 2, broken);
  EXPECT_EQ(r.out, message);

  // The other file is whichever of tree.htm and jsTree.js is not broken.
  const std::string other = dir / (std::string(c.brokenFile) == "tree.htm" ? "jsTree.js" : "tree.htm");
  // A blocked page leaves no script at all, a blocked script leaves an empty page, and a file that
  // cannot be written leaves the other complete.
  switch (c.other) {
    case OtherFile::Missing: EXPECT_FALSE(ztest::Exists(other)); break;
    case OtherFile::Empty: EXPECT_EQ(ztest::ReadFile(other), ""); break;
    case OtherFile::CompleteScript: EXPECT_EQ(ztest::ReadFile(other), Expected("tree/chain_jsTree.js")); break;
    case OtherFile::CompletePage:
      EXPECT_EQ(ztest::ReadFile(other), Expected(idl ? "tree/idl_chain_tree.htm" : "tree/cpp_chain_tree.htm"));
      break;
  }
}

// Four failures times two flavours give eight tests.
INSTANTIATE_TEST_SUITE_P(
    Failures, ObjectHierarchyFailureTest,
    ::testing::Combine(::testing::Values(FailureCase{"PageIsADirectory", "tree.htm", true, -1,
                                                     "Cannot open tree.htm file: %s \n", OtherFile::Missing},
                                         FailureCase{"ScriptIsADirectory", "jsTree.js", true, -1,
                                                     "Cannot open jsTree.htm file: %s \n", OtherFile::Empty},
                                         FailureCase{"PageCannotBeWritten", "tree.htm", false, -1,
                                                     "##Error while closing tree.htm\n", OtherFile::CompleteScript},
                                         FailureCase{"ScriptCannotBeWritten", "jsTree.js", false, -1,
                                                     "##Error while closing jsTree.js\n", OtherFile::CompletePage}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<FailureCase, bool>>& p) {
      // Test names join the label and the flavour, as in PageIsADirectoryIdl.
      return std::string(std::get<0>(p.param).label) + (std::get<1>(p.param) ? "Idl" : "Cpp");
    });

}  // namespace
