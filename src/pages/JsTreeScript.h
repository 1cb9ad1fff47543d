#pragma once
// The pieces of jsTree.js, written into an output buffer: what the hierarchy
// walk appends for each parent and child pair and what opens and closes the
// script. Both flavours write the same bytes. Internal to the page writers.

#include "framework/VQTOutputBuffer.h"
#include "odb/ztODBClass.h"

// The two declarations that open jsTree.js.
void ztRFXAppendTreeScriptHead(VQTOutputBuffer& script);
// The father and fatherLink lines of one pair (see geneJSTree).
void ztRFXAppendFatherLines(VQTOutputBuffer& script, const ztODBClass* parent, const char* childStem);
// The function text that closes jsTree.js.
void ztRFXAppendTreeScriptEnd(VQTOutputBuffer& script);
