// A run gives the same result, messages and _index bytes whatever the
// number of threads reading object-index files and writing pages: on the
// examples, on a generated documentation directory of many files whose "fw"
// elements change the run settings from file to file, and when a file fails
// early, late or last in listing order. Also how ZTRFX_THREADS is read.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "doc_tree_snapshot.h"
#include "driver/ztRFXParseAndCreateNaviData.h"
#include "driver/ztRFXThreads.h"
#include "driver_test_support.h"
#include "framework/VQTFileSystem.h"
#include "odb/ztODB.h"
#include "test_support.h"

namespace {

using drivertest::Flavour;
namespace fs = std::filesystem;

using drivertest::ThreadsEnv;

// What a run shows: result, both streams (time stamps masked) and every file
// of _index with its bytes.
struct Outcome {
  int result = 0;
  std::string out;
  std::string err;
  std::map<std::string, std::string> index;
};

// Runs `flavour` on `doc` with `threads` threads from a clean run context,
// after removing what an earlier run left in _index.
Outcome RunWithThreads(const Flavour& flavour, const std::string& doc, const char* threads) {
  fs::remove_all(doc + "/_index");
  ztODBContext::ResetForTests();
  ThreadsEnv env(threads);
  std::string command = flavour.command;
  std::string argument = doc;
  char* argv[] = {command.data(), argument.data(), nullptr};
  ztest::Captured c = ztest::Capture([&] { return flavour.entry(2, argv); });
  Outcome o;
  o.result = c.result;
  o.out = drivertest::MaskStamps(c.out);
  o.err = c.err;
  if (fs::is_directory(doc + "/_index"))
    for (const auto& entry : fs::directory_iterator(doc + "/_index"))
      o.index[entry.path().filename().string()] = ztest::ReadFile(entry.path().string());
  return o;
}

void ExpectSameOutcome(const Outcome& got, const Outcome& expected, const std::string& label) {
  EXPECT_EQ(got.result, expected.result) << label;
  EXPECT_EQ(got.out, expected.out) << label;
  EXPECT_EQ(got.err, expected.err) << label;
  ASSERT_EQ(got.index.size(), expected.index.size()) << label;
  for (const auto& [name, bytes] : expected.index) {
    auto it = got.index.find(name);
    ASSERT_NE(it, got.index.end()) << label << ": " << name;
    EXPECT_TRUE(it->second == bytes) << label << ": " << name << " differs";
  }
}

// Names that a directory does not list in alphabetical or creation order.
std::string FileName(int i) { return "f" + std::to_string((i * 7919) % 1000) + "_" + std::to_string(i) + ".xml"; }

// The run settings of file i: each file changes some, so the order in which
// they reach the run context shows in footer, depth, mask and product.
std::string Settings(int i) {
  std::string s;
  if (i % 4 == 0) s += " footer=\"\"";
  if (i % 4 == 2) s += " footer=\"&lt;p&gt;file " + std::to_string(i) + "&lt;/p&gt;\"";
  if (i % 3 == 1) s += " inNQ=\"" + std::to_string(i % 2) + "\"";
  if (i % 5 == 3) s += " maskFw=\"" + std::to_string(i % 4) + "\"";
  if (i % 2 == 1) s += " depth=\"" + std::to_string(i % 6) + "\"";
  if (i % 6 == 5) s += " htmlProductID=\"" + std::string(i % 12 == 5 ? "" : "Product " + std::to_string(i)) + "\"";
  return s;
}

// One object-index file: a framework shared with other files, classes whose
// fathers lie in other files (some later in the listing), a class name that
// every file repeats, and members of every kind whose names recur across files.
std::string CorpusFile(int i, int files) {
  const std::string n = std::to_string(i);
  std::string x = "<?xml version=\"1.0\"?>\n<idx>\n";
  x += "<fw name=\"Fw" + std::to_string(i % 5) + "\"" + Settings(i) + "/>\n";
  x += "<class name=\"C" + n + "\" fatherClass=\"C" + std::to_string((i + 3) % files) + "\" id=\"" + n +
       "\" htmlFileName=\"C" + n + "\" abstract=\"Class " + n + "\"" +
       (i % 3 == 0 ? " deprecated=\"V" + n + "\"" : "") + (i % 4 == 1 ? " NQCharacteristic=\"interface\"" : "") +
       "/>\n";
  x += "<class name=\"Shared\" id=\"" + std::to_string(1000 + i) + "\" htmlFileName=\"Shared" + n + "\"/>\n";
  for (int j = 0; j < 40; ++j) {
    const std::string m = std::to_string(j % 13);
    x += "<method name=\"m" + m + "\" id=\"" + std::to_string(i * 100 + j) + "\" htmlFileName=\"C" + n +
         "\" argList=\"(int a" + std::to_string(j) + ")\" abstract=\"Does " + m + "\" containerName=\"C" + n +
         "\" containerType=\"" + (i % 4 == 1 ? "interface" : "class") + "\"" +
         (j % 9 == 0 ? " deprecated=\"V" + std::to_string(j % 4) + "R" + n + "\"" : "") +
         (j % 11 == 0 ? " isProperty=\"1\"" : "") + (j % 17 == 0 ? " doublonFileName=\"Doublon_m" + m + "\"" : "") +
         "/>\n";
  }
  x += "<function name=\"g" + std::to_string(i % 7) + "\" id=\"" + n + "\" htmlFileName=\"Functions" + n + "\"/>\n";
  x += "<data name=\"d" + std::to_string(i % 3) + "\" container=\"C" + n + "\" containerType=\"class\"/>\n";
  x += "<enum name=\"E" + n + "\" htmlFileName=\"Types" + n + "\" containerName=\"C" + n + "\"/>\n";
  x += "<define name=\"M" + std::to_string(i % 4) + "\" htmlFileName=\"Macros\"/>\n";
  x += "<typedef name=\"T" + n + "\" htmlFileName=\"Types" + n + "\"/>\n";
  x += "<struct name=\"S" + std::to_string(i % 6) + "\" htmlFileName=\"Types" + n + "\"/>\n";
  x += "</idx>\n";
  return x;
}

void WriteCorpus(const std::string& doc, int files) {
  ztest::MakeDirs(doc + "/_xml/fwIdx");
  for (int i = 0; i < files; ++i) ztest::WriteFile(doc + "/_xml/fwIdx/" + FileName(i), CorpusFile(i, files));
}

// The ".xml" entries of the object-index directory in the listing's own order.
std::vector<std::string> XmlListing(const std::string& doc) {
  std::vector<std::string> names;
  VQTDirectory* listing = nullptr;
  EXPECT_EQ(VQTOpenDirectory((doc + "/_xml/fwIdx").c_str(), listing), 0);
  VQTDirEntry entry;
  int end = 0;
  while (listing && VQTReadDirectory(listing, entry, end) == 0 && !end) {
    std::string name = entry.name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) names.push_back(name);
  }
  VQTCloseDirectory(listing);
  return names;
}

const char* const kCounts[] = {"2", "3", "8"};

class SameOutputForEveryThreadCount : public ::testing::TestWithParam<Flavour> {};

TEST_P(SameOutputForEveryThreadCount, Examples) {
  const Flavour& flavour = GetParam();
  ztest::TempDir dir;
  const std::string source = std::string(ZTRFX_SOURCE_DIR) + "/examples/" + (flavour.errorsOnStdout ? "idl" : "cpp");
  fs::copy(source, dir.path(), fs::copy_options::recursive);
  const Outcome one = RunWithThreads(flavour, dir.path(), "1");
  ASSERT_EQ(one.result, 0) << one.out << one.err;
  for (const char* threads : kCounts) ExpectSameOutcome(RunWithThreads(flavour, dir.path(), threads), one, threads);
}

TEST_P(SameOutputForEveryThreadCount, GeneratedDirectoryOfManyFiles) {
  const Flavour& flavour = GetParam();
  ztest::TempDir dir;
  WriteCorpus(dir.path(), 37);
  const Outcome one = RunWithThreads(flavour, dir.path(), "1");
  ASSERT_EQ(one.result, 0) << one.out << one.err;
  ASSERT_GT(one.index.size(), 10u);
  for (const char* threads : kCounts) ExpectSameOutcome(RunWithThreads(flavour, dir.path(), threads), one, threads);
}

// A file that fails to parse, at a listing position: the one-thread run and
// the eight-thread run report it alone, write no page and return the same.
TEST_P(SameOutputForEveryThreadCount, FailingFileEarlyLateAndLast) {
  const Flavour& flavour = GetParam();
  const int files = 16;
  for (int position : {0, 1, 9, files - 1}) {
    ztest::TempDir dir;
    WriteCorpus(dir.path(), files);
    const std::vector<std::string> listing = XmlListing(dir.path());
    ASSERT_EQ(listing.size(), static_cast<size_t>(files));
    const std::string failing = dir.path() + "/_xml/fwIdx/" + listing[position];
    ztest::WriteFile(failing, "<idx><fw name=\"Broken\"/><class name=\"Half\"/>\n<method name=\"m\"></idx>\n");
    const std::string label = "failing file at " + std::to_string(position);

    const Outcome one = RunWithThreads(flavour, dir.path(), "1");
    EXPECT_EQ(one.result, -1) << label;
    EXPECT_EQ(one.err, "##Error SAX: SAX Parse File " + failing +
                           "  Failed in ztRFXParseAndCreateNaviData :  mismatched tag at line 2, column 20 \n")
        << label;
    EXPECT_EQ(one.out,
              "\n## start step: parseAndStokeObjectIdx at MM-DD.hh:mm \n"
              "## end   step: parseAndStokeObjectIdx at MM-DD.hh:mm \n\n")
        << label;
    EXPECT_TRUE(one.index.empty()) << label;
    ExpectSameOutcome(RunWithThreads(flavour, dir.path(), "8"), one, label + ", 8 threads");
  }
}

INSTANTIATE_TEST_SUITE_P(BothFlavours, SameOutputForEveryThreadCount,
                         ::testing::Values(drivertest::kCpp, drivertest::kIdl),
                         [](const ::testing::TestParamInfo<Flavour>& p) { return std::string(p.param.name); });

// What the scan leaves in the workspace when a file fails: the files listed
// before it and the failing one up to its error, in listing order, with the
// settings those files set; nothing of the files listed after it.
TEST(ConcurrentScan, FailureLeavesWhatTheOneThreadScanLeaves) {
  const int files = 12;
  for (int position : {0, 5, files - 1}) {
    ztest::TempDir dir;
    WriteCorpus(dir.path(), files);
    const std::vector<std::string> listing = XmlListing(dir.path());
    ztest::WriteFile(dir.path() + "/_xml/fwIdx/" + listing[position],
                     "<idx><fw name=\"Broken\" depth=\"42\" footer=\"x\"/><class name=\"Half\"/><oops></idx>");
    std::string dumps[2];
    int results[2];
    const char* counts[2] = {"1", "8"};
    for (int k = 0; k < 2; ++k) {
      ztODBContext::ResetForTests();
      VQTUnicodeString path(dir.path().c_str());
      ASSERT_EQ(ztODBContext::SetOutputPath(path), 0);
      ThreadsEnv env(counts[k]);
      ztODBWorkspace ws("root");
      ztRFXParseAndCreateNaviData driver;
      results[k] = ztest::Capture([&] { return driver.start(path, ws); }).result;
      std::string& d = dumps[k];
      for (int i = 1; i <= ws.GetFwList()->Size(); ++i)
        d += std::string("fw ") + ws.GetFwList()->Get(i)->GetName() + "\n";
      VQTUnicodeString key;
      VQTHashDico* members = ws.GetHDicoOfMember();
      for (void* v = members->Next(nullptr, key); v; v = members->Next(&key, key))
        d += std::string(key.View()) + " in " + static_cast<ztODBFwMember*>(v)->GetFramework()->GetName() + "\n";
      d += "depth " + std::to_string(ztODBContext::GetDepth()) + " footer " + ztODBContext::GetHtmlFooter().Bytes();
    }
    EXPECT_EQ(results[0], -1);
    EXPECT_EQ(results[1], -1);
    EXPECT_EQ(dumps[1], dumps[0]) << "failing file at " << position;
    EXPECT_NE(dumps[0].find("Half in Broken\ndepth 42 footer x"), std::string::npos) << dumps[0];
  }
}

TEST(ThreadCount, ReadFromTheEnvironment) {
  const int cores = [] {
    ThreadsEnv env(nullptr);
    return ztRFXThreadCount();
  }();
  EXPECT_GE(cores, 1);
  const struct {
    const char* value;
    int expected;  // 0: the core count
  } cases[] = {
      {"1", 1},
      {"2", 2},
      {"8", 8},
      {"0003", 3},
      {"256", 256},
      {"257", 0},
      {"0", 0},
      {"", 0},
      {"-2", 0},
      {"2x", 0},
      {" 2", 0},
      {"+4", 0},
      {"99999999999999999999", 0},
  };
  for (const auto& c : cases) {
    ThreadsEnv env(c.value);
    EXPECT_EQ(ztRFXThreadCount(), c.expected ? c.expected : cores) << "ZTRFX_THREADS=\"" << c.value << "\"";
  }
}

}  // namespace
