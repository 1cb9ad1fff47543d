#pragma once
// Entry functions of the two commands: `ztRFXData DocDirectory` (C++
// reference) and `idlRFXData DocDirectory` (IDL reference). Each runs one
// whole run from its argument vector (element 0, the command name, is not
// read) and returns its result: 0 success, 1 a detected failure, -1 an
// object-index file that cannot be parsed.

int ztRFXDataMain(int argc, char* argv[]);
int idlRFXDataMain(int argc, char* argv[]);
