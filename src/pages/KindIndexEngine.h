#pragma once
// The two-pass engine behind the kind indexes of both flavours. A flavour is
// a table of pages (file, title, messages, entry format, home page link) and
// a routing function from a member to its page; the engine opens every page,
// fills the thumb bars in a first pass over the members, writes the heads,
// writes the entries in a second pass, the feet, the home page, and closes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/VQTUnicodeString.h"

class ztODBWorkspace;

// The entry formats of the kind index pages. F framework name, H page file
// stem, N name, A argument list, T container type, C container name; the
// kind word is the page's.
enum class KindEntryFormat {
  // " <dt><a href="../F/H.htm#N" onmouseover="self.status='NA';return true;"><b>\t*6 N</b></a> method in T <a href="../F/H.htm">C</a>\n"
  CppMethod,
  // " <dt><a href="../F/H.htm#N"><b>N</b></a> data member in T <a href="../F/H.htm">C</a>\n"
  CppDataMember,
  // " <dt><a href="../F/H.htm" onmouseover="self.status='NA';return true;"><b>N</b></a>\n" word
  GlobalFunction,
  // " <dt><a href="../F/H.htm"><b>N</b></a>\n" word
  KindWord,
  // " <dt><a href="../F/H.htm#N" ><b>N</b></a> property in object  <a href="../F/H.htm">C</a>\n"
  IdlProperty,
  // " <dt><a href="../F/H.htm#N" onmouseover="self.status='NA';return true;"><b>\t*7 N</b></a> method in object <a href="../F/H.htm">C</a>\n"
  IdlMethod,
};

struct KindPage {
  const char* file;
  const char* title;
  const char* openFailure;   // message before the page path (and " \n")
  const char* closeFailure;
  KindEntryFormat format;
  std::string_view kindWord;  // for GlobalFunction and KindWord entries
};

// Index home page; `links[i]` links `pages[homeOrder[i]]`.
struct KindHomePage {
  const char* file;
  const char* title;                // of the HTML head
  const char* heading;              // after the product identifier in the first-level heading
  const char* fixedLinks;           // master and deprecated index, always present
  const char* const* links;
  const size_t* homeOrder;
  const char* closeFailure;         // null: no message
  bool objectExplorerWhenMasked;    // first navigation link names the Object Explorer under a framework mask
};

struct KindFlavour {
  const KindPage* pages;
  size_t pageCount;  // at most 127
  // Page of a member of kind code `kind` and traits `traits` (see
  // ztODBMemberFacts.h), a position in `pages`, or -1 when it is listed
  // nowhere.
  int (*route)(int kind, uint8_t traits);
  // The second pass also asks for a non-empty page file name.
  bool entriesNeedPageFileName;
  // geneIdxFileHeader or idlGeneIdxFileHeader, buffer form.
  bool idlPageHead;
  KindHomePage home;
};

// Writes every page of `flavour` into `indexDir`. Result as geneAllIdx.
int writeKindIndexes(const KindFlavour& flavour, VQTUnicodeString& indexDir, ztODBWorkspace& ws);
