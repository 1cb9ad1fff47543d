#pragma once
// The entry page main.htm of the index directory.
//
// C++ flavour: the list of every framework with a link to its reference page.
// IDL flavour: the same while no framework mask is set; with a mask, the
// documented interfaces, enumerated types and typedefs instead, each group in
// member order. Both write "Cannot open file <path> \n" on standard output
// when the page cannot be created.
//
// Thread safety: reads the workspace and the run context only, so it may run
// beside the other writers once the member list is sorted and its facts
// gathered (ztODBWorkspace).

#include "framework/VQTUnicodeString.h"
#include "odb/ztODBWorkspace.h"

// 0 on success; -1 when main.htm cannot be opened, written or closed.
int geneEntryPoint(VQTUnicodeString& indexDir, ztODBWorkspace& ws);
// 0 on success; -1 when the path cannot be formed or the page cannot be
// opened, written or closed.
int idlGeneEntryPoint(VQTUnicodeString& indexDir, ztODBWorkspace& ws);
