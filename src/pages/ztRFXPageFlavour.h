#pragma once
// What the page writers share about the two flavours of page: the switches
// their flavour tables are made of, each a small enum so that a table row
// says what it chooses.

#include "framework/VQTUnicodeString.h"

// geneHtmlHeader or idlGeneHtmlHeader.
typedef int (*ztRFXHeadBuilder)(VQTUnicodeString& page, const VQTUnicodeString& productID, const char* title,
                                const int depth);

// The first link of a page's navigation line.
enum class ztRFXFirstLink {
  AllFrameworks,             // always "All Frameworks"
  ObjectExplorerWhenMasked,  // "Object Explorer" while a framework mask is set
};

// Which members with a framework and a shown name get an entry.
enum class ztRFXEntrySelection {
  AnyPageFileName,    // an empty page file name is written as it is
  NeedsPageFileName,  // members with an empty page file name are left out
};

// How the term of a method or global function ends its link.
enum class ztRFXMethodTerm {
  StatusScript,  // a mouse-over that shows the name and arguments in the status line
  Plain,         // the tag just ends
};
