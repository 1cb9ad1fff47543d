#pragma once
// The master index: every documented member on one page in member order,
// grouped into initial sections under a thumb bar. Each entry links to the
// member's reference page (methods and data members to their anchor in the
// container's page), names its kind and carries its abstract.
// C++ flavour: MasterIdx.htm; IDL flavour: PYQMasterIdx.htm.
//
// A member with an empty name has no initial and is left out of both the
// thumb bar and the entries.
//
// Thread safety: reads the workspace and the run context only, so it may run
// beside the other writers once the member list is sorted and its facts
// gathered (ztODBWorkspace).

#include "framework/VQTUnicodeString.h"
#include "odb/ztODBWorkspace.h"

// 0 on success; 1 when `indexDir` is not an existing directory; -1 when the
// page cannot be opened or closed (a message on standard output says which).
int geneMasterIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws);
int idlGeneMasterIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws);
