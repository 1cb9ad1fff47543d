/*
 * Chooses the run's thread count: a valid ZTRFX_THREADS value first, otherwise the core count
 * capped at kZtRFXMaxThreads, or 1 when the core count is unknown.
 */
#include "driver/ztRFXThreads.h"

#include <cstdlib>
#include <thread>

namespace {
// A count of 1 to kZtRFXMaxThreads written in decimal digits only, or 0.
int ReadCount(const char* text) {
  if (!text || !*text) return 0;
  int n = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return 0;
    n = n * 10 + (*p - '0');
    // Checked after every digit, so n never exceeds 2569 and cannot overflow.
    if (n > kZtRFXMaxThreads) return 0;
  }
  return n;
}
}  // namespace

int ztRFXThreadCount() {
  if (int n = ReadCount(std::getenv("ZTRFX_THREADS"))) return n;
  unsigned cores = std::thread::hardware_concurrency();
  if (cores == 0) return 1;
  return cores > static_cast<unsigned>(kZtRFXMaxThreads) ? kZtRFXMaxThreads : static_cast<int>(cores);
}
