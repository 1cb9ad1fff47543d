#pragma once
// How many threads a run uses to read object-index files and write pages:
// ZTRFX_THREADS when it holds a whole number from 1 to kZtRFXMaxThreads
// (1 reads and writes everything on the calling thread, one step after the
// other), otherwise the machine's core count. Any count gives the same
// pages, messages and result.

constexpr int kZtRFXMaxThreads = 256;

int ztRFXThreadCount();
