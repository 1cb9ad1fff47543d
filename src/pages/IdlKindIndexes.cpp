// The five kind index pages of the IDL flavour and PYQHomeIdx.htm.

#include "odb/ztODB.h"
#include "pages/KindIndexEngine.h"
#include "pages/KindIndexes.h"
#include "pages/ztRFXMemberReader.h"

namespace {

// Positions of the five pages in kIdlPages and in the engine's per-page states. RouteIdlMember
// returns them, and kIdlPageCount equals the row count, which the static_assert below enforces.
enum IdlPage { kInterfacePage, kMethodPage, kPropertyPage, kEnumPage, kTypedefPage, kIdlPageCount };

// In the order the pages are opened and closed.
const KindPage kIdlPages[] = {
    {"PYQInterfaceIdx.htm", "IDL Interface Index", "Cannot open PYQInterfaceIdx.htm file: ",
     "##Error while closing interfaceIdxFile \n", KindEntryFormat::KindWord, "object"},
    {"PYQMethodIdx.htm", "IDL Method Index",
     "Cannot open PYQMethodIdx.htm file: ", "##Error while closing methodIdxFile\n", KindEntryFormat::IdlMethod, ""},
    {"PYQPropertyIdx.htm", "IDL Property Index", "Cannot open PYQPropertyIdx.htm file: ",
     "##Error while closing propertyIdxFile\n", KindEntryFormat::IdlProperty, ""},
    {"PYQEnumIdx.htm", "IDL Enumerated Type Index",
     "Cannot open enumIdx.htm file: ", "##Error while closing enumIdxFile\n", KindEntryFormat::KindWord, "enum"},
    {"PYQTypedefIdx.htm", "IDL Typedef Index", "Cannot open typedefIdx.htm file: ",
     "##Error while closing typedefIdxFile\n", KindEntryFormat::KindWord, "typedef"},
};

static_assert(sizeof kIdlPages / sizeof kIdlPages[0] == kIdlPageCount, "one row per page");

// This is identity order: homeLinks[i] links pages[i], so the home page lists the indexes in the
// order they are opened. A link is written only when its page received at least one initial
// section.
const size_t kIdlHomeOrder[] = {kInterfacePage, kMethodPage, kPropertyPage, kEnumPage, kTypedefPage};
const char* const kIdlHomeLinks[] = {
    "<li><a href=\"PYQInterfaceIdx.htm\">Interface Index</a></li>\n",
    "<li><a href=\"PYQMethodIdx.htm\">Method Index</a></li>\n",
    "<li><a href=\"PYQPropertyIdx.htm\">Property Index</a></li>\n",
    "<li><a href=\"PYQEnumIdx.htm\">Enum Index</a></li>\n",
    "<li><a href=\"PYQTypedefIdx.htm\">Typedef Index</a></li>\n",
};

// Interfaces whatever their characteristics; methods and properties apart.
int RouteIdlMember(int kind, uint8_t traits) {
  // A method with nonzero traits goes to the property page (2), and one with traits 0 goes to the
  // method page (1). Any other kind returns -1, so it is neither counted in a thumb bar nor
  // written.
  switch (kind) {
    case ztODBKindInterface: return kInterfacePage;
    case ztODBKindMethod: return traits ? kPropertyPage : kMethodPage;  // traits: a property
    case ztODBKindEnum: return kEnumPage;
    case ztODBKindTypedef: return kTypedefPage;
    default: return -1;
  }
}

// The first navigation link reads Object Explorer when a framework mask is set and All Frameworks
// otherwise. The master and deprecated index links are written before any kind page link.
const KindHomePage kIdlHomePage = {"PYQHomeIdx.htm",
                                   "IDL API Indexes",
                                   " IDL API Indexes</h1>\n",
                                   "<li><a href=\"PYQMasterIdx.htm\">Master Index</a></li>\n"
                                   "<li><a href=\"PYQDeprecatedIdx.htm\">Deprecated Index</a></li>\n",
                                   nullptr,
                                   ztRFXFirstLink::ObjectExplorerWhenMasked};

// MakeKindFlavour checks at compile time that the link and order tables have one row per page.
// With NeedsPageFileName, routed members lacking the page fact still feed the thumb bars but get
// no entry.
const KindFlavour kIdlKindIndexes = MakeKindFlavour(kIdlPages, RouteIdlMember, ztRFXEntrySelection::NeedsPageFileName,
                                                    KindPageHead::Idl, kIdlHomePage, kIdlHomeLinks, kIdlHomeOrder);

}  // namespace

int idlGeneAllIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  return writeKindIndexes(kIdlKindIndexes, indexDir, ws);
}
