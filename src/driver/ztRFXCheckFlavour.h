#pragma once
// What differs between ztRFXData and idlRFXData in the command-line and
// index-directory checks: the command name in the messages, a few usage lines,
// and the stream that receives the error lines.

#include <cstdio>

struct ztRFXCheckFlavour {
  const char* oneArgumentMessage;
  bool errorsOnStandardOutput;  // IDL flavour; the C++ flavour uses standard error
  // Usage lines 4, 8, 9, 14, 15 and 16, the only ones that differ.
  const char* usageCommand;
  const char* usageGeneratedByCommand;
  const char* usagePackaging;
  const char* usageGeneratedBy;
  const char* usageExampleTitle;
  const char* usageExample;
};

extern const ztRFXCheckFlavour kCppCheckFlavour;
extern const ztRFXCheckFlavour kIdlCheckFlavour;

// The stream of the flavour's error lines.
FILE* ztRFXErrorStream(const ztRFXCheckFlavour& flavour);

// Prints one formatted error line on the flavour's error stream and flushes it.
void ztRFXPrintError(const ztRFXCheckFlavour& flavour, const char* format, const char* argument = nullptr);

// Prints the flavour's usage text on standard output, flushing after each line.
void ztRFXPrintUsage(const ztRFXCheckFlavour& flavour);
