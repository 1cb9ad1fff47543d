#pragma once
// The search index: the data files under DocDirectory/_search/data that the
// search page loads as scripts, a few at a time, while the reader types.
//
// Three key sets, each sorted and cut into blocks of about `blockBytes`:
//   n  the shown name, folded: prefix and exact matches;
//   h  the hump initials ("gce" for GeoCurveEvaluate): abbreviations;
//   q  container "::" name, folded: qualified queries.
// Per set and per first byte of the keys, a directory lists the first key of
// each block and the prefixes whose matches spread over three blocks or
// more; each of those prefixes has a summary: the first `shown` matches of
// every kind in rank order and the number of matches of every kind. So a
// query needs one directory and either at most two blocks or one summary of
// each set it consults. index.js holds the settings the page starts with.
//
// The records are read in place from the workspace through its sorted member
// list and member facts; only keys and small per-record words are built.
// Output is the same bytes for the same input.

#include <cstddef>
#include <string>

#include "search/ztRFXSearchKinds.h"

class ztODBWorkspace;

struct ztRFXSearchLimits {
  size_t blockBytes = 24u << 10;  // a block holds at least one record, whatever its size
  size_t shown = 50;              // results the page shows; summaries keep as many per kind
  int threads = 0;                // 0: ztRFXThreadCount(); the files are the same for any count
};

// Writes index.js and data/ under `searchDir`, which must exist. 0 on
// success; -1 when a directory or file could not be made (the message names
// it on standard error; the files written so far stay).
int ztRFXWriteSearchIndex(const std::string& searchDir, ztODBWorkspace& ws, const ztRFXSearchFlavour& flavour,
                          const ztRFXSearchLimits& limits = ztRFXSearchLimits());
