#include "pages/EntryPage.h"

#include <vector>

#include "framework/VQTFileSystem.h"
#include "framework/VQTMessage.h"
#include "framework/VQTOutputFile.h"
#include "odb/ztODB.h"
#include "pages/PageFrame.h"
#include "pages/ztRFXMemberReader.h"
#include "pages/ztRFXPageFlavour.h"

namespace {

// What the page lists.
enum class EntryPageContent {
  FrameworkList,          // always the frameworks
  ObjectListsWhenMasked,  // the object lists while a framework mask is set
};

// A page path that cannot be formed.
enum class PathFailure {
  Ignored,     // the writer goes on with the path as it stands
  EndsWriter,  // the writer returns -1 at once
};

struct EntryPageFlavour {
  ztRFXHeadBuilder head;
  const char* title;
  const char* homeIdxStem;
  EntryPageContent content;
  PathFailure pathFailure;
};

const EntryPageFlavour kCppEntryPage = {geneHtmlHeader, "Programming reference", "HomeIdx",
                                        EntryPageContent::FrameworkList, PathFailure::Ignored};
const EntryPageFlavour kIdlEntryPage = {idlGeneHtmlHeader, "Orvia Programming reference", "PYQHomeIdx",
                                        EntryPageContent::ObjectListsWhenMasked, PathFailure::EndsWriter};

void AppendFrameworkList(VQTOutputBuffer& out, ztODBWorkspace& ws) {
  const char* ext = ztODBContext::HtmlExtension;
  out << "<h1>All Frameworks</h1>\n"
      << "<ul>\n";
  if (VQTListPtrztODBFramework* fws = ws.GetFwList()) {
    for (int i = 1, n = fws->Size(); i <= n; ++i) {
      const ztODBFramework* fw = fws->Get(i);
      if (!fw) continue;
      out << "<li> Framework "
          << "<a href=\"../" << fw->GetName() << ext << "\"> " << fw->GetName() << "</a> </li> \n";
    }
  }
  out << "</ul>\n";
}

// One group of the object lists: its members in member order under
// `heading`; nothing at all when there is none.
void AppendObjectGroup(VQTOutputBuffer& out, const std::vector<const ztODBFwMember*>& group, int kind,
                       const char* heading, ztRFXFrameworkNames& fwNames) {
  if (group.empty()) return;
  out << heading;
  for (const ztODBFwMember* m : group)
    out << "<li><a href=\"../" << fwNames.Of(m->GetFramework()) << "/" << m->HtmlFileNameView() << ".htm\">"
        << ztRFXShownName(*m, kind) << "</a></li>\n";
  out << "</ul>\n";
}

// Interfaces, enumerated types and typedefs, each kind in a group of its
// own. A member without framework has no page to link to and is left out.
void AppendObjectLists(VQTOutputBuffer& out, ztODBWorkspace& ws) {
  const VQTListPtrztODBFwMember* members = ws.GetListOfMember();
  if (!members) return;
  std::vector<const ztODBFwMember*> interfaces, enums, typedefs;
  // Chosen by their facts: no record is read to be left out.
  const ztRFXMemberItems& items = members->Raw().Items();
  const ztRFXMemberFacts& facts = ws.GetMemberFacts();
  for (size_t k = 0, n = items.size(); k < n; ++k) {
    const ztODBMemberFacts& f = facts[k];
    if (!(f.flags & ztODBFactFramework)) continue;
    const ztODBFwMember* m = ztRFXMemberAt(items, k);
    switch (f.kind) {
      case ztODBKindInterface: interfaces.push_back(m); break;
      case ztODBKindEnum: enums.push_back(m); break;
      case ztODBKindTypedef: typedefs.push_back(m); break;
      default: break;
    }
  }
  ztRFXFrameworkNames fwNames;
  AppendObjectGroup(out, interfaces, ztODBKindInterface, "<h2>Object Index</h2><ul>", fwNames);
  AppendObjectGroup(out, enums, ztODBKindEnum, "<h2>Enumerated Types Index</h2><ul>", fwNames);
  AppendObjectGroup(out, typedefs, ztODBKindTypedef, "<h2>Typedef Index</h2><ul>", fwNames);
}

int WriteEntryPage(VQTUnicodeString& indexDir, ztODBWorkspace& ws, const EntryPageFlavour& flavour) {
  VQTUnicodeString path(indexDir);
  if (VQTMakePath(path, "main.htm") < 0 && flavour.pathFailure == PathFailure::EndsWriter) return -1;
  VQTOutputFile page;
  if (!page.Open(path.ConvertToChar())) {
    VQTPrintMessage("Cannot open file ", path.ConvertToChar(), " \n");
    return -1;
  }
  const unsigned int mask =
      flavour.content == EntryPageContent::ObjectListsWhenMasked ? ztODBContext::GetMaskFrameworks() : 0;
  const char* ext = ztODBContext::HtmlExtension;

  VQTUnicodeString head;
  flavour.head(head, ztODBContext::GetProductID(), flavour.title, ztODBContext::GetDepth());
  VQTOutputBuffer& out = page.Out();
  out << head.View() << "<pre>\n"
      << (mask == 1 ? "Object Explorer  " : "All frameworks  ") << "<a href=\"tree" << ext << "\">Class Hierarchy</a>  "
      << "<a href=\"" << flavour.homeIdxStem << ext << "\">Indexes</a>\n"
      << "</pre>\n<hr>\n";
  if (mask == 0)
    AppendFrameworkList(out, ws);
  else
    AppendObjectLists(out, ws);
  geneHtmlFooter(out);
  return page.Close();
}

}  // namespace

int geneEntryPoint(VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  return WriteEntryPage(indexDir, ws, kCppEntryPage);
}

int idlGeneEntryPoint(VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  return WriteEntryPage(indexDir, ws, kIdlEntryPage);
}
