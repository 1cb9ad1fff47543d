#include "pages/KindIndexEngine.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/VQTFileSystem.h"
#include "framework/VQTMessage.h"
#include "framework/VQTOutputFile.h"
#include "odb/ztODB.h"
#include "pages/IndexEntry.h"
#include "pages/PageFrame.h"
#include "pages/ztRFXMemberReader.h"

namespace {

// One kind index page while the call runs.
struct PageState {
  // A dozen kind pages are open at once: smaller blocks than a page's default
  // keep their buffers from weighing on the run's peak memory.
  VQTOutputFile file{size_t{64} << 10};
  VQTUnicodeString thumbBar{" "};
  char thumbInitial = ' ';  // last initial linked from the thumb bar (first pass)
  char entryInitial = ' ';  // last initial given a section heading (second pass)
};

typedef std::vector<std::unique_ptr<PageState>> PageStates;

struct Container {
  std::string_view name;
  std::string_view type;
  std::string_view args;
};

// Container texts of methods, global functions and data members; empty for
// other kinds.
Container ContainerOf(const ztODBFwMember& m, int kind) {
  if (const ztODBMethod* method = ztRFXAsMethod(m, kind))
    return {method->ContainerNameView(), method->ContainerTypeView(), method->ArgListView()};
  if (const ztODBData* data = ztRFXAsData(m, kind))
    return {data->ContainerNameView(), data->ContainerTypeView(), std::string_view()};
  return {};
}

void WriteEntry(VQTOutputBuffer& out, const KindPage& page, const ztODBFwMember& m, int kind,
                const ztRFXEntryLink& link) {
  const Container c = ContainerOf(m, kind);
  switch (page.format) {
    case KindEntryFormat::CppMethod:
      ztRFXAppendTermLink(out, link, ztRFXLinkTo::Member);
      ztRFXAppendStatusScript(out, link.name, c.args);
      ztRFXAppendTermName(out, link.name, "\t\t\t\t\t\t");
      ztRFXAppendContainer(out, link, " method in ", c.type, c.name);
      return;
    case KindEntryFormat::CppDataMember:
      ztRFXAppendTermLink(out, link, ztRFXLinkTo::Member);
      ztRFXAppendTagEnd(out);
      ztRFXAppendTermName(out, link.name);
      ztRFXAppendContainer(out, link, " data member in ", c.type, c.name);
      return;
    case KindEntryFormat::GlobalFunction:
      ztRFXAppendTermLink(out, link, ztRFXLinkTo::Page);
      ztRFXAppendStatusScript(out, link.name, c.args);
      ztRFXAppendTermName(out, link.name);
      out << '\n' << page.kindWord;
      return;
    case KindEntryFormat::KindWord: ztRFXAppendKindWordTerm(out, link, page.kindWord); return;
    case KindEntryFormat::IdlProperty:
      ztRFXAppendTermLink(out, link, ztRFXLinkTo::Member);
      out << "\" >";  // the blank before the tag's end is the page's own
      ztRFXAppendTermName(out, link.name);
      ztRFXAppendContainer(out, link, " property in object ", "", c.name);
      return;
    case KindEntryFormat::IdlMethod:
      ztRFXAppendTermLink(out, link, ztRFXLinkTo::Member);
      ztRFXAppendStatusScript(out, link.name, c.args);
      ztRFXAppendTermName(out, link.name, "\t\t\t\t\t\t\t");
      ztRFXAppendContainer(out, link, " method in object", "", c.name);
      return;
  }
}

// First pass: routes every member with a framework and a shown name, and
// links each initial section of each page from that page's thumb bar. The
// page of each member, -1 for none.
std::vector<KindRoute> RouteMembers(const KindFlavour& flavour, PageStates& pages, const ztRFXMemberFacts& facts) {
  constexpr uint8_t kRoutable = ztODBFactNamed | ztODBFactFramework;
  std::vector<KindRoute> routes(facts.size(), -1);
  for (size_t k = 0, n = facts.size(); k < n; ++k) {
    const ztODBMemberFacts& f = facts[k];
    if ((f.flags & kRoutable) != kRoutable) continue;
    int p = flavour.route(f.kind, f.traits);
    if (p < 0 || static_cast<size_t>(p) >= flavour.pageCount) continue;
    routes[k] = static_cast<KindRoute>(p);  // p < pageCount <= kMaxKindPages
    PageState& state = *pages[static_cast<size_t>(p)];
    if (f.initial != state.thumbInitial) {
      state.thumbInitial = f.initial;
      geneIdxFileInitialU(state.thumbBar, f.initial);
    }
  }
  return routes;
}

// Second pass: the entries of the routed members, under a section heading
// per initial.
void WriteEntries(const KindFlavour& flavour, PageStates& pages, const ztRFXMemberItems& items,
                  const ztRFXMemberFacts& facts, std::vector<KindRoute>& routes) {
  assert(facts.size() == items.size() && routes.size() == items.size());
  // Members left out of the entries are forgotten before the loop, so that
  // it prefetches only records it reads.
  if (flavour.selection == ztRFXEntrySelection::NeedsPageFileName)
    for (size_t k = 0; k < routes.size(); ++k)
      if (!(facts[k].flags & ztODBFactPage)) routes[k] = -1;
  ztRFXFrameworkNames fwNames;
  ztODBWalkPrefetching<ztODBPrefetchWhat::RecordsAndSharedTexts>(
      items.size(), [&routes](size_t k) { return routes[k] >= 0; },
      [&items](size_t k) { return ztRFXMemberAt(items, k); }, [&facts](size_t k) { return facts[k].kind; },
      [&](size_t k) {
        const ztODBMemberFacts& f = facts[k];
        const ztODBFwMember& m = *ztRFXMemberAt(items, k);
        const size_t page = static_cast<size_t>(routes[k]);
        PageState& state = *pages[page];
        VQTOutputBuffer& out = state.file.Out();
        if (f.initial != state.entryInitial) {
          state.entryInitial = f.initial;
          geneIdxFileInitial(out, f.initial);
        }
        WriteEntry(out, flavour.pages[page], m, f.kind,
                   ztRFXEntryLink{fwNames.Of(m.GetFramework()), m.HtmlFileNameView(),
                                  ztRFXShownName(m, f.kind, f.nameLength)});
        std::string_view abstract = m.AbstractView();
        if (!abstract.empty()) out << " <dd>" << abstract << "\n";
      });
}

enum class HomeResult { Written, NotOpened, NotWritten };

// Builds and writes the index home page.
HomeResult WriteHomePage(const KindFlavour& flavour, const PageStates& pages, const VQTUnicodeString& indexDir) {
  const KindHomePage& home = flavour.home;
  VQTUnicodeString path(indexDir);
  VQTMakePath(path, home.file);
  VQTOutputFile file;
  if (!file.Open(path.ConvertToChar())) {
    VQTPrintMessage("Cannot open HomeIdx.htm file: ", path.ConvertToChar(), " \n");
    return HomeResult::NotOpened;
  }

  const VQTUnicodeString& productID = ztODBContext::GetProductID();
  VQTUnicodeString head;
  geneHtmlHeader(head, productID, home.title, ztODBContext::GetDepth());
  VQTOutputBuffer& out = file.Out();
  const bool explorer =
      home.firstLink == ztRFXFirstLink::ObjectExplorerWhenMasked && ztODBContext::GetMaskFrameworks() != 0;
  out << head.View() << "<pre>\n"
      << (explorer ? "<a href=\"main.htm\">Object Explorer</a>  " : "<a href=\"main.htm\">All Frameworks</a>  ")
      << "<a href=\"tree.htm\">Object Hierarchy</a>  "
      << "Indexes\n"
      << "</pre>\n<hr>\n"
      << "<h1> " << productID.View() << home.heading << "<ul>\n"
      << home.fixedLinks;
  for (size_t i = 0; i < flavour.pageCount; ++i) {
    // A page is linked once it holds at least one section.
    assert(flavour.homeOrder[i] < flavour.pageCount);
    if (pages[flavour.homeOrder[i]]->entryInitial != ' ') out << flavour.homeLinks[i];
  }
  out << "</ul>\n";
  geneHtmlFooter(out);

  if (file.Close() != 0) {
    VQTPrintMessage(home.closeFailure);
    return HomeResult::NotWritten;
  }
  return HomeResult::Written;
}

}  // namespace

int writeKindIndexes(const KindFlavour& flavour, VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  PageStates pages;
  pages.reserve(flavour.pageCount);
  for (size_t i = 0; i < flavour.pageCount; ++i) {
    pages.push_back(std::make_unique<PageState>());
    VQTUnicodeString path(indexDir);
    VQTMakePath(path, flavour.pages[i].file);
    if (!pages.back()->file.Open(path.ConvertToChar())) {
      VQTPrintMessage(flavour.pages[i].openFailure, path.ConvertToChar(), " \n");
      return -1;  // the pages already open are closed silently with `pages`
    }
  }

  VQTListPtrztODBFwMember* members = ws.GetListOfMember();
  ztRFXMemberItems none;
  const ztRFXMemberItems& items = members ? members->Raw().Items() : none;

  // The thumb bars belong to the heads, so they are complete before any entry.
  const ztRFXMemberFacts& facts = ws.GetMemberFacts();
  std::vector<KindRoute> routes = RouteMembers(flavour, pages, facts);
  const VQTUnicodeString& productID = ztODBContext::GetProductID();
  for (size_t i = 0; i < flavour.pageCount; ++i) {
    VQTOutputBuffer& out = pages[i]->file.Out();
    if (flavour.pageHead == KindPageHead::Idl)
      idlGeneIdxFileHeader(out, productID, flavour.pages[i].title, pages[i]->thumbBar);
    else
      geneIdxFileHeader(out, productID, flavour.pages[i].title, pages[i]->thumbBar);
  }
  WriteEntries(flavour, pages, items, facts, routes);
  for (size_t i = 0; i < flavour.pageCount; ++i) geneIdxFileFooter(pages[i]->file.Out());

  int result = 0;
  switch (WriteHomePage(flavour, pages, indexDir)) {
    case HomeResult::Written: break;
    case HomeResult::NotOpened: return -1;  // the kind pages, complete by now, are closed silently with `pages`
    case HomeResult::NotWritten: result = -1; break;
  }
  for (size_t i = 0; i < flavour.pageCount; ++i) {
    if (pages[i]->file.Close() != 0) {
      VQTPrintMessage(flavour.pages[i].closeFailure);
      result = -1;
    }
  }
  return result;
}
