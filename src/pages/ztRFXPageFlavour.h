#pragma once
// What the page writers share about the two flavours of page.

#include "framework/VQTUnicodeString.h"

// geneHtmlHeader or idlGeneHtmlHeader.
typedef int (*ztRFXHeadBuilder)(VQTUnicodeString& page, const VQTUnicodeString& productID, const char* title,
                                const int depth);
