/*
 * Helpers for ztRFXGuardedRun: the reset before each run and the error line after an exception.
 */
#include "driver/ztRFXEntryGuard.h"

#include <cstdio>

#include "framework/sax/VQTError.h"
#include "odb/ztODBContext.h"

void ztRFXStartFreshRun() {
  ztODBContext::ResetRun();
  VQTError::VQTCleanLastError();
}

void ztRFXReportStoppedRun(const char* failure) {
  fflush(stdout);
  fprintf(stderr, "##Error: %s\n", failure);
  fflush(stderr);
}
