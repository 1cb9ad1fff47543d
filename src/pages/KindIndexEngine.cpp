#include "pages/KindIndexEngine.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/VQTFileSystem.h"
#include "odb/ztODB.h"
#include "pages/PageFrame.h"
#include "pages/ztRFXPageFile.h"

namespace {

// One kind index page while the call runs.
struct PageState {
  ztRFXPageFile file;
  VQTUnicodeString thumbBar{" "};
  char thumbInitial = ' ';  // last initial linked from the thumb bar (first pass)
  char entryInitial = ' ';  // last initial given a section heading (second pass)
};

typedef std::vector<std::unique_ptr<PageState>> PageStates;

bool HasFrameworkAndName(const ztODBFwMember* m) {
  if (!m || !m->GetFramework()) return false;
  const char* name = m->GetName();
  return name && *name;
}

// A container text the record does not hold is written as empty text.
std::string_view OrEmpty(const char* text) { return text ? std::string_view(text) : std::string_view(); }

struct Container {
  std::string_view name;
  std::string_view type;
  std::string_view args;
};

Container ContainerOf(const ztODBFwMember& m) {
  if (const auto* method = dynamic_cast<const ztODBMethod*>(&m))
    return {OrEmpty(method->GetContainerName()), OrEmpty(method->GetContainerType()), method->ArgListView()};
  if (const auto* data = dynamic_cast<const ztODBData*>(&m))
    return {OrEmpty(data->GetContainerName()), OrEmpty(data->GetContainerType()), std::string_view()};
  return {};
}

void WriteEntry(VQTOutputBuffer& out, const KindPage& page, const ztODBFwMember& m, std::string_view name,
                std::string_view fw, std::string_view html) {
  switch (page.format) {
    case KindEntryFormat::CppMethod: {
      Container c = ContainerOf(m);
      out << " <dt><a href=\"../" << fw << '/' << html << ".htm#" << name << "\" onmouseover=\"self.status='" << name
          << c.args << "';return true;\"><b>\t\t\t\t\t\t" << name << "</b></a> method in " << c.type
          << " <a href=\"../" << fw << '/' << html << ".htm\">" << c.name << "</a>\n";
      return;
    }
    case KindEntryFormat::CppDataMember: {
      Container c = ContainerOf(m);
      out << " <dt><a href=\"../" << fw << '/' << html << ".htm#" << name << "\"><b>" << name
          << "</b></a> data member in " << c.type << " <a href=\"../" << fw << '/' << html << ".htm\">" << c.name
          << "</a>\n";
      return;
    }
    case KindEntryFormat::GlobalFunction: {
      Container c = ContainerOf(m);
      out << " <dt><a href=\"../" << fw << '/' << html << ".htm\" onmouseover=\"self.status='" << name << c.args
          << "';return true;\"><b>" << name << "</b></a>\n" << page.kindWord;
      return;
    }
    case KindEntryFormat::KindWord:
      out << " <dt><a href=\"../" << fw << '/' << html << ".htm\"><b>" << name << "</b></a>\n" << page.kindWord;
      return;
    case KindEntryFormat::IdlProperty: {
      Container c = ContainerOf(m);
      out << " <dt><a href=\"../" << fw << '/' << html << ".htm#" << name << "\" ><b>" << name
          << "</b></a> property in object  <a href=\"../" << fw << '/' << html << ".htm\">" << c.name << "</a>\n";
      return;
    }
    case KindEntryFormat::IdlMethod: {
      Container c = ContainerOf(m);
      out << " <dt><a href=\"../" << fw << '/' << html << ".htm#" << name << "\" onmouseover=\"self.status='" << name
          << c.args << "';return true;\"><b>\t\t\t\t\t\t\t" << name << "</b></a> method in object <a href=\"../" << fw
          << '/' << html << ".htm\">" << c.name << "</a>\n";
      return;
    }
  }
}

// Page of a member, or null when it is listed nowhere.
PageState* PageOf(const KindFlavour& flavour, PageStates& pages, const ztODBFwMember& m, const KindPage** page) {
  int p = flavour.route(m);
  if (p < 0 || static_cast<size_t>(p) >= flavour.pageCount) return nullptr;
  *page = &flavour.pages[p];
  return pages[static_cast<size_t>(p)].get();
}

// The thumb bars: one link per initial section of each page, in page order.
void CollectThumbBars(const KindFlavour& flavour, PageStates& pages, const VQTListPtrztODBFwMember& members) {
  for (int i = 1, n = members.Size(); i <= n; ++i) {
    const ztODBFwMember* m = members.Get(i);
    if (!HasFrameworkAndName(m)) continue;
    const KindPage* page = nullptr;
    PageState* state = PageOf(flavour, pages, *m, &page);
    if (!state) continue;
    char initial = ztODBInitial(m->GetName());
    if (initial != state->thumbInitial) {
      state->thumbInitial = initial;
      geneIdxFileInitialU(state->thumbBar, initial);
    }
  }
}

void WriteEntries(const KindFlavour& flavour, PageStates& pages, const VQTListPtrztODBFwMember& members) {
  for (int i = 1, n = members.Size(); i <= n; ++i) {
    const ztODBFwMember* m = members.Get(i);
    if (!HasFrameworkAndName(m)) continue;
    const char* html = nullptr;
    m->GetHtmlFileName(html);
    std::string_view htmlView = OrEmpty(html);
    if (flavour.entriesNeedPageFileName && htmlView.empty()) continue;
    const KindPage* page = nullptr;
    PageState* state = PageOf(flavour, pages, *m, &page);
    if (!state) continue;
    const char* name = m->GetName();
    VQTOutputBuffer& out = state->file.Out();
    char initial = ztODBInitial(name);
    if (initial != state->entryInitial) {
      state->entryInitial = initial;
      geneIdxFileInitial(out, initial);
    }
    WriteEntry(out, *page, *m, name, m->GetFramework()->GetName(), htmlView);
    std::string_view abstract = m->AbstractView();
    if (!abstract.empty()) out << " <dd>" << abstract << "\n";
  }
}

enum class HomeResult { Written, NotOpened, NotWritten };

// Builds and writes the index home page.
HomeResult WriteHomePage(const KindFlavour& flavour, const PageStates& pages, const VQTUnicodeString& indexDir) {
  const KindHomePage& home = flavour.home;
  VQTUnicodeString path(indexDir);
  VQTMakePath(path, home.file);
  VQTFileDescriptor descriptor;
  if (VQTFOpen(path.ConvertToChar(), "wb", &descriptor) < 0) {
    printf("Cannot open HomeIdx.htm file: %s \n", path.ConvertToChar());
    fflush(stdout);
    return HomeResult::NotOpened;
  }

  const VQTUnicodeString& productID = ztODBContext::GetProductID();
  VQTUnicodeString page;
  geneHtmlHeader(page, productID, home.title, ztODBContext::GetDepth());
  page.Append("<pre>\n");
  if (home.objectExplorerWhenMasked && ztODBContext::GetMaskFrameworks() != 0)
    page.Append("<a href=\"main.htm\">Object Explorer</a>  ");
  else
    page.Append("<a href=\"main.htm\">All Frameworks</a>  ");
  page.Append("<a href=\"tree.htm\">Object Hierarchy</a>  ");
  page.Append("Indexes\n");
  page.Append("</pre>\n<hr>\n");
  page.Append("<h1> ");
  page.Append(productID);
  page.Append(home.heading);
  page.Append("<ul>\n");
  page.Append(home.fixedLinks);
  for (size_t i = 0; i < flavour.pageCount; ++i) {
    // A page is linked once it holds at least one section.
    if (pages[home.homeOrder[i]]->entryInitial != ' ') page.Append(home.links[i]);
  }
  page.Append("</ul>\n");
  geneHtmlFooter(page);

  size_t written = 0;
  int wrote = VQTFWrite(descriptor, page.ConvertToChar(), page.Size(), &written);
  int closed = VQTFClose(descriptor);
  if (wrote < 0 || closed < 0) {
    if (home.closeFailure) {
      fputs(home.closeFailure, stdout);
      fflush(stdout);
    }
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
      printf(flavour.pages[i].openFailure, path.ConvertToChar());
      fflush(stdout);
      return -1;  // the pages already open are closed silently with `pages`
    }
  }

  VQTListPtrztODBFwMember* members = ws.GetListOfMember();
  VQTListPtrztODBFwMember none;
  if (!members) members = &none;

  // The thumb bars belong to the heads, so they are complete before any entry.
  CollectThumbBars(flavour, pages, *members);
  const VQTUnicodeString& productID = ztODBContext::GetProductID();
  for (size_t i = 0; i < flavour.pageCount; ++i) {
    VQTOutputBuffer& out = pages[i]->file.Out();
    if (flavour.idlPageHead)
      idlGeneIdxFileHeader(out, productID, flavour.pages[i].title, pages[i]->thumbBar);
    else
      geneIdxFileHeader(out, productID, flavour.pages[i].title, pages[i]->thumbBar);
  }
  WriteEntries(flavour, pages, *members);
  for (size_t i = 0; i < flavour.pageCount; ++i) geneIdxFileFooter(pages[i]->file.Out());

  int result = 0;
  switch (WriteHomePage(flavour, pages, indexDir)) {
    case HomeResult::Written:
      break;
    case HomeResult::NotOpened:
      return -1;  // the kind pages, complete by now, are closed silently with `pages`
    case HomeResult::NotWritten:
      result = -1;
      break;
  }
  for (size_t i = 0; i < flavour.pageCount; ++i) {
    if (pages[i]->file.Close() != 0) {
      ztRFXPrintMessage(flavour.pages[i].closeFailure);
      result = -1;
    }
  }
  return result;
}
