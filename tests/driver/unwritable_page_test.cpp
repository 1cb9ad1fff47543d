// Every file a run writes, made unwritable in turn while the run is under
// way: a directory in its place (the file cannot be opened) or a link to
// /dev/full (it opens, but its bytes cannot be written). The writer reports
// it with its own message, the following steps still run and write their
// pages in full, the run ends with 1, and nothing outside _index changes.
//
// Runs with one, two and eight threads print the same, each writer's message
// right after its own step's start line.
//
// The index directory must be empty when a run starts, so the test runs the
// entry function's sequence itself (command line, index directory, scan,
// generation) and plants the obstacle in the fresh _index between the index
// check and the scan.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "doc_tree_snapshot.h"
#include "driver/ztRFXParseAndCreateNaviData.h"
#include "driver_test_support.h"
#include "odb/ztODBContext.h"
#include "odb/ztODBWorkspace.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using drivertest::Flavour;

enum class Obstacle { Directory, FullDevice };

struct UnwritablePage {
  const Flavour* flavour;
  const char* page;
  int step;                  // 1 to 6: the pipeline step whose writer reports
  std::string openFailure;   // "{path}": the page's path
  std::string writeFailure;  // "{index}": the index directory; empty: no message
  // What an open failure leaves of the pages written with this one: empty
  // files, and files never created.
  std::vector<std::string> emptyAfterOpenFailure;
  std::vector<std::string> absentAfterOpenFailure;
};

struct KindPageMessages {
  const char* page;
  const char* openFailure;
  const char* closeFailure;
};

const KindPageMessages kCppKindPages[] = {
    {"InterfaceIdx.htm", "Cannot open InterfaceIdx.htm file: {path} \n", "##Error while closing interfaceIdxFile \n"},
    {"ClassIdx.htm", "Cannot open ClassIdx.htm file: {path} \n", "##Error while closing classIdxFile\n"},
    {"MethodIdx.htm", "Cannot open methodIdx.htm file: {path} \n", "##Error while closing methodIdxFile\n"},
    {"DataMemberIdx.htm", "Cannot open dataMemberIdx.htm file: {path} \n", "##Error while closing dataMemberIdxFile\n"},
    {"GlobalFunctionIdx.htm", "Cannot open globalFunctionIdx.htm file: {path} \n",
     "##Error while closing globalFunctionIdxFile\n"},
    {"EnumIdx.htm", "Cannot open enumIdx.htm file: {path} \n", "##Error while closing enumIdxFile\n"},
    {"MacroIdx.htm", "Cannot open macroIdx.htm file: {path} \n", "##Error while closing \tmacroIdxFile\n"},
    {"TypedefIdx.htm", "Cannot open typedefIdx.htm file: {path} \n", "##Error while closing typedefIdxFile\n"},
    {"StructIdx.htm", "Cannot open structIdx.htm file: {path} \n", "##Error while closing structIdxFile\n"},
    {"ExceptionIdx.htm", "Cannot open exceptionIdx.htm file: {path} \n", "##Error while closing exceptionIdxFile\n"},
    {"NotificationIdx.htm", "Cannot open notificationIdx.htm file: {path} \n",
     "##Error while closing notificationIdxFile\n"},
    {"CollectionIdx.htm", "Cannot open collectionIdx.htm file: {path} \n", "##Error while closing collectionIdxFile\n"},
};

const KindPageMessages kIdlKindPages[] = {
    {"PYQInterfaceIdx.htm", "Cannot open PYQInterfaceIdx.htm file: {path} \n",
     "##Error while closing interfaceIdxFile \n"},
    {"PYQMethodIdx.htm", "Cannot open PYQMethodIdx.htm file: {path} \n", "##Error while closing methodIdxFile\n"},
    {"PYQPropertyIdx.htm", "Cannot open PYQPropertyIdx.htm file: {path} \n", "##Error while closing propertyIdxFile\n"},
    {"PYQEnumIdx.htm", "Cannot open enumIdx.htm file: {path} \n", "##Error while closing enumIdxFile\n"},
    {"PYQTypedefIdx.htm", "Cannot open typedefIdx.htm file: {path} \n", "##Error while closing typedefIdxFile\n"},
};

// The kind index pages are opened in table order before anything is written;
// the home page is written last, when the kind pages are complete.
template <size_t N>
void AddKindPages(std::vector<UnwritablePage>& cases, const Flavour* flavour, const KindPageMessages (&pages)[N],
                  const char* home, const char* homeWriteFailure) {
  for (size_t i = 0; i < N; ++i) {
    UnwritablePage c{flavour, pages[i].page, 5, pages[i].openFailure, pages[i].closeFailure, {}, {}};
    for (size_t j = 0; j < N; ++j) {
      if (j < i) c.emptyAfterOpenFailure.push_back(pages[j].page);
      if (j > i) c.absentAfterOpenFailure.push_back(pages[j].page);
    }
    c.absentAfterOpenFailure.push_back(home);
    cases.push_back(c);
  }
  cases.push_back({flavour, home, 5, "Cannot open HomeIdx.htm file: {path} \n", homeWriteFailure, {}, {}});
}

std::vector<UnwritablePage> AllPages() {
  std::vector<UnwritablePage> cases;
  for (const Flavour* flavour : {&drivertest::kCpp, &drivertest::kIdl}) {
    const bool idl = flavour == &drivertest::kIdl;
    cases.push_back({flavour, "main.htm", 1, "Cannot open file {path} \n", "", {}, {}});
    cases.push_back({flavour,
                     "tree.htm",
                     2,
                     "Cannot open tree.htm file: {path} \n",
                     "##Error while closing tree.htm\n",
                     {},
                     {"jsTree.js"}});
    cases.push_back({flavour,
                     "jsTree.js",
                     2,
                     "Cannot open jsTree.htm file: {path} \n",
                     "##Error while closing jsTree.js\n",
                     {"tree.htm"},
                     {}});
    cases.push_back({flavour,
                     idl ? "PYQMasterIdx.htm" : "MasterIdx.htm",
                     3,
                     idl ? "Cannot open PYQMasterIdx.htm file: {path} \n" : "Cannot open MasterIdx.htm file: {path} \n",
                     "##Error while closing MasterIdx\n",
                     {},
                     {}});
    cases.push_back({flavour,
                     idl ? "PYQDeprecatedIdx.htm" : "Deprecated.htm",
                     4,
                     "Cannot open Deprecated.htm file: {path} \n",
                     "error while wrtting or closing file deprecated.htm path '{index}' \n",
                     {},
                     {}});
    if (idl)
      AddKindPages(cases, flavour, kIdlKindPages, "PYQHomeIdx.htm", "");
    else
      AddKindPages(cases, flavour, kCppKindPages, "HomeIdx.htm", "##Error while closing homeIdxFile \n");
    cases.push_back(
        {flavour, "jslink.js", 6, "Cannot open js file: {path} \n", "##Error while closing *indexFile\n", {}, {}});
  }
  return cases;
}

const char* const kStepStartLines[6] = {
    "## start step: writing Main EntryPoint at MM-DD.hh:mm \n",
    "## start step: writing WritingClassHierarchy at MM-DD.hh:mm \n",
    "## start step: writing WritingMasterIndex at MM-DD.hh:mm \n",
    "## start step: writing WritingDeprecated at MM-DD.hh:mm \n",
    "## start step: writing WritingIndex at MM-DD.hh:mm \n",
    "## start step: writing editJSDB at MM-DD.hh:mm \n",
};

bool IsIdl(const Flavour& flavour) { return std::string(flavour.name) == "Idl"; }

// A fresh copy of the flavour's example documentation directory.
std::string CopyExample(const ztest::TempDir& dir, const Flavour& flavour) {
  const std::string doc = dir / "doc";
  fs::copy(std::string(ZTRFX_SOURCE_DIR) + "/examples/" + (IsIdl(flavour) ? "idl" : "cpp"), doc,
           fs::copy_options::recursive);
  return fs::canonical(doc).string();
}

// The entry function's sequence, with `plant` run on the index directory
// once the index check has accepted (and created) it.
ztest::Captured RunPlanted(const Flavour& flavour, const std::string& doc,
                           const std::function<void(const std::string& index)>& plant) {
  ztODBContext::ResetForTests();
  return ztest::Capture([&] {
    std::string command = flavour.command, argument = doc;
    char* argv[] = {command.data(), argument.data(), nullptr};
    int result = flavour.analyze(2, argv);
    if (result != 0) return result;
    VQTUnicodeString docDirectory(ztODBContext::GetOutputPath());
    result = flavour.check(docDirectory);
    if (result != 0) return result;
    if (plant) plant(doc + "/_index");
    ztODBWorkspace ws("root");
    ztODBContext::SetWs(&ws);
    {
      ztRFXParseAndCreateNaviData driver;
      result = driver.start(docDirectory, ws);
      if (result == 0) result = IsIdl(flavour) ? driver.geneIDLIndex(docDirectory) : driver.geneIndex(docDirectory);
    }
    ztODBContext::SetWs(nullptr);
    return result;
  });
}

struct Reference {
  std::string out;
  std::map<std::string, std::string> pages;
};

// The undisturbed run of the flavour's example, once per flavour.
const Reference& ReferenceRun(const Flavour& flavour) {
  static std::map<std::string, Reference> references;
  auto it = references.find(flavour.name);
  if (it != references.end()) return it->second;
  ztest::TempDir dir;
  const std::string doc = CopyExample(dir, flavour);
  ztest::Captured got = RunPlanted(flavour, doc, nullptr);
  EXPECT_EQ(got.result, 0) << got.out << got.err;
  EXPECT_EQ(got.err, "");
  Reference& reference = references[flavour.name];
  reference.out = drivertest::MaskStamps(got.out);
  reference.pages = drivertest::ListDirectory(doc + "/_index");
  return reference;
}

std::string InsertAfter(std::string text, const std::string& line, const std::string& insert) {
  size_t at = text.find(line);
  if (at == std::string::npos) return text + "<no line " + line + ">";
  return text.insert(at + line.size(), insert);
}

class UnwritablePageTest : public ::testing::TestWithParam<std::tuple<UnwritablePage, Obstacle, const char*>> {};

TEST_P(UnwritablePageTest, WriterReportsItAndTheFollowingStepsStillRun) {
  const UnwritablePage& c = std::get<0>(GetParam());
  const Obstacle obstacle = std::get<1>(GetParam());
  const Flavour& flavour = *c.flavour;
  const Reference& reference = ReferenceRun(flavour);
  drivertest::ThreadsEnv threads(std::get<2>(GetParam()));
  ASSERT_EQ(reference.pages.count(c.page), 1u) << "the undisturbed run writes " << c.page;

  ztest::TempDir dir;
  const std::string doc = CopyExample(dir, flavour);
  const std::string index = doc + "/_index";
  const std::string path = index + "/" + c.page;
  const auto before = drivertest::SnapshotOutsideIndex(doc);
  ztest::Captured got = RunPlanted(flavour, doc, [&](const std::string&) {
    if (obstacle == Obstacle::Directory)
      ztest::MakeDirs(path);
    else
      ASSERT_EQ(symlink("/dev/full", path.c_str()), 0);
  });

  const std::string message = obstacle == Obstacle::Directory ? drivertest::Fill(c.openFailure, "path", path)
                                                              : drivertest::Fill(c.writeFailure, "index", index);
  EXPECT_EQ(got.result, 1);
  EXPECT_EQ(got.err, "");
  EXPECT_EQ(drivertest::MaskStamps(got.out), InsertAfter(reference.out, kStepStartLines[c.step - 1], message));
  EXPECT_TRUE(drivertest::SnapshotOutsideIndex(doc) == before) << "something outside _index changed";

  // Every other page is what the undisturbed run wrote, except those that an
  // open failure leaves empty or unwritten.
  auto pages = drivertest::ListDirectory(index);
  EXPECT_EQ(pages[c.page], obstacle == Obstacle::Directory ? "dir" : "link -> /dev/full");
  pages.erase(c.page);
  std::map<std::string, std::string> expected = reference.pages;
  expected.erase(c.page);
  if (obstacle == Obstacle::Directory) {
    for (const std::string& page : c.emptyAfterOpenFailure) expected[page] = "file ";
    for (const std::string& page : c.absentAfterOpenFailure) expected.erase(page);
  }
  for (const auto& [page, content] : expected) {
    auto it = pages.find(page);
    if (it == pages.end()) {
      ADD_FAILURE() << page << " not written";
      continue;
    }
    EXPECT_TRUE(it->second == content) << page << " differs from the undisturbed run";
  }
  for (const auto& [page, content] : pages)
    EXPECT_EQ(expected.count(page), 1u) << page << " written although its writer had stopped";
}

INSTANTIATE_TEST_SUITE_P(EveryPage, UnwritablePageTest,
                         ::testing::Combine(::testing::ValuesIn(AllPages()),
                                            ::testing::Values(Obstacle::Directory, Obstacle::FullDevice),
                                            ::testing::Values("1", "2", "8")),
                         [](const ::testing::TestParamInfo<std::tuple<UnwritablePage, Obstacle, const char*>>& p) {
                           const UnwritablePage& c = std::get<0>(p.param);
                           std::string name = std::string(c.flavour->name) + "_" + c.page;
                           for (char& ch : name)
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name + (std::get<1>(p.param) == Obstacle::Directory ? "_Directory" : "_FullDevice") +
                                  "_Threads" + std::get<2>(p.param);
                         });

}  // namespace
