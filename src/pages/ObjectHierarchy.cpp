// tree.htm and jsTree.js of both flavours.

#include "pages/ObjectHierarchy.h"

#include "framework/VQTFileSystem.h"
#include "framework/VQTMessage.h"
#include "framework/VQTOutputFile.h"
#include "odb/ztODBContext.h"
#include "pages/HierarchyWalk.h"
#include "pages/JsTreeScript.h"
#include "pages/PageFrame.h"
#include "pages/ztRFXPageFlavour.h"

namespace {

// One row per flavour. It chooses the head builder, the first link of the navigation line, the
// stem of the Indexes page and how the walk writes each class line.
struct TreeFlavour {
  ztRFXHeadBuilder head;
  ztRFXFirstLink firstLink;
  const char* homeIdxStem;
  ztRFXClassLine classLine;
};

const TreeFlavour kCppTree = {geneHtmlHeader, ztRFXFirstLink::AllFrameworks, "HomeIdx",
                              ztRFXClassLine::FrameworkThenLink};
const TreeFlavour kIdlTree = {idlGeneHtmlHeader, ztRFXFirstLink::ObjectExplorerWhenMasked, "PYQHomeIdx",
                              ztRFXClassLine::LinkOnly};

void AppendPageHead(VQTOutputBuffer& out, const TreeFlavour& flavour) {
  const char* ext = ztODBContext::HtmlExtension;
  VQTUnicodeString head;
  flavour.head(head, ztODBContext::GetProductID(), "Object Hierarchy", ztODBContext::GetDepth());
  // Only a row that asks for the explorer link shows "Object Explorer", and only while a framework
  // mask is set. The C++ row always shows "All Frameworks", whatever the mask.
  const bool explorer =
      flavour.firstLink == ztRFXFirstLink::ObjectExplorerWhenMasked && ztODBContext::GetMaskFrameworks() != 0;
  out << head.View() << "<pre>\n"
      << "<a href=\"main" << ext << (explorer ? "\">Object Explorer</a>  " : "\">All Frameworks</a>  ")
      << "Object Hierarchy  "
      << "<a href=\"" << flavour.homeIdxStem << ext << "\">Indexes</a>\n"
      << "</pre>\n"
      << "<hr>\n"
      << "<h1>Object Hierarchy</h1>\n";
}

// Opens tree.htm before jsTree.js. A failed open returns -1 before anything is written, so neither
// file gets a head.
int WriteTree(VQTUnicodeString& indexDir, ztODBWorkspace& ws, const TreeFlavour& flavour) {
  VQTUnicodeString treePath(indexDir);
  VQTMakePath(treePath, "tree.htm");
  VQTOutputFile tree;
  if (!tree.Open(treePath.ConvertToChar())) {
    VQTPrintMessage("Cannot open tree.htm file: ", treePath.ConvertToChar(), " \n");
    return -1;
  }
  VQTUnicodeString scriptPath(indexDir);
  VQTMakePath(scriptPath, "jsTree.js");
  VQTOutputFile script;
  if (!script.Open(scriptPath.ConvertToChar())) {
    // The message has always named the script jsTree.htm. tree.htm stays empty.
    VQTPrintMessage("Cannot open jsTree.htm file: ", scriptPath.ConvertToChar(), " \n");
    return -1;
  }

  // Each file gets its head, then one walk fills both files at once, then each gets its end. The
  // walk's lines therefore land between the heads and the ends.
  ztRFXAppendTreeScriptHead(script.Out());
  AppendPageHead(tree.Out(), flavour);
  ztRFXWalkHierarchy(ws.GetRootClass(), &tree.Out(), &script.Out(), flavour.classLine);
  geneHtmlFooter(tree.Out());
  ztRFXAppendTreeScriptEnd(script.Out());

  // The second close runs even when the first failed. The result is -1 if either close failed and
  // 0 only when both succeeded.
  int result = 0;
  if (tree.Close() != 0) {
    VQTPrintMessage("##Error while closing tree.htm\n");
    result = -1;
  }
  if (script.Close() != 0) {
    VQTPrintMessage("##Error while closing jsTree.js\n");
    result = -1;
  }
  return result;
}

}  // namespace

// The C++ flavour; idlGeneTree below differs only in its flavour row.
int geneTree(VQTUnicodeString& indexDir, ztODBWorkspace& ws) { return WriteTree(indexDir, ws, kCppTree); }

int idlGeneTree(VQTUnicodeString& indexDir, ztODBWorkspace& ws) { return WriteTree(indexDir, ws, kIdlTree); }
