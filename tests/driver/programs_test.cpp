// The built programs ztRFXData and idlRFXData: exit status and what reaches
// the terminal or a pipe. ZTRFX_BIN names the build directory.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "driver_test_support.h"
#include "test_support.h"

namespace {

using drivertest::Flavour;

std::string ProgramPath(const Flavour& flavour) {
  const char* bin = getenv("ZTRFX_BIN");
  return std::string(bin && *bin ? bin : ZTRFX_BINARY_DIR) + "/" + flavour.command;
}

struct ProgramRun {
  int status = -1;  // exit status, -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs the program in `workDir` with `arguments`; with `merged` standard error
// goes into the same file as standard output, as in `cmd 2>&1 | less`.
ProgramRun RunProgram(const Flavour& flavour, const std::vector<std::string>& arguments, const std::string& workDir,
                      bool merged = false) {
  ztest::TempDir capture;
  const std::string outPath = capture / "out", errPath = capture / "err";
  std::string program = ProgramPath(flavour);
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = merged ? out : open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(workDir.c_str()) != 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = ztest::ReadFile(outPath);
  run.err = merged ? "" : ztest::ReadFile(errPath);
  return run;
}

std::string OneArgumentMessage(const Flavour& flavour) {
  return std::string("##Error: ") + flavour.command + " requires one argument \n";
}

class ProgramTest : public ::testing::TestWithParam<Flavour> {};

TEST_P(ProgramTest, NoArgumentPrintsMessageThenUsageAndExits1) {
  const Flavour& flavour = GetParam();
  ztest::TempDir dir;
  ProgramRun run = RunProgram(flavour, {}, dir.path());
  EXPECT_EQ(run.status, 1);
  if (flavour.errorsOnStdout) {
    EXPECT_EQ(run.out, OneArgumentMessage(flavour) + flavour.usage);
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_EQ(run.out, flavour.usage);
    EXPECT_EQ(run.err, OneArgumentMessage(flavour));
  }
}

// Both streams into one pipe or file: every line is flushed when printed, so
// the message still comes before the usage text.
TEST_P(ProgramTest, MergedStreamsKeepTheOrderOfLines) {
  const Flavour& flavour = GetParam();
  ztest::TempDir dir;
  ProgramRun run = RunProgram(flavour, {"a", "b"}, dir.path(), /*merged=*/true);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, OneArgumentMessage(flavour) + flavour.usage);
}

TEST_P(ProgramTest, HelpPrintsOnlyTheUsageAndExits1) {
  ztest::TempDir dir;
  ProgramRun run = RunProgram(GetParam(), {"-h"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, GetParam().usage);
  EXPECT_EQ(run.err, "");
}

TEST_P(ProgramTest, RegularFileIsRefusedWithoutUsage) {
  const Flavour& flavour = GetParam();
  ztest::TempDir dir;
  ztest::WriteFile(dir / "notes.txt", "x");
  ProgramRun run = RunProgram(flavour, {"notes.txt"}, dir.path());
  EXPECT_EQ(run.status, 1);
  const std::string message = "#error while open directory notes.txt \n. See usage -h\n";
  EXPECT_EQ(flavour.errorsOnStdout ? run.out : run.err, message);
  EXPECT_EQ(flavour.errorsOnStdout ? run.err : run.out, "");
}

// "." is resolved only to be checked; _index lands in the working directory.
TEST_P(ProgramTest, RelativeDirectoryGetsItsIndexCreated) {
  ztest::TempDir dir;
  ztest::MakeDirs(dir / "_xml/fwIdx");
  ProgramRun run = RunProgram(GetParam(), {"."}, dir.path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "_index"));
}

TEST_P(ProgramTest, NonEmptyIndexIsRefusedAndLeftAlone) {
  const Flavour& flavour = GetParam();
  ztest::TempDir dir;
  ztest::MakeDirs(dir / "_xml/fwIdx");
  ztest::MakeDirs(dir / "_index");
  ztest::WriteFile(dir / "_index/main.htm", "old page");
  ProgramRun run = RunProgram(flavour, {dir.path()}, dir.path());
  EXPECT_EQ(run.status, 1);
  const std::string message = "#Error le directory _index:" + dir.path() + "/_index already existe. Please delete it\n";
  EXPECT_EQ(flavour.errorsOnStdout ? run.out : run.err, message);
  EXPECT_EQ(ztest::ReadFile(dir / "_index/main.htm"), "old page");
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramTest, ::testing::Values(drivertest::kCpp, drivertest::kIdl),
                         [](const ::testing::TestParamInfo<Flavour>& p) { return std::string(p.param.name); });

}  // namespace
