// The command-line check of both commands: argument count, "-h", paths that
// do not resolve or are not directories, and the output path the run context
// accepts (at most 254 bytes, stored as typed).

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "driver/ztRFXCommandLine.h"
#include "driver_test_support.h"
#include "odb/ztODBContext.h"
#include "test_support.h"

namespace {

using drivertest::Fill;
using drivertest::Flavour;

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;  // after the command name; {T} is a scratch directory
  int result;
  const char* error;         // on the flavour's error stream; {CMD} is the command name
  const char* contextError;  // the run context's own line, always on standard error
  bool usage;
  const char* stored;  // output path afterwards ("" when nothing was stored)
};

// {T} a directory, {T}/page.htm a regular file in it, {P254} and {P255} the
// same directory spelled with exactly 254 and 255 bytes.
const CommandLineCase kCases[] = {
    {"NoArgument", {}, 1, "##Error: {CMD} requires one argument \n", "", true, ""},
    {"TwoArguments", {"{T}", "{T}"}, 1, "##Error: {CMD} requires one argument \n", "", true, ""},
    {"Help", {"-h"}, 1, "", "", true, ""},
    {"HelpMustBeExact", {"-hh"}, 1, "##Error: Error when getting RealPath -hh\n", "", true, ""},
    {"MissingPath", {"{T}/missing"}, 1, "##Error: Error when getting RealPath {T}/missing\n", "", true, ""},
    {"EmptyArgument", {""}, 1, "##Error: Error when getting RealPath \n", "", true, ""},
    {"RegularFile", {"{T}/page.htm"}, 1, "#error while open directory {T}/page.htm \n. See usage -h\n", "", false, ""},
    {"Directory", {"{T}"}, 0, "", "", false, "{T}"},
    {"RelativeKeptAsTyped", {"."}, 0, "", "", false, "."},
    {"TrailingSlashKept", {"{T}/"}, 0, "", "", false, "{T}/"},
    {"Path254Accepted", {"{P254}"}, 0, "", "", false, "{P254}"},
    {"Path255Rejected", {"{P255}"}, 1, "", "Error: Bad Output PathName. Check length value: {P255}\n", true, ""},
};

void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public ::testing::TestWithParam<std::tuple<CommandLineCase, Flavour>> {};

TEST_P(CommandLineTest, PrintsAndStoresAsExpected) {
  const CommandLineCase& c = std::get<0>(GetParam());
  const Flavour& flavour = std::get<1>(GetParam());
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  ztest::WriteFile(dir / "page.htm", "<html></html>\n");
  const std::string p254 = drivertest::SameDirectoryOfLength(dir.path(), 254);
  const std::string p255 = drivertest::SameDirectoryOfLength(dir.path(), 255);
  ASSERT_FALSE(p254.empty()) << "scratch directory path too long";
  auto fill = [&](std::string text) {
    text = Fill(text, "T", dir.path());
    text = Fill(text, "P254", p254);
    text = Fill(text, "P255", p255);
    return Fill(text, "CMD", flavour.command);
  };

  std::vector<std::string> arguments{flavour.command};
  for (const std::string& a : c.arguments) arguments.push_back(fill(a));
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);

  ztest::Captured got =
      ztest::Capture([&] { return flavour.analyze(static_cast<int>(arguments.size()), argv.data()); });

  const std::string error = fill(c.error);
  const std::string usage = c.usage ? flavour.usage : "";
  EXPECT_EQ(got.result, c.result);
  if (flavour.errorsOnStdout) {
    EXPECT_EQ(got.out, error + usage);
    EXPECT_EQ(got.err, fill(c.contextError));
  } else {
    EXPECT_EQ(got.out, usage);
    EXPECT_EQ(got.err, fill(c.contextError) + error);
  }
  EXPECT_EQ(ztODBContext::GetOutputPath().Bytes(), fill(c.stored));
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<CommandLineCase, Flavour>>& info) {
  return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(BothFlavours, CommandLineTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(drivertest::kCpp, drivertest::kIdl)),
                         CaseName);

// A rejected argument leaves the path of an earlier run in place.
TEST(CommandLine, RejectedArgumentKeepsStoredPath) {
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  std::string first = dir.path();
  std::string tooLong = drivertest::SameDirectoryOfLength(dir.path(), 300);
  char command[] = "ztRFXData";
  char* accepted[] = {command, first.data(), nullptr};
  char* rejected[] = {command, tooLong.data(), nullptr};
  ASSERT_EQ(ztest::Capture([&] { return analyzeCmd(2, accepted); }).result, 0);
  ztest::Captured got = ztest::Capture([&] { return analyzeCmd(2, rejected); });
  EXPECT_EQ(got.result, 1);
  EXPECT_EQ(ztODBContext::GetOutputPath().Bytes(), first);
}

// A caller that passes a count of 2 with a null argument gets the real-path
// failure, not a crash.
TEST(CommandLine, NullArgumentIsARealPathFailure) {
  ztODBContext::ResetForTests();
  char command[] = "ztRFXData";
  char* argv[] = {command, nullptr};
  ztest::Captured got = ztest::Capture([&] { return analyzeCmd(2, argv); });
  EXPECT_EQ(got.result, 1);
  EXPECT_EQ(got.err, "##Error: Error when getting RealPath (null)\n");
  EXPECT_EQ(got.out, drivertest::kCpp.usage);
}

}  // namespace
