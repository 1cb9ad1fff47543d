// The entry functions run the command-line check, then the index-directory
// check on the stored path, and stop at the first failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver_test_support.h"
#include "odb/ztODBContext.h"
#include "test_support.h"

namespace {

using drivertest::Flavour;

class EntryTest : public ::testing::TestWithParam<Flavour> {};

int CallEntry(const Flavour& flavour, std::string argument) {
  std::string command = flavour.command;
  char* argv[] = {command.data(), argument.data(), nullptr};
  return flavour.entry(2, argv);
}

TEST_P(EntryTest, RefusedArgumentStopsBeforeTheIndexCheck) {
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  ztest::MakeDirs(dir / "_xml/fwIdx");
  ztest::Captured got = ztest::Capture([&] { return CallEntry(GetParam(), dir / "missing"); });
  EXPECT_EQ(got.result, 1);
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
  const std::string context = "Error: Cannot create directory: _xml/fwIdx. Check length value: \n";
  const std::string mustExist = "_xml directory must exist\n";
  if (flavour.errorsOnStdout) {
    EXPECT_EQ(got.err, context);
    EXPECT_EQ(got.out, mustExist);
  } else {
    EXPECT_EQ(got.err, context + mustExist);
    EXPECT_EQ(got.out, "");
  }
  EXPECT_FALSE(ztest::Exists(dir / "_index"));
}

TEST_P(EntryTest, CreatesTheIndexDirectoryOfTheStoredPath) {
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  ztest::MakeDirs(dir / "_xml/fwIdx");
  ztest::Captured got = ztest::Capture([&] { return CallEntry(GetParam(), dir.path()); });
  EXPECT_EQ(got.result, 0) << got.out << got.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "_index"));
}

INSTANTIATE_TEST_SUITE_P(BothFlavours, EntryTest, ::testing::Values(drivertest::kCpp, drivertest::kIdl),
                         [](const ::testing::TestParamInfo<Flavour>& info) { return std::string(info.param.name); });

}  // namespace
