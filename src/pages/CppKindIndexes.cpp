// The twelve kind index pages of the C++ flavour and HomeIdx.htm.

#include "odb/ztODB.h"
#include "pages/KindIndexEngine.h"
#include "pages/KindIndexes.h"
#include "pages/ztRFXMemberReader.h"

namespace {

// Positions of the rows of kCppPages, which RouteCppMember returns and kCppHomeOrder lists;
// kCppPageCount stays last so that it counts the pages.
enum CppPage {
  kInterfacePage,
  kClassPage,
  kMethodPage,
  kDataMemberPage,
  kGlobalFunctionPage,
  kEnumPage,
  kMacroPage,
  kTypedefPage,
  kStructPage,
  kExceptionPage,
  kNotificationPage,
  kCollectionPage,
  kCppPageCount
};

// In the order the pages are opened and closed.
const KindPage kCppPages[] = {
    {"InterfaceIdx.htm", "C++ Interface Index", "Cannot open InterfaceIdx.htm file: ",
     "##Error while closing interfaceIdxFile \n", KindEntryFormat::KindWord, "interface"},
    {"ClassIdx.htm", "C++ Class Index", "Cannot open ClassIdx.htm file: ", "##Error while closing classIdxFile\n",
     KindEntryFormat::KindWord, "class"},
    {"MethodIdx.htm", "C++ Method Index", "Cannot open methodIdx.htm file: ", "##Error while closing methodIdxFile\n",
     KindEntryFormat::CppMethod, ""},
    {"DataMemberIdx.htm", "C++ Data Member Index", "Cannot open dataMemberIdx.htm file: ",
     "##Error while closing dataMemberIdxFile\n", KindEntryFormat::CppDataMember, ""},
    {"GlobalFunctionIdx.htm", "C++ Global Function Index", "Cannot open globalFunctionIdx.htm file: ",
     "##Error while closing globalFunctionIdxFile\n", KindEntryFormat::GlobalFunction, "global function"},
    {"EnumIdx.htm", "C++ Enumerated Type Index",
     "Cannot open enumIdx.htm file: ", "##Error while closing enumIdxFile\n", KindEntryFormat::KindWord, "enum"},
    {"MacroIdx.htm", "C++ Macro Index", "Cannot open macroIdx.htm file: ", "##Error while closing \tmacroIdxFile\n",
     KindEntryFormat::KindWord, "define"},
    {"TypedefIdx.htm", "C++ Typedef Index", "Cannot open typedefIdx.htm file: ",
     "##Error while closing typedefIdxFile\n", KindEntryFormat::KindWord, "typedef"},
    {"StructIdx.htm", "C++ Struct Index", "Cannot open structIdx.htm file: ", "##Error while closing structIdxFile\n",
     KindEntryFormat::KindWord, "struct"},
    {"ExceptionIdx.htm", "C++ Exception Index", "Cannot open exceptionIdx.htm file: ",
     "##Error while closing exceptionIdxFile\n", KindEntryFormat::KindWord, "exception"},
    {"NotificationIdx.htm", "C++ Notification Index", "Cannot open notificationIdx.htm file: ",
     "##Error while closing notificationIdxFile\n", KindEntryFormat::KindWord, "notification"},
    {"CollectionIdx.htm", "C++ Collection Index", "Cannot open collectionIdx.htm file: ",
     "##Error while closing collectionIdxFile\n", KindEntryFormat::KindWord, "Collection"},
};

// Keeps the enum and the table in step: a page added to one without the other stops the build.
static_assert(sizeof kCppPages / sizeof kCppPages[0] == kCppPageCount, "one row per page");

// The home page lists collections third.
const size_t kCppHomeOrder[] = {kInterfacePage,  kClassPage,          kCollectionPage, kMethodPage,
                                kDataMemberPage, kGlobalFunctionPage, kEnumPage,       kMacroPage,
                                kTypedefPage,    kStructPage,         kExceptionPage,  kNotificationPage};
// Home page links, written position by position in the order of kCppHomeOrder (collections third),
// not in table order.
const char* const kCppHomeLinks[] = {
    "<li><a href=\"InterfaceIdx.htm\">Interface Index</a></li>\n",
    "<li><a href=\"ClassIdx.htm\">Class Index</a></li>\n",
    "<li><a href=\"CollectionIdx.htm\">Collection Index</a></li>\n",
    "<li><a href=\"MethodIdx.htm\">Method Index</a></li>\n",
    "<li><a href=\"DataMemberIdx.htm\">Data Member Index</a></li>\n",
    "<li><a href=\"GlobalFunctionIdx.htm\">Global Function Index</a></li>\n",
    "<li><a href=\"EnumIdx.htm\">Enum Index</a></li>\n",
    "<li><a href=\"MacroIdx.htm\">Macro Index</a></li>\n",
    "<li><a href=\"TypedefIdx.htm\">Typedef Index</a></li>\n",
    "<li><a href=\"StructIdx.htm\">Struct Index</a></li>\n",
    "<li><a href=\"ExceptionIdx.htm\">Exception Index</a></li>\n",
    "<li><a href=\"NotificationIdx.htm\">Notification Index</a></li>\n",
};

// Classes go by characteristics (their traits): exception beats notification beats
// collection; interfaces all go to the interface page.
int RouteCppMember(int kind, uint8_t traits) {
  // Maps a member's kind to the row of its page; a kind with no case here gets -1, which matches
  // none of the twelve pages.
  switch (kind) {
    case ztODBKindData: return kDataMemberPage;
    case ztODBKindMethod: return kMethodPage;
    case ztODBKindGlobalFunction: return kGlobalFunctionPage;
    case ztODBKindDefine: return kMacroPage;
    case ztODBKindEnum: return kEnumPage;
    case ztODBKindStruct: return kStructPage;
    case ztODBKindTypedef: return kTypedefPage;
    case ztODBKindInterface: return kInterfacePage;
    // Interfaces have their own case, so their trait bits never move them to the exception,
    // notification or collection page.
    case ztODBKindClass: {
      // Only the first matching bit counts: a class with both the exception and the collection bit
      // goes to the exception page, and one with none of the three goes to the class page.
      int bits = traits;
      if (bits & ztODBExceptionBit) return kExceptionPage;
      if (bits & ztODBNotificationBit) return kNotificationPage;
      if (bits & ztODBCollectionBit) return kCollectionPage;
      return kClassPage;
    }
    default: return -1;
  }
}

// The home page: its file name, its title, the end of its first-level heading, the two fixed links
// to the master and deprecated indexes, the message for a failed close, and the first link of its
// link bar.
const KindHomePage kCppHomePage = {"HomeIdx.htm",
                                   "C++ API Indexes",
                                   " C++ API Indexes</h1>\n",
                                   "<li><a href=\"MasterIdx.htm\">Master Index</a></li>\n"
                                   "<li><a href=\"Deprecated.htm\">Deprecated Index</a></li>\n",
                                   "##Error while closing homeIdxFile \n",
                                   ztRFXFirstLink::AllFrameworks};

// Ties the page table, the routing, the selection of entries by any page file name, the C++ page
// head, the home page, its links and their order into the one flavour that writeKindIndexes walks.
const KindFlavour kCppKindIndexes = MakeKindFlavour(kCppPages, RouteCppMember, ztRFXEntrySelection::AnyPageFileName,
                                                    KindPageHead::Cpp, kCppHomePage, kCppHomeLinks, kCppHomeOrder);

}  // namespace

// Writes the twelve C++ kind index pages and HomeIdx.htm into indexDir from the workspace's
// members, and returns writeKindIndexes's result as it stands.
int geneAllIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  return writeKindIndexes(kCppKindIndexes, indexDir, ws);
}
