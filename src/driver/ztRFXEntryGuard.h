#pragma once
// The library boundary of the three commands: every run starts from the
// settings of a fresh process, and no exception leaves it. A run stopped by
// one has written part of its directory at most; it prints one line on
// standard error ("##Error: out of memory", or "##Error: unexpected failure")
// and gives 1.

#include <new>

// Resets the run settings and the last parse error, as in a fresh process.
void ztRFXStartFreshRun();
// Flushes standard output, then prints "##Error: <failure>" on standard error.
void ztRFXReportStoppedRun(const char* failure);

// run() under the guard: its result, or 1 when an exception stopped it.
template <class Run>
int ztRFXGuardedRun(Run run) {
  const char* failure = nullptr;
  try {
    ztRFXStartFreshRun();
    return run();
  } catch (const std::bad_alloc&) {
    failure = "out of memory";
  } catch (...) {
    failure = "unexpected failure";
  }
  ztRFXReportStoppedRun(failure);
  return 1;
}
