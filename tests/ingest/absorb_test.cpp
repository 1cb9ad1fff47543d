// Files read apart and moved into the workspace one after the other in their
// order leave exactly what reading them one after the other into it leaves:
// frameworks (now held by the workspace), records in filing order with their
// keys, the class dictionary's order and first-filed answers, the classes
// under the root, the member list, and the run settings once the files'
// settings are replayed in the same order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ingest/OXMLToOCppTools.h"
#include "ingest_test_support.h"

namespace {

using ingesttest::Attrs;

// One element of a file: its tag and attributes.
struct Element {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> attributes;
};
typedef std::vector<Element> File;

void Feed(OXMLToOCppTools& builder, const File& file) {
  for (const Element& e : file) {
    Attrs a(e.attributes);
    if (e.tag == "fw") builder.setFw(a);
    if (e.tag == "class") builder.setClass(a);
    if (e.tag == "method") builder.setMethod(a);
    if (e.tag == "function") builder.setFunction(a);
    if (e.tag == "data") builder.setData(a);
    if (e.tag == "enum") builder.setEnum(a);
  }
}

// Everything DumpAll shows, plus the orders it does not: class dictionary,
// classes under the root, member list, and the workspace of each framework.
std::string Dump(ztODBWorkspace& ws) {
  std::string out = ingesttest::DumpAll(ws);
  VQTUnicodeString key;
  for (void* v = ws.GetHDicoOfClass()->Next(nullptr, key); v; v = ws.GetHDicoOfClass()->Next(&key, key))
    out += "class key '" + std::string(key.View()) + "' -> " + static_cast<ztODBFwMember*>(v)->GetName() + "\n";
  for (const char* name : {"Base", "Shape", "Circle", "Orphan"}) {
    auto* c = static_cast<ztODBFwMember*>(ws.GetHDicoOfClass()->Locate(std::string_view(name)));
    out += std::string("first ") + name + " in " + (c ? c->GetFramework()->GetName() : "none") + "\n";
  }
  VQTListPtrztODBFwMember* rooted = ws.GetRootClass()->GetDerivedClassList();
  for (int i = 1; i <= rooted->Size(); ++i) out += std::string("root child ") + rooted->Get(i)->GetName() + "\n";
  for (void* m : ws.GetListOfMember()->Raw().Items())
    out += std::string("listed ") + static_cast<ztODBFwMember*>(m)->GetName() + "\n";
  for (int i = 1; i <= ws.GetFwList()->Size(); ++i)
    if (ws.GetFwList()->Get(i)->GetWorkspace() != &ws) out += "framework held elsewhere\n";
  return out;
}

const std::vector<File> kFiles = {
    {{"method", {{"name", "early"}}},  // before any "fw": dropped
     {"fw", {{"name", "A"}, {"footer", ""}, {"inNQ", "1"}, {"maskFw", "0"}, {"depth", "4"}}},
     {"class", {{"name", "Base"}}},
     {"class", {{"name", "Shape"}, {"fatherClass", "Base"}, {"NQCharacteristic", "interface"}}},
     {"method", {{"name", "area"}, {"containerName", "Shape"}, {"containerType", "interface"}}},
     {"function", {{"name", std::string(300, 'f')}, {"argList", "(void)"}}}},
    {},  // a file without any element
    {{"fw", {{"name", "B"}, {"footer", ""}, {"maskFw", "6"}, {"htmlProductID", ""}}},
     {"class", {{"name", "Circle"}, {"fatherClass", "Shape"}, {"deprecated", "V2"}}},
     {"class", {{"name", "Base"}}},  // a namesake: the first filed still answers
     {"data", {{"name", "radius"}, {"container", "Circle"}, {"containerType", "class"}}},
     {"fw", {{"name", "C"}, {"inNQ", "0"}, {"footer", "<p>c</p>"}, {"maskFw", "9"}, {"depth", "7"}}},
     {"class", {{"name", "Orphan"}}},
     {"enum", {{"name", "Kind"}, {"containerName", "Orphan"}}}},
    {{"fw", {{"name", "D"}, {"footer", ""}, {"htmlProductID", "P"}}}, {"method", {{"name", "area"}}}},
};

TEST(Absorb, FilesReadApartAndMovedInOrderEqualFilesReadInOrder) {
  ztODBContext::ResetForTests();
  ztODBWorkspace direct("root");
  for (const File& file : kFiles) {
    OXMLToOCppTools builder;  // a fresh handler per file
    builder.setWs(&direct);
    ztODBArena::Scope scope(direct.GetArena());
    Feed(builder, file);
  }
  const std::string expected = Dump(direct);

  ztODBContext::ResetForTests();
  // Files read apart: two readers' arenas, taken in turns.
  ztODBArena arenas[2];
  std::vector<std::unique_ptr<ztODBWorkspace>> parts;
  std::vector<ztODBSettingsLog> logs(kFiles.size());
  for (size_t i = 0; i < kFiles.size(); ++i) {
    parts.push_back(std::make_unique<ztODBWorkspace>("root", &arenas[i % 2]));
    OXMLToOCppTools builder;
    builder.setWs(parts.back().get());
    builder.setSettingsLog(&logs[i]);
    ztODBArena::Scope scope(parts.back()->GetArena());
    Feed(builder, kFiles[i]);
  }
  EXPECT_EQ(ingesttest::DumpSettings(),
            "footer='\n</body>\n<hr><p><i>\n</i></p>\n</html>' inNQ=0 mask=0 depth=2 product=' '")
      << "settings went to the logs, not to the run context";
  ztODBWorkspace merged("root");
  for (size_t i = 0; i < kFiles.size(); ++i) {
    merged.Absorb(*parts[i]);
    logs[i].Replay();
    EXPECT_EQ(parts[i]->GetListOfMember()->Size(), 0);
    EXPECT_EQ(parts[i]->GetFwList()->Size(), 0);
  }
  parts.clear();
  for (ztODBArena& arena : arenas) merged.TakeArena(arena);
  EXPECT_EQ(Dump(merged), expected);
  // The first-filed class answers and fathers resolve across files.
  merged.SolveFatherClass();
  direct.SolveFatherClass();
  auto* base = static_cast<ztODBClass*>(merged.GetHDicoOfClass()->Locate(std::string_view("Base")));
  ASSERT_NE(base, nullptr);
  ASSERT_EQ(base->GetNumberOfChildren(), 1);
  EXPECT_STREQ(base->GetDerivedClassList()->Get(1)->GetName(), "Shape");
}

}  // namespace
