// The entry functions run the command-line check, then the index-directory
// check on the stored path, and stop at the first failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "doc_tree_snapshot.h"
#include "driver_test_support.h"
#include "odb/ztODBContext.h"
#include "test_support.h"

namespace {

using drivertest::Flavour;

// Each test runs once per flavour. Each calls entry, the full command path, rather than the
// command-line check alone.
class EntryTest : public ::testing::TestWithParam<Flavour> {};

// The command and argument are copied into local strings because argv needs mutable char buffers.
// The count 2 with a trailing null matches what a shell would pass for one argument.
int CallEntry(const Flavour& flavour, std::string argument) {
  std::string command = flavour.command;
  char* argv[] = {command.data(), argument.data(), nullptr};
  return flavour.entry(2, argv);
}

TEST_P(EntryTest, RefusedArgumentStopsBeforeTheIndexCheck) {
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  // The object-index directory exists, so a failure here can only come from the refused argument.
  ztest::MakeDirs(dir / "_xml/fwIdx");
  ztest::Captured got = ztest::Capture([&] { return CallEntry(GetParam(), dir / "missing"); });
  EXPECT_EQ(got.result, 1);
  // No _index shows that the entry stopped before the index-directory check, and the missing path
  // must not be created as a side effect.
  EXPECT_FALSE(ztest::Exists(dir / "_index"));
  EXPECT_FALSE(ztest::Exists(dir / "missing"));
}

// A 254-byte path passes the command line but leaves no room for the
// object-index directory: the run context says so, then the index check.
TEST_P(EntryTest, LongestAcceptedPathFailsAtTheIndexCheck) {
  const Flavour& flavour = GetParam();
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  ztest::MakeDirs(dir / "_xml/fwIdx");
  const std::string path = drivertest::SameDirectoryOfLength(dir.path(), 254);
  ASSERT_FALSE(path.empty());
  ztest::Captured got = ztest::Capture([&] { return CallEntry(flavour, path); });
  EXPECT_EQ(got.result, 1);
  // The run context's line goes to standard error in both flavours. Only the "_xml directory must
  // exist" line follows the flavour's error stream.
  const std::string context = "Error: Cannot create directory: _xml/fwIdx. Check length value: \n";
  const std::string mustExist = "_xml directory must exist\n";
  if (flavour.errorsOnStdout) {
    EXPECT_EQ(got.err, context);
    EXPECT_EQ(got.out, mustExist);
  } else {
    EXPECT_EQ(got.err, context + mustExist);
    EXPECT_EQ(got.out, "");
  }
  // The failed index check must leave no _index behind.
  EXPECT_FALSE(ztest::Exists(dir / "_index"));
}

TEST_P(EntryTest, CreatesTheIndexDirectoryOfTheStoredPath) {
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  ztest::MakeDirs(dir / "_xml/fwIdx");
  // The argument is stored as typed, so _index appears directly under the scratch directory.
  ztest::Captured got = ztest::Capture([&] { return CallEntry(GetParam(), dir.path()); });
  EXPECT_EQ(got.result, 0) << got.out << got.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "_index"));
}

// A run in a process that already ran on another directory, with other
// settings, writes what it writes in a fresh process.
TEST_P(EntryTest, SecondCallReadsItsOwnDirectoryWithFreshSettings) {
  const Flavour& flavour = GetParam();
  ztest::TempDir first, second, again;
  ztest::MakeDirs(first / "_xml/fwIdx");
  // The first directory sets every run setting and holds a class found nowhere else. Leftovers
  // from it would show up in the later output.
  ztest::WriteFile(first / "_xml/fwIdx/a.xml",
                   "<r><fw name=\"A\" maskFw=\"3\" inNQ=\"1\" depth=\"7\" htmlProductID=\"First\" "
                   "footer=\"&lt;p&gt;first footer&lt;/p&gt;\"/>"
                   "<class name=\"OnlyInA\" htmlFileName=\"OnlyInA\"/><typedef name=\"T\" htmlFileName=\"T\"/></r>\n");
  const std::string secondIndex = "<r><fw name=\"B\"/><class name=\"OnlyInB\" htmlFileName=\"OnlyInB\"/></r>\n";
  for (const ztest::TempDir* dir : {&second, &again}) {
    ztest::MakeDirs(*dir / "_xml/fwIdx");
    ztest::WriteFile(*dir / "_xml/fwIdx/b.xml", secondIndex);
  }
  // The context is reset only once. The two later calls run on whatever state the earlier runs
  // left, which is the state under test.
  ztODBContext::ResetForTests();
  ztest::Captured fresh = ztest::Capture([&] { return CallEntry(flavour, second.path()); });
  ASSERT_EQ(fresh.result, 0) << fresh.out << fresh.err;
  ztest::Captured other = ztest::Capture([&] { return CallEntry(flavour, first.path()); });
  ASSERT_EQ(other.result, 0) << other.out << other.err;
  ztest::Captured later = ztest::Capture([&] { return CallEntry(flavour, again.path()); });
  EXPECT_EQ(later.result, 0);
  EXPECT_EQ(later.err, "");
  // Time stamps are masked because the runs can cross a minute boundary.
  EXPECT_EQ(drivertest::MaskStamps(later.out), drivertest::MaskStamps(fresh.out));
  // ListDirectory compares page names and bytes, so any setting inherited from the first directory
  // would differ here.
  EXPECT_TRUE(drivertest::ListDirectory(again / "_index") == drivertest::ListDirectory(second / "_index"));
  // The run on the first directory must not keep the classes read from the second.
  EXPECT_EQ(ztest::ReadFile(first / "_index/jslink.js").find("OnlyInB"), std::string::npos);
  EXPECT_NE(ztest::ReadFile(again / "_index/jslink.js").find("OnlyInB"), std::string::npos);
  EXPECT_EQ(ztest::ReadFile(again / "_index/jslink.js").find("OnlyInA"), std::string::npos);
}

// Nor does an empty object-index directory inherit the directory read before.
TEST_P(EntryTest, SecondCallOnAnEmptyObjectIndexDirectoryListsNothing) {
  const Flavour& flavour = GetParam();
  ztest::TempDir first, second;
  ztest::MakeDirs(first / "_xml/fwIdx");
  ztest::WriteFile(first / "_xml/fwIdx/a.xml", "<r><fw name=\"A\"/><class name=\"C\" htmlFileName=\"C\"/></r>\n");
  ztest::MakeDirs(second / "_xml/fwIdx");
  ztODBContext::ResetForTests();
  ASSERT_EQ(ztest::Capture([&] { return CallEntry(flavour, first.path()); }).result, 0);
  ASSERT_EQ(ztest::Capture([&] { return CallEntry(flavour, second.path()); }).result, 0);
  // With no object-index files, jslink.js must hold no objetIdx[" entry, so nothing remains from
  // the first directory's class C.
  EXPECT_EQ(ztest::ReadFile(second / "_index/jslink.js").find("objetIdx[\""), std::string::npos);
}

// Test names take the flavour's name, so failures show which command they come from.
INSTANTIATE_TEST_SUITE_P(BothFlavours, EntryTest, ::testing::Values(drivertest::kCpp, drivertest::kIdl),
                         [](const ::testing::TestParamInfo<Flavour>& p) { return std::string(p.param.name); });

}  // namespace
