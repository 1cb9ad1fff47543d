#pragma once
// The engine behind the object hierarchy writers of both flavours, working on
// output buffers. Internal to the page writers.

#include "framework/VQTOutputBuffer.h"
#include "odb/ztODBClass.h"

// A class line of tree.htm.
enum class ztRFXClassLine {
  FrameworkThenLink,  // C++: "<li>F.<a href=...>N</a></li>"
  LinkOnly,           // IDL: "<li><a href=...>N</a></li>"
};

// Walks the classes below `root`, writing page lines to `tree` and script
// lines to `script` (either may be null).
void ztRFXWalkHierarchy(ztODBClass* root, VQTOutputBuffer* tree, VQTOutputBuffer* script, ztRFXClassLine line);
