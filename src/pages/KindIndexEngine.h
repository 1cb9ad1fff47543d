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
#include "pages/ztRFXPageFlavour.h"

class ztODBWorkspace;

// The entry formats of the kind index pages. F framework name, H page file
// stem, N name, A argument list, T container type, C container name; the
// kind word is the page's.
enum class KindEntryFormat {
  // " <dt><a href="../F/H.htm#N" onmouseover="self.status='NA';return true;"><b>\t*6 N</b></a> method in T <a
  // href="../F/H.htm">C</a>\n"
  CppMethod,
  // " <dt><a href="../F/H.htm#N"><b>N</b></a> data member in T <a href="../F/H.htm">C</a>\n"
  CppDataMember,
  // " <dt><a href="../F/H.htm" onmouseover="self.status='NA';return true;"><b>N</b></a>\n" word
  GlobalFunction,
  // " <dt><a href="../F/H.htm"><b>N</b></a>\n" word
  KindWord,
  // " <dt><a href="../F/H.htm#N" ><b>N</b></a> property in object  <a href="../F/H.htm">C</a>\n"
  IdlProperty,
  // " <dt><a href="../F/H.htm#N" onmouseover="self.status='NA';return true;"><b>\t*7 N</b></a> method in object <a
  // href="../F/H.htm">C</a>\n"
  IdlMethod,
};

struct KindPage {
  const char* file;
  const char* title;
  const char* openFailure;  // message before the page path (and " \n")
  const char* closeFailure;
  KindEntryFormat format;
  std::string_view kindWord;  // for GlobalFunction and KindWord entries
};

// The index home page's own texts.
struct KindHomePage {
  const char* file;
  const char* title;         // of the HTML head
  const char* heading;       // after the product identifier in the first-level heading
  const char* fixedLinks;    // master and deprecated index, always present
  const char* closeFailure;  // null: no message
  ztRFXFirstLink firstLink;
};

// Which head the kind pages get.
enum class KindPageHead {
  Cpp,  // geneIdxFileHeader
  Idl,  // idlGeneIdxFileHeader
};

// Page of a member of kind code `kind` and traits `traits` (see
// ztODBMemberFacts.h), a position in the flavour's pages, or -1 when it is
// listed nowhere.
typedef int (*KindRouter)(int kind, uint8_t traits);

// The engine keeps each member's page position in an int8_t (one byte per
// member on a million-member run): a flavour has at most this many pages.
typedef int8_t KindRoute;
constexpr size_t kMaxKindPages = INT8_MAX;

struct KindFlavour {
  const KindPage* pages;  // in the order the pages are opened and closed
  size_t pageCount;
  KindRouter route;
  ztRFXEntrySelection selection;  // of the second pass (the thumb bars take every routed member)
  KindPageHead pageHead;
  KindHomePage home;
  const char* const* homeLinks;  // homeLinks[i] links pages[homeOrder[i]]
  const size_t* homeOrder;
};

// A flavour whose tables all have one row per page, checked when it is built.
template <size_t N>
constexpr KindFlavour MakeKindFlavour(const KindPage (&pages)[N], KindRouter route, ztRFXEntrySelection selection,
                                      KindPageHead pageHead, const KindHomePage& home,
                                      const char* const (&homeLinks)[N], const size_t (&homeOrder)[N]) {
  static_assert(N >= 1 && N <= kMaxKindPages, "a member's page position is kept in a KindRoute");
  return KindFlavour{pages, N, route, selection, pageHead, home, homeLinks, homeOrder};
}

// Writes every page of `flavour` into `indexDir`. Result as geneAllIdx.
int writeKindIndexes(const KindFlavour& flavour, VQTUnicodeString& indexDir, ztODBWorkspace& ws);
