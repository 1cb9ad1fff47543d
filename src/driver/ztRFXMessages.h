#pragma once
// Lines the run driver prints: through the one message printer
// (framework/VQTMessage.h), each flushed at once, so that progress lines and
// messages keep their order in a log or a pipe.

#include <cstdio>

// Prints `format`, the program's own text, with its first "%s" replaced by
// `argument` (null: nothing) on `stream`. Nothing else in it is interpreted.
void ztRFXPrintLine(FILE* stream, const char* format, const char* argument = nullptr);

// Prints a progress line ("## start step: ..." or "## end   step: ...") with
// the current time stamp in place of its %s.
void ztRFXPrintProgress(const char* format);
