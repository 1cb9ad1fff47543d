#pragma once
// Lines the run prints: each is flushed at once, so that progress lines and
// messages keep their order in a log or a pipe.

#include <cstdio>

// Prints `format` with at most one text argument on `stream`, then flushes.
// The argument is never read as a format.
void ztRFXPrintLine(FILE* stream, const char* format, const char* argument = nullptr);

// Prints a progress line ("## start step: ..." or "## end   step: ...") with
// the current time stamp in place of its %s.
void ztRFXPrintProgress(const char* format);
