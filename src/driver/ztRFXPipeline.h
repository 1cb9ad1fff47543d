#pragma once
// The generation pipeline: resolves DocDirectory, checks DocDirectory/_index,
// links every class to its parent once, then writes the entry page, the
// object hierarchy, the master index, the deprecated index, the kind indexes
// and the link script, each step framed by two progress lines.
//
// Result: 1 on a directory failure (nothing written), otherwise 0 when every
// step succeeded and 1 when any page writer or the link script reported a
// failure; every step runs either way.

#include "framework/VQTUnicodeString.h"

class ztODBWorkspace;

int ztRFXCreateNaviData(VQTUnicodeString& docDirectory, ztODBWorkspace& ws);
int idlRFXData(VQTUnicodeString& docDirectory, ztODBWorkspace& ws);
