// MasterIdx.htm and PYQMasterIdx.htm.

#include "pages/MasterIndex.h"

#include <cstring>

#include "framework/VQTFileSystem.h"
#include "odb/ztODB.h"
#include "pages/PageFrame.h"
#include "pages/ztRFXPageFile.h"
#include "pages/ztRFXPageFlavour.h"

namespace {

// What one entry's term lines need, gathered once per entry.
struct Entry {
  const ztODBFwMember* member;
  int kind;
  const char* fw;    // framework name F
  const char* stem;  // page file stem H
  const char* name;  // N
};

typedef void (*TermWriter)(VQTOutputBuffer& out, const Entry& e);

struct MasterIdxFlavour {
  ztRFXHeadBuilder head;
  const char* fileName;
  const char* openFailure;
  const char* title;
  bool maskNamesExplorer;  // a framework mask makes the first link "Object Explorer"
  const char* homeIdxLink;
  bool needsPageFileName;  // entries without a page file name are left out
  TermWriter terms;
};

// " <dt><a href="../F/H.htm
void OpenLink(VQTOutputBuffer& out, const Entry& e) {
  out << " <dt><a href=\"../" << e.fw << "/" << e.stem << ".htm";
}

// A link to the container's page: <a href="../F/H.htm">C</a> and a line break.
void ContainerLink(VQTOutputBuffer& out, const Entry& e, const char* container) {
  out << "<a href=\"../" << e.fw << "/" << e.stem << ".htm\">" << container << "</a>\n";
}

bool IsCollection(const ztODBFwMember* m) {
  const ztODBClass* cls = dynamic_cast<const ztODBClass*>(m);
  return cls && (cls->GetCharacteristics() & ztODBCollectionBit);
}

// The kind words of classes, macros, enums, structs and typedefs end the term
// without a line break, so " <dd>" follows on the same line.
void CppTerms(VQTOutputBuffer& out, const Entry& e) {
  switch (e.kind) {
    case ztODBKindMethod: {
      const ztODBMethod* m = dynamic_cast<const ztODBMethod*>(e.member);
      OpenLink(out, e);
      out << "#" << e.name << "\" onmouseover=\"self.status='" << e.name << (m ? m->ArgListView() : "")
          << "';return true;\">";
      out << "<b>" << e.name << "</b></a> method in " << (m ? m->GetContainerType() : nullptr) << " ";
      ContainerLink(out, e, m ? m->GetContainerName() : nullptr);
      break;
    }
    case ztODBKindData: {
      // Only members of a class get a term; others keep just their <dd> lines.
      const ztODBData* d = dynamic_cast<const ztODBData*>(e.member);
      const char* type = d ? d->GetContainerType() : nullptr;
      if (!type || strcmp(type, "class") != 0) break;
      OpenLink(out, e);
      out << "#" << e.name << "\">";
      out << "<b>" << e.name << "</b></a> data member in " << type << " ";
      ContainerLink(out, e, d->GetContainerName());
      break;
    }
    case ztODBKindGlobalFunction: {
      const ztODBMethod* m = dynamic_cast<const ztODBMethod*>(e.member);
      OpenLink(out, e);
      out << "\" onmouseover=\"self.status='" << e.name << (m ? m->ArgListView() : "") << "';return true;\">";
      out << "<b>" << e.name << "</b></a>\n " << "global function";
      break;
    }
    case ztODBKindClass:
    case ztODBKindInterface:
      OpenLink(out, e);
      out << "\"><b>" << e.name << "</b></a>\n" << (IsCollection(e.member) ? "collection" : e.member->GetType());
      break;
    default:
      OpenLink(out, e);
      out << "\"><b>" << e.name << "</b></a>\n" << e.member->GetType();
      break;
  }
}

void IdlTerms(VQTOutputBuffer& out, const Entry& e) {
  switch (e.kind) {
    case ztODBKindMethod: {
      const ztODBMethod* m = dynamic_cast<const ztODBMethod*>(e.member);
      OpenLink(out, e);
      out << "#" << e.name << "\">";
      out << "<b>" << e.name << "</b></a>\n";
      out << ((m && m->IsProperty()) ? " property in object " : " method in object ");
      ContainerLink(out, e, m ? m->GetContainerName() : nullptr);
      break;
    }
    case ztODBKindClass:
    case ztODBKindInterface:
      OpenLink(out, e);
      out << "\"><b>" << e.name << "</b></a>\n" << (IsCollection(e.member) ? "collection" : "object");
      break;
    default:
      OpenLink(out, e);
      out << "\"><b>" << e.name << "</b></a>\n" << e.member->GetType();
      break;
  }
}

const MasterIdxFlavour kCppMasterIdx = {geneHtmlHeader,
                                        "MasterIdx.htm",
                                        "Cannot open MasterIdx.htm file: ",
                                        "C++ API Master Index",
                                        false,
                                        "<a href=\"HomeIdx.htm\">Indexes</a>\n",
                                        true,
                                        CppTerms};
const MasterIdxFlavour kIdlMasterIdx = {idlGeneHtmlHeader,
                                        "PYQMasterIdx.htm",
                                        "Cannot open PYQMasterIdx.htm file: ",
                                        "IDL API Master Index",
                                        true,
                                        "<a href=\"PYQHomeIdx.htm\">Indexes</a>\n",
                                        false,
                                        IdlTerms};

bool IsDirectory(const VQTUnicodeString& path) {
  VQTFileInfo info;
  return VQTGetFileInfo(path.ConvertToChar(), &info) == 0 && (info.mode & VQT_DIRECTORY_BIT) != 0;
}

void AppendThumbBar(VQTOutputBuffer& out, const VQTListPtrztODBFwMember& members) {
  char last = ' ';
  for (int i = 1, n = members.Size(); i <= n; ++i) {
    const ztODBFwMember* m = members.Get(i);
    if (!m || m->GetName()[0] == '\0') continue;
    char initial = ztODBInitial(m->GetName());
    if (initial == last) continue;
    last = initial;
    out << "<a href=\"#Thumb-" << initial << "\">" << initial << "</a>\n";
  }
}

void AppendEntries(VQTOutputBuffer& out, const VQTListPtrztODBFwMember& members, const MasterIdxFlavour& flavour) {
  char last = ' ';
  for (int i = 1, n = members.Size(); i <= n; ++i) {
    const ztODBFwMember* m = members.Get(i);
    if (!m || !m->GetFramework() || m->GetName()[0] == '\0') continue;
    Entry e{m, m->GetMType(), m->GetFramework()->GetName(), nullptr, m->GetName()};
    m->GetHtmlFileName(e.stem);
    if (flavour.needsPageFileName && e.stem[0] == '\0') continue;
    char initial = ztODBInitial(e.name);
    if (initial != last) {
      last = initial;
      out << "</dl>\n <h2>\n<a name=\"Thumb-" << initial << "\"><b> " << initial << " </b></a>\n</h2>\n <dl>\n";
    }
    flavour.terms(out, e);
    out << " <dd>\n" << m->AbstractView() << "\n";
  }
}

int WriteMasterIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws, const MasterIdxFlavour& flavour) {
  if (!IsDirectory(indexDir)) {
    ztRFXPrintMessage("#Error: error while open directory ", indexDir.ConvertToChar(), " \n");
    return 1;
  }
  VQTUnicodeString path(indexDir);
  VQTMakePath(path, flavour.fileName);
  ztRFXPageFile page;
  if (!page.Open(path.ConvertToChar())) {
    ztRFXPrintMessage(flavour.openFailure, path.ConvertToChar(), " \n");
    return -1;
  }
  VQTOutputBuffer& out = page.Out();
  VQTUnicodeString head;
  flavour.head(head, ztODBContext::GetProductID(), flavour.title, ztODBContext::GetDepth());
  const bool explorer = flavour.maskNamesExplorer && ztODBContext::GetMaskFrameworks() != 0;
  out << head.View() << "<pre>\n"
      << (explorer ? "<a href=\"main.htm\">Object Explorer</a> " : "<a href=\"main.htm\">All Frameworks</a> ")
      << "<a href=\"tree.htm\">Object Hierarchy</a>  " << flavour.homeIdxLink << "</pre>\n<hr>\n";

  // Without members the page keeps just its head and navigation line.
  const VQTListPtrztODBFwMember* members = ws.GetListOfMember();
  if (members && members->Size() > 0) {
    AppendThumbBar(out, *members);
    out << "<hr>\n<h1> " << ztODBContext::GetProductID().View() << " " << flavour.title << "</h1>\n<dl>\n";
    AppendEntries(out, *members, flavour);
    out << "</dl>\n";
    geneHtmlFooter(out);
  }
  if (page.Close() != 0) {
    ztRFXPrintMessage("##Error while closing MasterIdx\n");
    return -1;
  }
  return 0;
}

}  // namespace

int geneMasterIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws) { return WriteMasterIdx(indexDir, ws, kCppMasterIdx); }

int idlGeneMasterIdx(VQTUnicodeString& indexDir, ztODBWorkspace& ws) {
  return WriteMasterIdx(indexDir, ws, kIdlMasterIdx);
}
