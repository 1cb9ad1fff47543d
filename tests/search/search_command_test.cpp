// ztRFXSearch's entry function: arguments, the _search directory, the scan's
// failures, and a whole run on the C++ example.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <ztrfx/ztrfx.h>
#include "odb/ztODBContext.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Puts the program name in front as argv[0] and ends argv with a null pointer, as main expects.
// The argv pointers point into args, which is not changed afterwards, so they stay valid during
// the call. The context is reset first, and the result, stdout and stderr are captured.
ztest::Captured RunSearch(std::vector<std::string> args) {
  args.insert(args.begin(), "ztRFXSearch");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ztODBContext::ResetForTests();
  return ztest::Capture([&] { return ztRFXSearchMain(static_cast<int>(args.size()), argv.data()); });
}

// Maps each regular file's path, relative to root, to its contents. Two trees are equal only when
// they hold the same file names with the same bytes.
std::map<std::string, std::string> Tree(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = ztest::ReadFile(e.path().string());
  return files;
}

class SearchCommand : public testing::Test {
 protected:
  // A copy of the C++ example: reference pages and object-index file.
  std::string Example(const std::string& name, const char* flavour = "cpp") {
    // Each call copies the whole example for the flavour into its own directory, so runs never
    // write into the source tree or into each other's copies.
    std::string dir = m_tmp / name;
    fs::copy(std::string(ZTRFX_SOURCE_DIR "/examples/") + flavour, dir, fs::copy_options::recursive);
    return dir;
  }
  // Resets after the last run too, so its settings do not reach the next test.
  void TearDown() override { ztODBContext::ResetForTests(); }
  ztest::TempDir m_tmp;
};

// The run must return result. Standard output is checked only as a prefix, and standard error is
// checked whole after the placeholders are filled.
struct ArgumentCase {
  const char* label;
  std::vector<std::string> args;  // {dir} stands for an example directory, {file} for a plain file
  int result;
  const char* out;  // expected beginning of standard output
  const char* err;  // expected standard error
};

// Makes gtest print the case label instead of the bytes of the struct.
void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.label; }

const char kUsageStart[] =
    "\n--------------------------------------------------\n USAGE\n    ztRFXSearch [--idl] DocDirectory\n";

// A wrong argument count, including --idl alone, returns 1 with usage. Help and version return 0
// with nothing on stderr. A missing path returns 1 with usage, and a plain file returns 1 without
// usage.
const ArgumentCase kArguments[] = {
    {"none", {}, 1, kUsageStart, "##Error: ztRFXSearch requires one argument \n"},
    {"two", {"{dir}", "{dir}"}, 1, kUsageStart, "##Error: ztRFXSearch requires one argument \n"},
    {"idl_without_directory", {"--idl"}, 1, kUsageStart, "##Error: ztRFXSearch requires one argument \n"},
    {"help", {"-h"}, 0, kUsageStart, ""},
    {"long_help", {"--help"}, 0, kUsageStart, ""},
    {"version", {"--version"}, 0, "ztRFXSearch ", ""},
    {"missing_directory", {"{dir}/nowhere"}, 1, kUsageStart, "##Error: Error when getting RealPath {dir}/nowhere\n"},
    {"plain_file", {"{file}"}, 1, "", "#error while open directory {file} \n. See usage -h\n"},
};

class SearchArguments : public SearchCommand, public testing::WithParamInterface<ArgumentCase> {};

// Replaces every placeholder, where 5 and 6 are the lengths of "{dir}" and "{file}"; with dir
// "/t/doc", "{dir}/nowhere" becomes "/t/doc/nowhere".
std::string Fill(std::string text, const std::string& dir, const std::string& file) {
  for (size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir);
  for (size_t at; (at = text.find("{file}")) != std::string::npos;) text.replace(at, 6, file);
  return text;
}

TEST_P(SearchArguments, ResultAndMessages) {
  const ArgumentCase& c = GetParam();
  // The example copy and the plain file are made for every case, even when its arguments use
  // neither.
  std::string dir = Example("doc"), file = m_tmp / "file.txt";
  ztest::WriteFile(file, "x");
  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(Fill(a, dir, file));
  ztest::Captured run = RunSearch(args);
  EXPECT_EQ(run.result, c.result);
  EXPECT_EQ(run.out.substr(0, strlen(c.out)), c.out) << run.out;
  EXPECT_EQ(run.err, Fill(c.err, dir, file));
  // No argument case may create _search or _index, not even on success.
  EXPECT_FALSE(ztest::Exists(dir + "/_search"));
  EXPECT_FALSE(ztest::Exists(dir + "/_index"));
}

INSTANTIATE_TEST_SUITE_P(Arguments, SearchArguments, testing::ValuesIn(kArguments),
                         [](const testing::TestParamInfo<ArgumentCase>& p) { return std::string(p.param.label); });

// A full run logs the start of the parse step and both ends of the SearchIndex step. It writes the
// page assets and data blocks under _search and creates no _index.
TEST_F(SearchCommand, WritesTheSearchAndLeavesIndexAlone) {
  std::string dir = Example("doc");
  ztest::Captured run = RunSearch({dir});
  ASSERT_EQ(run.result, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("## start step: parseAndStokeObjectIdx at "), std::string::npos);
  EXPECT_NE(run.out.find("## start step: writing SearchIndex at "), std::string::npos);
  EXPECT_NE(run.out.find("## end   step: writing SearchIndex at "), std::string::npos);
  for (const char* file : {"search.htm", "search.js", "search.css", "index.js", "data/n/d103.js", "data/h/b0.js"})
    EXPECT_TRUE(ztest::Exists(dir + "/_search/" + file)) << file;
  EXPECT_FALSE(ztest::Exists(dir + "/_index"));
}

// Two copies searched separately must give byte-identical trees. The size check keeps two empty
// trees from passing.
TEST_F(SearchCommand, SameInputSameBytes) {
  std::string one = Example("one"), two = Example("two");
  ASSERT_EQ(RunSearch({one}).result, 0);
  ASSERT_EQ(RunSearch({two}).result, 0);
  std::map<std::string, std::string> a = Tree(one + "/_search"), b = Tree(two + "/_search");
  EXPECT_GT(a.size(), 10u);
  EXPECT_TRUE(a == b);
}

// A second call in one process starts from the settings of a fresh one: a
// product name read by the first does not reach the second's index.
TEST_F(SearchCommand, EachCallStartsFromAFreshRun) {
  // The product attribute is cut from the plain copy's framework index. Both runs call
  // ztRFXSearchMain directly, without RunSearch's reset, so the plain copy getting " " shows the
  // entry function itself starts fresh.
  std::string named = Example("named"), plain = Example("plain");
  std::string xml = plain + "/_xml/fwIdx/GeometryToolkit.xml";
  std::string text = ztest::ReadFile(xml);
  size_t at = text.find("htmlProductID=\"Geometry Toolkit\"");
  ASSERT_NE(at, std::string::npos);
  ztest::WriteFile(xml, text.erase(at, strlen("htmlProductID=\"Geometry Toolkit\"")));
  for (const std::string& dir : {named, plain}) {
    std::vector<std::string> args = {"ztRFXSearch", dir};
    std::vector<char*> argv = {args[0].data(), args[1].data(), nullptr};
    ztest::Captured run = ztest::Capture([&] { return ztRFXSearchMain(2, argv.data()); });
    ASSERT_EQ(run.result, 0) << run.err;
  }
  EXPECT_NE(ztest::ReadFile(named + "/_search/index.js").find("product:\"Geometry Toolkit\""), std::string::npos);
  EXPECT_NE(ztest::ReadFile(plain + "/_search/index.js").find("product:\" \""), std::string::npos)
      << ztest::ReadFile(plain + "/_search/index.js");
}

// An existing but empty _search is used, and --idl marks the index with the IDL flavour.
TEST_F(SearchCommand, AcceptsAnEmptySearchDirectory) {
  std::string dir = Example("doc");
  ztest::MakeDirs(dir + "/_search");
  EXPECT_EQ(RunSearch({"--idl", dir}).result, 0);
  EXPECT_NE(ztest::ReadFile(dir + "/_search/index.js").find("flavour:\"IDL\""), std::string::npos);
}

// A non-empty _search makes the run return 1 and leaves the user's file and its contents
// untouched.
TEST_F(SearchCommand, RefusesANonEmptySearchDirectoryAndLeavesItAlone) {
  std::string dir = Example("doc");
  ztest::MakeDirs(dir + "/_search");
  ztest::WriteFile(dir + "/_search/mine.txt", "keep me");
  ztest::Captured run = RunSearch({dir});
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.err, "#Error: the directory _search:" + dir + "/_search is not empty. Please delete it\n");
  EXPECT_EQ(Tree(dir + "/_search"), (std::map<std::string, std::string>{{"mine.txt", "keep me"}}));
}

// A directory without _xml returns 1 before any _search is created.
TEST_F(SearchCommand, NeedsTheObjectIndexDirectoryToCreateSearch) {
  std::string dir = m_tmp / "bare";
  ztest::MakeDirs(dir);
  ztest::Captured run = RunSearch({dir});
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.err, "_xml directory must exist\n");
  EXPECT_FALSE(ztest::Exists(dir + "/_search"));
}

// Malformed XML ends the parse step with -1. The SearchIndex step never starts, so no index.js is
// written.
TEST_F(SearchCommand, AFileThatFailsToParseEndsTheRunAsTheOtherCommandsDo) {
  std::string dir = Example("doc");
  ztest::WriteFile(dir + "/_xml/fwIdx/Broken.xml", "<objectIndex><fw name=\"X\"></objectIndex>");
  ztest::Captured run = RunSearch({dir});
  EXPECT_EQ(run.result, -1);
  EXPECT_NE(run.err.find("##Error SAX: SAX Parse File " + dir + "/_xml/fwIdx/Broken.xml"), std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find("## end   step: parseAndStokeObjectIdx at "), std::string::npos);
  EXPECT_EQ(run.out.find("SearchIndex"), std::string::npos);
  EXPECT_FALSE(ztest::Exists(dir + "/_search/index.js"));
}

}  // namespace
