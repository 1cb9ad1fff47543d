/*
 * Writes the deprecated index as one page in a C++ and an IDL flavour, which differ only in the
 * fields of DeprecatedFlavour. WriteDeprecated opens the page and writes its head and link bar,
 * then takes the sorted member list with its facts. GroupByRelease keeps the members whose facts
 * carry the deprecated flag and files them under the tag releaseTagOf gives. releaseTagOrder
 * orders the releases, and that one order gives first the thumb links and then the sections.
 * AppendRelease writes a section with a subheading per initial, and AppendEntry writes each
 * member's term line by its kind.
 */
#include "pages/DeprecatedIndex.h"

#include <cassert>
#include <cstring>
#include <string_view>
#include <vector>

#include "framework/VQTFileSystem.h"
#include "framework/VQTKeyedHash.h"
#include "framework/VQTMessage.h"
#include "framework/VQTOutputFile.h"
#include "odb/ztODB.h"
#include "pages/DeprecatedRelease.h"
#include "pages/IndexEntry.h"
#include "pages/PageFrame.h"
#include "pages/ztRFXMemberReader.h"
#include "pages/ztRFXPageFlavour.h"

namespace {

// What tells the two deprecated pages apart.
struct DeprecatedFlavour {
  const char* pageFile;
  // Builds the HTML head from the product identifier, the title and the depth.
  ztRFXHeadBuilder htmlHeader;
  const char* title;
  const char* indexLink;
  const char* heading;  // after the product identifier in the first-level heading
  // StatusScript puts the status script, with the method's argument list, after a method's link;
  // Plain only closes the link tag.
  ztRFXMethodTerm methodTerm;
};

const DeprecatedFlavour kCppDeprecated = {"Deprecated.htm",
                                          geneHtmlHeader,
                                          "C++ API Deprecated Index",
                                          "<a href=\"HomeIdx.htm\">Indexes\n",
                                          " C++ API Deprecated Index</h1>\n<dl>\n",
                                          ztRFXMethodTerm::StatusScript};
const DeprecatedFlavour kIdlDeprecated = {"PYQDeprecatedIdx.htm",
                                          idlGeneHtmlHeader,
                                          "IDL API Deprecated Index",
                                          "<a href=\"PYQHomeIdx.htm\">Indexes\n",
                                          " IDL API Deprecated Index</h1>\n<dl>\n",
                                          ztRFXMethodTerm::Plain};

// The members of one release, in member list order.
struct Release {
  // A view into a member's deprecation text or the literal "unknown", so it stays valid as long as
  // the records it came from.
  std::string_view tag;
  std::vector<const ztODBFwMember*> members;
};

// Files every deprecated member under its release; releases in the order
// first met. Only the records with a deprecated tag are read.
std::vector<Release> GroupByRelease(const ztRFXMemberItems& items, const ztRFXMemberFacts& facts) {
  // The facts follow the list position by position, so the list must have been sorted before the
  // facts were taken.
  assert(facts.size() == items.size());
  std::vector<const ztODBFwMember*> tagged;
  for (size_t k = 0, n = items.size(); k < n; ++k)
    if (facts[k].flags & ztODBFactDeprecated) tagged.push_back(ztRFXMemberAt(items, k));
  std::vector<Release> releases;
  VQTTextMap<size_t> byTag;  // tags come from input: keyed hash
  // Visits the tagged records in list order, so each release keeps its members in member list
  // order.
  ztODBWalkPrefetching<ztODBPrefetchWhat::Records>(
      tagged.size(), [](size_t) { return true; }, [&tagged](size_t j) { return tagged[j]; }, [](size_t) { return 0; },
      [&](size_t j) {
        const ztODBFwMember* m = tagged[j];
        std::string_view tag = releaseTagOf(m->DeprecatedTagView());
        // A member whose tag comes out empty is filed under no release.
        if (tag.empty()) return;
        auto found = byTag.find(tag);
        // Example: tags V5R10, V6R2, V5R10 give release 0 (V5R10, two members) and release 1
        // (V6R2, one member); byTag maps each tag to its release's index.
        if (found == byTag.end()) {
          found = byTag.emplace(tag, releases.size()).first;
          releases.push_back(Release{tag, {}});
        }
        releases[found->second].members.push_back(m);
      });
  return releases;
}

void AppendScriptOrTagEnd(VQTOutputBuffer& out, const DeprecatedFlavour& flavour, const ztRFXEntryLink& link,
                          const ztODBMethod& method) {
  // Only the C++ flavour writes the status script; the IDL flavour ends the link tag at once.
  if (flavour.methodTerm == ztRFXMethodTerm::StatusScript)
    ztRFXAppendStatusScript(out, link.name, method.ArgListView());
  else
    ztRFXAppendTagEnd(out);
}

void AppendEntry(VQTOutputBuffer& out, const DeprecatedFlavour& flavour, const ztODBFwMember& m, int kind,
                 const ztRFXEntryLink& link) {
  switch (kind) {
    case ztODBKindMethod: {
      const ztODBMethod* method = ztRFXAsMethod(m, kind);
      // A method without container name gets no term line here.
      if (!method->GetContainerName()) return;
      ztRFXAppendTermLink(out, link, ztRFXLinkTo::Member);
      AppendScriptOrTagEnd(out, flavour, link, *method);
      ztRFXAppendTermName(out, link.name);
      ztRFXAppendContainer(out, link, " method in ", method->ContainerTypeView(), method->ContainerNameView());
      return;
    }
    case ztODBKindData: {
      // Only data members of classes get an entry line.
      const ztODBData* data = ztRFXAsData(m, kind);
      const char* type = data->GetContainerType();
      // The container type must be exactly "class": a data member of a struct, or one with no
      // container type, gets nothing here.
      if (!type || strcmp(type, "class") != 0) return;
      ztRFXAppendTermLink(out, link, ztRFXLinkTo::Member);
      ztRFXAppendTagEnd(out);
      ztRFXAppendTermName(out, link.name);
      ztRFXAppendContainer(out, link, " data member in ", type, data->ContainerNameView());
      return;
    }
    case ztODBKindGlobalFunction:
      // Global functions link to their page rather than to a member, and carry the words "global
      // function" in place of a container.
      ztRFXAppendTermLink(out, link, ztRFXLinkTo::Page);
      AppendScriptOrTagEnd(out, flavour, link, *ztRFXAsMethod(m, kind));
      ztRFXAppendTermName(out, link.name);
      out << "\nglobal function";
      return;
    case ztODBKindClass:
    case ztODBKindInterface: {
      // A class or interface with the collection bit is called a collection; any other keeps the
      // type word of its kind.
      const bool collection = (ztRFXAsClass(m, kind)->GetCharacteristics() & ztODBCollectionBit) != 0;
      ztRFXAppendKindWordTerm(out, link, collection ? std::string_view("collection") : ztRFXTypeWord(kind));
      return;
    }
    default: ztRFXAppendKindWordTerm(out, link, ztRFXTypeWord(kind)); return;
  }
}

void AppendRelease(VQTOutputBuffer& out, const DeprecatedFlavour& flavour, const Release& release) {
  ztRFXFrameworkNames fwNames;
  ztRFXAppendSectionHeading(out, release.tag);
  // Starts at a space so the first entry gets its initial heading. A heading follows each change
  // of initial, so a letter met again after another one gets a second heading.
  char initial = ' ';
  for (const ztODBFwMember* m : release.members) {
    int kind = m->GetMType();
    std::string_view name = ztRFXShownName(*m, kind);
    ztODBFramework* framework = m->GetFramework();
    // Members without framework or with an empty shown name are left out and do not change the
    // current initial.
    if (!framework || name.empty()) continue;
    char memberInitial = ztODBInitial(name.data());
    if (memberInitial != initial) {
      initial = memberInitial;
      ztRFXAppendSectionHeading(out, std::string_view(&initial, 1));
    }
    // fwNames gives the framework's name for the link; there is one instance per section.
    AppendEntry(out, flavour, *m, kind, ztRFXEntryLink{fwNames.Of(framework), m->HtmlFileNameView(), name});
    ztRFXAppendAbstractBlock(out, m->AbstractView());
  }
}

int WriteDeprecated(const DeprecatedFlavour& flavour, VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  VQTUnicodeString path(indexDir);
  VQTMakePath(path, flavour.pageFile);
  VQTOutputFile page;
  // On failure nothing is written and -1 is returned.
  if (!page.Open(path.ConvertToChar())) {
    VQTPrintMessage("Cannot open Deprecated.htm file: ", path.ConvertToChar(), " \n");
    return -1;
  }

  const VQTUnicodeString& productID = ztODBContext::GetProductID();
  VQTUnicodeString head;
  flavour.htmlHeader(head, productID, flavour.title, ztODBContext::GetDepth());
  VQTOutputBuffer& out = page.Out();
  out << head.View() << "<pre>\n"
      << "<a href=\"main.htm\">All Frameworks</a>  "
      << "<a href=\"tree.htm\">Object Hierarchy</a>  " << flavour.indexLink << "</a></pre>\n<hr>\n";

  // Sorts the member list on the first call. It must come before GetMemberFacts, whose facts
  // follow sorted order.
  VQTListPtrztODBFwMember* members = ws.GetListOfMember();
  // With no members the page still gets its head, link bar and footer, but no thumb bar or
  // heading.
  if (members && members->Size() > 0) {
    std::vector<Release> releases = GroupByRelease(members->Raw().Items(), ws.GetMemberFacts());
    std::vector<std::string_view> tags;
    tags.reserve(releases.size());
    for (const Release& r : releases) tags.push_back(r.tag);
    // Example: V5R10, unknown, V6R2 read as 10, 0 ("nown" is no number) and 2, so the order is
    // V5R10, V6R2, unknown.
    std::vector<size_t> order = releaseTagOrder(tags);

    // Thumb links and sections use the same order, so each link matches a section below.
    for (size_t i : order) ztRFXAppendThumbLink(out, releases[i].tag);
    out << "<hr>\n<h1>" << productID.View() << flavour.heading;
    for (size_t i : order) AppendRelease(out, flavour, releases[i]);
  }
  out << "</dl>\n";
  geneHtmlFooter(out);

  // A failed write closes the page all the same.
  if (page.Close() != 0) {
    VQTPrintMessage("error while wrtting or closing file deprecated.htm path '", indexDir.ConvertToChar(), "' \n");
    return 1;
  }
  return 0;
}

}  // namespace

// C++ flavour: Deprecated.htm, with status scripts after method links.
int geneDeprecated(VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  return WriteDeprecated(kCppDeprecated, indexDir, ws);
}

// IDL flavour: PYQDeprecatedIdx.htm, with a plain tag end after method links.
int idlGeneDeprecated(VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  return WriteDeprecated(kIdlDeprecated, indexDir, ws);
}
