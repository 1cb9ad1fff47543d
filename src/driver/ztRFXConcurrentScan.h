#pragma once
// Reads a list of object-index files on several threads into one workspace,
// with the result a one-thread scan of the same list gives.
//
// Files are handed out in list order to a pool of readers, each reading one
// file at a time into a workspace of its own whose records and texts go to
// its thread's arena. The calling thread takes the finished files in list
// order and moves each into `ws` (records, dictionary entries, frameworks,
// classes under the root: the order of a one-thread scan), then replays the
// run settings the file set. The first file that fails, in list order, has
// its "##Error SAX" message printed and ends the scan; files after it leave
// nothing in `ws`, the run context or the output. The arenas go to `ws`.

#include <vector>

#include "framework/VQTUnicodeString.h"

class ztODBWorkspace;

// 0 every file read; otherwise the result of the first failing file (-1 a
// parse failure, 1 an empty path). `threads` readers at most, one per file.
int ztRFXScanConcurrently(const std::vector<VQTUnicodeString>& files, const VQTUnicodeString& docDirectory,
                          ztODBWorkspace& ws, int threads);
