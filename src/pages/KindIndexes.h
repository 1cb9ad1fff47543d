#pragma once
// The kind indexes: an index home page and one page per kind of item, each
// listing its members in sorted member order, in initial sections under a
// thumb bar.
//
// geneAllIdx (C++ flavour) writes HomeIdx.htm and twelve pages: interfaces,
// classes, methods, data members, global functions, enums, macros, typedefs,
// structs, exceptions, notifications, collections. idlGeneAllIdx (IDL
// flavour) writes PYQHomeIdx.htm and five pages: interfaces, methods,
// properties, enumerated types, typedefs.
//
// Result: 0 when every page was written and closed; -1 when a page cannot be
// opened (its message is printed, the pages already open are closed and the
// call stops) or when a page cannot be written or closed (its message is
// printed and the remaining pages are still closed). The workspace is only
// read (its member list is sorted on first request).
//
// Thread safety: reads the workspace and the run context only, so it may run
// beside the other writers once the member list is sorted and its facts
// gathered (ztODBWorkspace).

#include "framework/VQTUnicodeString.h"

class ztODBWorkspace;

int geneAllIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws);
int idlGeneAllIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws);
