#pragma once
// The object hierarchy: tree.htm, every class reachable from the root class
// as nested lists with a link to its reference page, and jsTree.js, which
// records for every class with a documented parent the parent's link and
// page stem (both keyed by the class's page stem) and defines
// generatedFatherClass(stem, name, 0), which a reference page calls to print
// its chain of ancestors. Both files are written in one walk.
//
// The walk goes depth first, siblings in member order (each derived-class
// list is sorted in place when its class is visited). A class without
// framework is left out with its whole subtree; a class already written in
// the walk is not written again, so a cyclic parent relation ends. The walk
// keeps its own stack: a chain of any depth is fine.
//
// Thread safety: sorts the derived-class lists in place and reads the rest of
// the workspace; no other writer touches those lists, so it may run beside
// them once the member list is sorted.

#include <cstdio>

#include "framework/VQTUnicodeString.h"
#include "odb/ztODBClass.h"
#include "odb/ztODBWorkspace.h"

// Writes tree.htm and jsTree.js into `indexDir`. 0 on success; -1 when a
// file cannot be opened or closed (a message on standard output says which).
int geneTree(VQTUnicodeString& indexDir, ztODBWorkspace& ws);
int idlGeneTree(VQTUnicodeString& indexDir, ztODBWorkspace& ws);

// The walk below `cls`: page lines to `tree` (none when it is null) and the
// script lines of every parent and child pair to `script` (none when null).
// Always 0.
int geneTree(ztODBClass* cls, FILE* tree, FILE* script);
int idlGeneTree(ztODBClass* cls, FILE* tree, FILE* script);

// The two script lines of one parent and child pair; nothing when the parent
// is null or has no framework, or when the stem or the stream is null.
// Always 0. Both flavours write the same bytes.
int geneJSTree(ztODBClass* parent, const char* childStem, FILE* script);
int idlGeneJSTree(ztODBClass* parent, const char* childStem, FILE* script);

// The text of generatedFatherClass, without a final line break; nothing when
// the stream is null. Always 0. Both flavours write the same bytes.
int geneJSTreeEnd(FILE* script);
int idlGeneJSTreeEnd(FILE* script);
