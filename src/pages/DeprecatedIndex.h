#pragma once
// The deprecated index: one page listing every member whose deprecation text
// is not empty, grouped by release (highest release number first), and
// inside a release by initial, under a thumb bar of release links.
//
// geneDeprecated writes Deprecated.htm (C++ flavour), idlGeneDeprecated
// writes PYQDeprecatedIdx.htm (IDL flavour) into the index directory.
// Result: 0 when written and closed; -1 when the page cannot be opened
// (message on standard output, nothing written); 1 when the body cannot be
// written or the page not closed (message with the index directory path).
// The workspace is only read (its member list is sorted on first request).
//
// Thread safety: reads the workspace and the run context only, so it may run
// beside the other writers once the member list is sorted and its facts
// gathered (ztODBWorkspace).

#include "framework/VQTUnicodeString.h"

class ztODBWorkspace;

int geneDeprecated(VQTUnicodeString& indexDir, ztODBWorkspace& ws);
int idlGeneDeprecated(VQTUnicodeString& indexDir, ztODBWorkspace& ws);
