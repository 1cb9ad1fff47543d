// The hierarchy walk shared by both flavours, with an explicit stack.

#include "pages/HierarchyWalk.h"

#include <string_view>
#include <vector>

#include "odb/ztODBFramework.h"
#include "pages/JsTreeScript.h"
#include "pages/ObjectHierarchy.h"
#include "pages/ztRFXMemberReader.h"
#include "pages/ztRFXPointerSet.h"

namespace {

// One class whose derived classes are being listed.
struct WalkFrame {
  ztODBClass* cls;
  int next;       // 1-based position of the next child to look at
  int count;      // number of children when the class was entered
  bool listOpen;  // "<ul>" written for this class
};

// Sorts the derived classes of `cls` and pushes it, when it has any.
void Enter(std::vector<WalkFrame>& stack, ztODBClass* cls) {
  if (!cls || cls->GetNumberOfChildren() < 1) return;
  VQTListPtrztODBFwMember* children = cls->GetDerivedClassList();
  if (!children) return;
  children->QuickSort(&ztODBFwMember::compareZtODBFwMember);
  stack.push_back(WalkFrame{cls, 1, cls->GetNumberOfChildren(), false});
}

void AppendClassLine(VQTOutputBuffer& tree, const ztODBClass& child, std::string_view fwName, const char* stem,
                     ztRFXClassLine line) {
  tree << "<li>";
  if (line == ztRFXClassLine::FrameworkThenLink) tree << fwName << ".";
  tree << "<a href=\"../" << fwName << "/" << stem << ".htm\">" << ztRFXShownName(child, ztODBKindClass)
       << "</a></li>\n";
}

int WalkToStreams(ztODBClass* cls, FILE* tree, FILE* script, ztRFXClassLine line) {
  VQTOutputBuffer treeOut(tree);
  VQTOutputBuffer scriptOut(script);
  ztRFXWalkHierarchy(cls, tree ? &treeOut : nullptr, script ? &scriptOut : nullptr, line);
  return 0;
}

}  // namespace

void ztRFXWalkHierarchy(ztODBClass* root, VQTOutputBuffer* tree, VQTOutputBuffer* script, ztRFXClassLine line) {
  std::vector<WalkFrame> stack;
  ztRFXPointerSet written;
  ztRFXFrameworkNames fwNames;
  Enter(stack, root);
  while (!stack.empty()) {
    WalkFrame& top = stack.back();
    if (top.next > top.count) {
      if (top.listOpen && tree) *tree << "</ul>\n";
      stack.pop_back();
      continue;
    }
    ztODBClass* parent = top.cls;
    // Derived-class lists hold classes; anything else is passed over.
    ztODBFwMember* member = parent->GetDerivedClassList()->Get(top.next++);
    if (!member || !ztRFXIsClassKind(member->GetMType())) continue;
    ztODBClass* child = static_cast<ztODBClass*>(member);
    const ztODBFramework* fw = child->GetFramework();
    if (!fw) continue;  // left out together with its subtree
    // A class met again (a cycle in the parent relation) is not written twice.
    if (!written.Insert(child)) continue;
    const char* stem = nullptr;
    child->GetHtmlFileName(stem);
    if (tree) {
      if (!top.listOpen) *tree << "<ul>\n";
      AppendClassLine(*tree, *child, fwNames.Of(fw), stem, line);
    }
    top.listOpen = true;
    if (script) ztRFXAppendFatherLines(*script, parent, stem);
    Enter(stack, child);  // may move the stack: `top` is not used after this
  }
}

int geneTree(ztODBClass* cls, FILE* tree, FILE* script) {
  return WalkToStreams(cls, tree, script, ztRFXClassLine::FrameworkThenLink);
}

int idlGeneTree(ztODBClass* cls, FILE* tree, FILE* script) {
  return WalkToStreams(cls, tree, script, ztRFXClassLine::LinkOnly);
}
