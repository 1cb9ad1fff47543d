// A run in which one allocation fails, at each of many points of the run:
// the entry function returns (no std::terminate), and either the run is
// the normal one or it fails with a result and "out of memory" on standard
// error. Nothing is silently lost.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "doc_tree_snapshot.h"
#include "driver_test_support.h"
#include "odb/ztODBContext.h"
#include "test_support.h"

namespace {
// Allocations left before the one that fails; negative: none fails.
std::atomic<long> g_allocationsBeforeFailure{-1};
std::atomic<long> g_allocations{0};
}  // namespace

// Every operator new of the process (array and nothrow forms included)
// counts and may fail once when armed.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_allocationsBeforeFailure.load(std::memory_order_relaxed) >= 0 &&
      g_allocationsBeforeFailure.fetch_sub(1, std::memory_order_relaxed) == 0)
    throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Not inlined: the compiler would take free() after new for a mismatch.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The other forms go through the two above, so that every allocation and
// release of the process pairs malloc with free (the sanitizers check it).
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using drivertest::Flavour;

class OutOfMemoryTest : public ::testing::TestWithParam<Flavour> {};

struct RunOutcome {
  ztest::Captured got;
  std::map<std::string, std::string> index;
  long allocations;
};

// One run on a fresh copy of the flavour's example, the `failing`-th
// allocation (counted from 0) failing; -1: none.
RunOutcome RunExample(const Flavour& flavour, long failing) {
  const bool idl = std::string(flavour.name) == "Idl";
  ztest::TempDir dir;
  std::filesystem::copy(std::string(ZTRFX_SOURCE_DIR) + (idl ? "/examples/idl/_xml" : "/examples/cpp/_xml"),
                        dir / "_xml", std::filesystem::copy_options::recursive);
  std::string command = flavour.command, argument = dir.path();
  char* argv[] = {command.data(), argument.data(), nullptr};
  RunOutcome run;
  ztODBContext::ResetForTests();
  run.got = ztest::Capture([&] {
    g_allocations = 0;
    g_allocationsBeforeFailure = failing;
    int result = flavour.entry(2, argv);
    g_allocationsBeforeFailure = -1;
    return result;
  });
  run.allocations = g_allocations;
  if (ztest::Exists(dir / "_index")) run.index = drivertest::ListDirectory(dir / "_index");
  return run;
}

// With one thread and with a concurrent scan (where a failed allocation may
// hit a reader thread or the merge of a file's part into the workspace).
TEST_P(OutOfMemoryTest, EveryFailedAllocationEndsTheRunWithAResultOrLeavesItWhole) {
  const Flavour& flavour = GetParam();
  const char* threads = getenv("ZTRFX_THREADS");
  const std::string saved = threads ? threads : "";
  struct Restore {
    const char* had;
    std::string value;
    ~Restore() {
      if (had)
        setenv("ZTRFX_THREADS", value.c_str(), 1);
      else
        unsetenv("ZTRFX_THREADS");
    }
  } restore{threads, saved};
  for (const char* count : {"1", "2", "3"}) {
    SCOPED_TRACE(std::string("threads ") + count);
    setenv("ZTRFX_THREADS", count, 1);
    const RunOutcome normal = RunExample(flavour, -1);
    ASSERT_EQ(normal.got.result, 0);
    ASSERT_GT(normal.allocations, 10);
    // Every one of the first allocations, then about 300 spread over the run.
    const long step = normal.allocations / 300 + 1;
    int failedRuns = 0;
    for (long failing = 0; failing < normal.allocations; failing += failing < 50 ? 1 : step) {
      SCOPED_TRACE(failing);
      const RunOutcome run = RunExample(flavour, failing);
      if (run.got.result == 0) {
        EXPECT_EQ(run.got.err, normal.got.err);
        EXPECT_TRUE(run.index == normal.index) << "a run that succeeds writes every page whole";
        continue;
      }
      ++failedRuns;
      EXPECT_TRUE(run.got.result == 1 || run.got.result == -1) << run.got.result;
      EXPECT_NE(run.got.err.find("out of memory"), std::string::npos) << run.got.err;
    }
    EXPECT_GT(failedRuns, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothFlavours, OutOfMemoryTest, ::testing::Values(drivertest::kCpp, drivertest::kIdl),
                         [](const ::testing::TestParamInfo<Flavour>& p) { return std::string(p.param.name); });

}  // namespace
