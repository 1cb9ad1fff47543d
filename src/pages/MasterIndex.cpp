// MasterIdx.htm and PYQMasterIdx.htm.

#include "pages/MasterIndex.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/VQTFileSystem.h"
#include "framework/VQTMessage.h"
#include "framework/VQTOutputFile.h"
#include "odb/ztODB.h"
#include "pages/IndexEntry.h"
#include "pages/PageFrame.h"
#include "pages/ztRFXMemberReader.h"
#include "pages/ztRFXPageFlavour.h"

namespace {

// What one entry's term lines need, gathered once per entry.
struct Entry {
  const ztODBFwMember* member;
  // Kind code from the member's facts; it selects the term format and the cast applied to member.
  int kind;
  ztRFXEntryLink link;
};

// Writes the term lines of one entry, between its section heading and its abstract block; each
// flavour supplies its own.
typedef void (*TermWriter)(VQTOutputBuffer& out, const Entry& e);

struct MasterIdxFlavour {
  ztRFXHeadBuilder head;
  const char* fileName;
  const char* openFailure;
  const char* title;
  ztRFXFirstLink firstLink;
  const char* homeIdxLink;
  // NeedsPageFileName adds the page fact to the bits an entry must have, while AnyPageFileName
  // also lists members without it.
  ztRFXEntrySelection selection;
  TermWriter terms;
};

// True only for a member whose kind casts to a class and whose characteristics carry the
// collection bit.
bool IsCollection(const Entry& e) {
  const ztODBClass* cls = ztRFXAsClass(*e.member, e.kind);
  return cls && (cls->GetCharacteristics() & ztODBCollectionBit);
}

// The kind words of classes, macros, enums, structs and typedefs end the term
// without a line break, so " <dd>" follows on the same line.
void CppTerms(VQTOutputBuffer& out, const Entry& e) {
  switch (e.kind) {
    case ztODBKindMethod: {
      const ztODBMethod* m = ztRFXAsMethod(*e.member, e.kind);
      // Linked to the member's anchor, with the argument list shown in the status line on
      // mouse-over.
      ztRFXAppendTermLink(out, e.link, ztRFXLinkTo::Member);
      ztRFXAppendStatusScript(out, e.link.name, m->ArgListView());
      ztRFXAppendTermName(out, e.link.name);
      ztRFXAppendContainer(out, e.link, " method in ", m->ContainerTypeView(), m->ContainerNameView());
      break;
    }
    case ztODBKindData: {
      // Only members of a class get a term; others keep just their <dd> lines.
      const ztODBData* d = ztRFXAsData(*e.member, e.kind);
      const char* type = d->GetContainerType();
      // A data member whose container type is missing or, say, "struct" breaks here, so its entry
      // holds only the abstract block.
      if (!type || strcmp(type, "class") != 0) break;
      ztRFXAppendTermLink(out, e.link, ztRFXLinkTo::Member);
      ztRFXAppendTagEnd(out);
      ztRFXAppendTermName(out, e.link.name);
      ztRFXAppendContainer(out, e.link, " data member in ", "class", d->ContainerNameView());
      break;
    }
    case ztODBKindGlobalFunction: {
      const ztODBMethod* m = ztRFXAsMethod(*e.member, e.kind);
      ztRFXAppendTermLink(out, e.link, ztRFXLinkTo::Page);
      ztRFXAppendStatusScript(out, e.link.name, m->ArgListView());
      ztRFXAppendTermName(out, e.link.name);
      out << "\n global function";
      break;
    }
    case ztODBKindClass:
    case ztODBKindInterface:
      // A class or interface flagged as a collection is labelled collection instead of its usual
      // kind word.
      ztRFXAppendKindWordTerm(out, e.link, IsCollection(e) ? std::string_view("collection") : ztRFXTypeWord(e.kind));
      break;
    default: ztRFXAppendKindWordTerm(out, e.link, ztRFXTypeWord(e.kind)); break;
  }
}

// Methods get no status script here. The role text starts with a line break and ends before the
// empty type, giving "property in object <a ..." or "method in object <a ...".
void IdlTerms(VQTOutputBuffer& out, const Entry& e) {
  switch (e.kind) {
    case ztODBKindMethod: {
      const ztODBMethod* m = ztRFXAsMethod(*e.member, e.kind);
      ztRFXAppendTermLink(out, e.link, ztRFXLinkTo::Member);
      ztRFXAppendTagEnd(out);
      ztRFXAppendTermName(out, e.link.name);
      ztRFXAppendContainer(out, e.link, m->IsProperty() ? "\n property in object" : "\n method in object", "",
                           m->ContainerNameView());
      break;
    }
    case ztODBKindClass:
    // Classes and interfaces are both labelled object unless they are flagged as collections.
    case ztODBKindInterface: ztRFXAppendKindWordTerm(out, e.link, IsCollection(e) ? "collection" : "object"); break;
    default: ztRFXAppendKindWordTerm(out, e.link, ztRFXTypeWord(e.kind)); break;
  }
}

// The C++ page lists only members with a page file name, while the IDL page lists any member with
// a shown name and a framework.
const MasterIdxFlavour kCppMasterIdx = {geneHtmlHeader,
                                        "MasterIdx.htm",
                                        "Cannot open MasterIdx.htm file: ",
                                        "C++ API Master Index",
                                        ztRFXFirstLink::AllFrameworks,
                                        "<a href=\"HomeIdx.htm\">Indexes</a>\n",
                                        ztRFXEntrySelection::NeedsPageFileName,
                                        CppTerms};
const MasterIdxFlavour kIdlMasterIdx = {idlGeneHtmlHeader,
                                        "PYQMasterIdx.htm",
                                        "Cannot open PYQMasterIdx.htm file: ",
                                        "IDL API Master Index",
                                        ztRFXFirstLink::ObjectExplorerWhenMasked,
                                        "<a href=\"PYQHomeIdx.htm\">Indexes</a>\n",
                                        ztRFXEntrySelection::AnyPageFileName,
                                        IdlTerms};

// One link per initial of the members with a shown name.
void AppendThumbBar(VQTOutputBuffer& out, const ztRFXMemberFacts& facts) {
  // Facts follow the sorted member order, so equal initials are adjacent: initials A, A, B give
  // two links, A and B. Every named member counts here, whatever its framework or page.
  char last = ' ';
  for (const ztODBMemberFacts& f : facts) {
    if (!(f.flags & ztODBFactNamed) || f.initial == last) continue;
    last = f.initial;
    ztRFXAppendThumbLink(out, std::string_view(&last, 1));
  }
}

void AppendEntries(VQTOutputBuffer& out, const ztRFXMemberItems& items, const ztRFXMemberFacts& facts,
                   const MasterIdxFlavour& flavour) {
  assert(facts.size() == items.size());
  const bool needsPage = flavour.selection == ztRFXEntrySelection::NeedsPageFileName;
  // For C++ the mask is Named | Framework | Page, and a member is listed only when all three bits
  // are set.
  const uint8_t listed = ztODBFactNamed | ztODBFactFramework | (needsPage ? ztODBFactPage : 0);
  auto isListed = [&facts, listed](size_t k) { return (facts[k].flags & listed) == listed; };
  ztRFXFrameworkNames fwNames;
  // Because this starts from a blank, the first listed member always opens a section.
  char last = ' ';
  ztODBWalkPrefetching<ztODBPrefetchWhat::RecordsAndSharedTexts>(
      items.size(), isListed, [&items](size_t k) { return ztRFXMemberAt(items, k); },
      [&facts](size_t k) { return facts[k].kind; },
      [&](size_t k) {
        const ztODBMemberFacts& f = facts[k];
        const ztODBFwMember* m = ztRFXMemberAt(items, k);
        Entry e{m,
                f.kind,
                {fwNames.Of(m->GetFramework()), m->HtmlFileNameView(), ztRFXShownName(*m, f.kind, f.nameLength)}};
        if (f.initial != last) {
          last = f.initial;
          // The leading </dl> closes the list opened after the first-level heading or the previous
          // section's list; the caller closes the last one.
          out << "</dl>\n <h2>\n<a name=\"Thumb-" << last << "\"><b> " << last << " </b></a>\n</h2>\n <dl>\n";
        }
        flavour.terms(out, e);
        // Written for every listed entry, even when the abstract is empty.
        ztRFXAppendAbstractBlock(out, m->AbstractView());
      });
}

int WriteMasterIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws, const MasterIdxFlavour& flavour) {
  // A missing directory returns 1, not -1, and creates no page.
  if (!VQTIsDirectory(indexDir.ConvertToChar())) {
    VQTPrintMessage("#Error: error while open directory ", indexDir.ConvertToChar(), " \n");
    return 1;
  }
  VQTUnicodeString path(indexDir);
  VQTMakePath(path, flavour.fileName);
  VQTOutputFile page;
  if (!page.Open(path.ConvertToChar())) {
    VQTPrintMessage(flavour.openFailure, path.ConvertToChar(), " \n");
    return -1;
  }
  VQTOutputBuffer& out = page.Out();
  VQTUnicodeString head;
  // The head comes from the flavour's builder, with the run's product identifier and depth.
  flavour.head(head, ztODBContext::GetProductID(), flavour.title, ztODBContext::GetDepth());
  const bool explorer =
      flavour.firstLink == ztRFXFirstLink::ObjectExplorerWhenMasked && ztODBContext::GetMaskFrameworks() != 0;
  out << head.View() << "<pre>\n"
      << (explorer ? "<a href=\"main.htm\">Object Explorer</a> " : "<a href=\"main.htm\">All Frameworks</a> ")
      << "<a href=\"tree.htm\">Object Hierarchy</a>  " << flavour.homeIdxLink << "</pre>\n<hr>\n";

  // Without members the page keeps just its head and navigation line.
  const VQTListPtrztODBFwMember* members = ws.GetListOfMember();
  // With no members, no thumb bar, heading, entries or footer is written. The page is still
  // closed, and the call returns 0 if closing succeeds.
  if (members && members->Size() > 0) {
    const ztRFXMemberItems& items = members->Raw().Items();
    const ztRFXMemberFacts& facts = ws.GetMemberFacts();
    AppendThumbBar(out, facts);
    out << "<hr>\n<h1> " << ztODBContext::GetProductID().View() << " " << flavour.title << "</h1>\n<dl>\n";
    AppendEntries(out, items, facts, flavour);
    out << "</dl>\n";
    geneHtmlFooter(out);
  }
  if (page.Close() != 0) {
    // The same message is printed for both flavours.
    VQTPrintMessage("##Error while closing MasterIdx\n");
    return -1;
  }
  return 0;
}

}  // namespace

// Returns 0 on success, 1 when indexDir is not a directory, and -1 when the page cannot be opened
// or closed.
int geneMasterIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  return WriteMasterIdx(indexDir, ws, kCppMasterIdx);
}

// Same results, writing PYQMasterIdx.htm with the IDL head and terms.
int idlGeneMasterIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  return WriteMasterIdx(indexDir, ws, kIdlMasterIdx);
}
