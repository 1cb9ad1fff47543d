#pragma once
// The two checks an entry function runs before any object-index file is read.
//
// The command-line check validates the single argument (the documentation
// directory), prints the usage text where needed and stores the argument, as
// typed, as the output path of the run context. The index-directory check
// accepts an empty DocDirectory/_index, refuses a non-empty one, and creates a
// missing one when DocDirectory/_xml/fwIdx exists.
//
// The C++ flavour (ztRFXData) prints its error lines on standard error, the
// IDL flavour (idlRFXData) on standard output; the usage text always goes to
// standard output. Every line is flushed as soon as it is printed.

#include "framework/VQTUnicodeString.h"

// 0 when argv[1] is accepted and stored in the run context; 1 otherwise (wrong
// argument count, "-h", path that does not resolve or is not a directory, path
// rejected by the run context). argv[0] is not read.
int analyzeCmd(int argc, char* argv[]);
int idlanalyzeCmd(int argc, char* argv[]);

// 0 when docDirectory/_index is usable (empty, or newly created); 1 otherwise.
// A non-empty _index is never touched.
int checkIndexDirectory(VQTUnicodeString& docDirectory);
int idlcheckIndexDirectory(VQTUnicodeString& docDirectory);
