// The workspace: filing members and frameworks, lookup by name, the member
// list sorted once, parent resolution of classes, and ownership of every
// record until the workspace is destroyed.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "odb_list_readers.h"
#include "test_support.h"
#include "ws_builder.h"

namespace {

using odbtest::IdsOf;
using odbtest::NamesOf;

TEST(Workspace, StartsEmpty) {
  ztODBWorkspace ws("root");
  EXPECT_STREQ(ws.GetName(), "root");
  ASSERT_NE(ws.GetFwList(), nullptr);
  EXPECT_EQ(ws.GetFwList()->Size(), 0);
  EXPECT_STREQ(ws.GetRootClass()->GetName(), "");
  EXPECT_EQ(ws.GetRootClass()->GetNumberOfChildren(), 0);
  EXPECT_EQ(ws.GetListOfMember()->Size(), 0);
  EXPECT_EQ(ws.GetHDicoOfMember()->Size(), 0);
  EXPECT_EQ(ws.GetHDicoOfClass()->Size(), 0);
  ztODBWorkspace unnamed;
  EXPECT_STREQ(unnamed.GetName(), "");
}

TEST(Workspace, AddMemberWithNullNameOrRecordChangesNothing) {
  ztODBWorkspace ws("root");
  std::unique_ptr<ztODBMethod> notFiled(ztest::NewFunction("Open", 1));
  ws.AddMemberInHDico(nullptr, notFiled.get());
  ws.AddMemberInHDico("Open", nullptr);
  EXPECT_EQ(ws.GetHDicoOfMember()->Size(), 0);
  EXPECT_EQ(ws.GetListOfMember()->Size(), 0);
  EXPECT_EQ(ws.LocateMember("Open"), nullptr);
}

TEST(Workspace, AddClassWithNullNameOrRecordChangesNothing) {
  ztODBWorkspace ws("root");
  ztODBClass cls;
  cls.SetName("C");
  ws.AddClassInHDico(nullptr, &cls);
  ws.AddClassInHDico("C", nullptr);
  EXPECT_EQ(ws.GetHDicoOfClass()->Size(), 0);
  EXPECT_EQ(ws.GetListOfMember()->Size(), 0);  // the class dictionary is not the member list
}

TEST(Workspace, FrameworksKeepTheirOrderAndNullIsIgnored) {
  ztODBWorkspace ws("root");
  ztODBFramework* a = new ztODBFramework(&ws);
  ztODBFramework* b = new ztODBFramework(&ws);
  ws.AppendInFrameworkList(a);
  ws.AppendInFrameworkList(nullptr);
  ws.AppendInFrameworkList(b);
  ASSERT_EQ(ws.GetFwList()->Size(), 2);
  EXPECT_EQ(ws.GetFwList()->Get(1), a);
  EXPECT_EQ(ws.GetFwList()->Get(2), b);
  EXPECT_EQ(a->GetWorkspace(), &ws);
}

TEST(Workspace, MemberListIsSortedOnceOnFirstRequest) {
  ztODBWorkspace ws("root");
  ztest::File(ws, ztest::NewFunction("b", 1));
  ztest::File(ws, ztest::NewFunction("a", 2));
  VQTListPtrztODBFwMember* first = ws.GetListOfMember();
  EXPECT_EQ(NamesOf(*first), (std::vector<std::string>{"a", "b"}));
  // Filed after the first request: stays at the end, even though it sorts first.
  ztest::File(ws, ztest::NewFunction("0", 3));
  ztest::File(ws, ztest::NewFunction("Aa", 4));
  VQTListPtrztODBFwMember* second = ws.GetListOfMember();
  EXPECT_EQ(second, first);
  EXPECT_EQ(NamesOf(*second), (std::vector<std::string>{"a", "b", "0", "Aa"}));
}

// The facts follow the sorted list, and are gathered anew for a list that
// grew after the sort.
TEST(Workspace, MemberFactsFollowTheMemberList) {
  ztODBWorkspace ws;
  auto* b = new ztODBDefine;
  b->SetName("beta");
  auto* a = new ztODBDefine;
  a->SetName("al");
  ws.AddMemberInHDico("beta", b);
  ws.AddMemberInHDico("al", a);
  ws.GetListOfMember();
  ASSERT_EQ(ws.GetMemberFacts().size(), 2u);
  EXPECT_EQ(ws.GetMemberFacts()[0].nameLength, 2u);
  EXPECT_EQ(ws.GetMemberFacts()[1].nameLength, 4u);
  auto* c = new ztODBDefine;
  c->SetName("c");
  ws.AddMemberInHDico("c", c);
  ASSERT_EQ(ws.GetMemberFacts().size(), 3u);
  EXPECT_EQ(ws.GetMemberFacts()[2].initial, 'C');
}

TEST(Workspace, LocateMemberFindsTheFirstFiledOfAName) {
  ztODBWorkspace ws("root");
  ztODBFwMember* first = &ztest::File(ws, ztest::NewFunction("Open", 7));
  ztest::File(ws, ztest::NewFunction("Open", 3));
  ztest::File(ws, ztest::NewFunction("Close", 1));
  ws.GetListOfMember();  // sorting the list does not change what the dictionary answers
  EXPECT_EQ(ws.LocateMember("Open"), first);
  EXPECT_EQ(ws.LocateMember("open"), nullptr);
  EXPECT_EQ(ws.LocateMember("Ope"), nullptr);
  EXPECT_EQ(ws.LocateMember(""), nullptr);
  EXPECT_EQ(ws.LocateMember(nullptr), nullptr);
  EXPECT_EQ(ws.GetHDicoOfMember()->Size(), 3);
}

// The dictionary is built on first request; a member filed under a name
// its record does not hold (too long for it) is found under that name, and
// the members filed before and after it under theirs, in filing order.
TEST(Workspace, LocateMemberFindsAMemberFiledUnderANameItsRecordDoesNotHold) {
  ztODBWorkspace ws("root");
  ztODBArena::Scope scope(ws.GetArena());
  const std::string longName(300, 'L');
  ztODBFwMember* before = &ztest::File(ws, ztest::NewFunction("Open", 1));
  ztODBMethod* unnamed = ztest::NewFunction(longName.c_str(), 2);  // the record keeps no name
  ASSERT_EQ(unnamed->NameView(), "");
  ws.AddMemberInHDico(longName.c_str(), unnamed);
  ztODBFwMember* after = &ztest::File(ws, ztest::NewFunction("Open", 0));
  ws.GetListOfMember();
  EXPECT_EQ(ws.LocateMember(longName.c_str()), unnamed);
  EXPECT_EQ(ws.LocateMember("Open"), before);
  EXPECT_NE(ws.LocateMember("Open"), after);
  EXPECT_EQ(ws.LocateMember(""), nullptr);
  EXPECT_EQ(ws.GetHDicoOfMember()->Size(), 3);
}

// Asked for first after the sort, the dictionary still walks in filing order.
TEST(Workspace, MemberDictionaryBuiltAfterTheSortWalksInFilingOrder) {
  ztODBWorkspace ws("root");
  ztODBArena::Scope scope(ws.GetArena());
  const char* names[] = {"Zeta", "Alpha", "Zeta", "Mid", "Alpha"};
  unsigned int id = 9;
  for (const char* name : names) ztest::File(ws, ztest::NewFunction(name, id--));
  ws.GetListOfMember();
  VQTHashDico* dico = ws.GetHDicoOfMember();
  VQTUnicodeString key;
  std::vector<std::string> walked;
  std::vector<unsigned int> ids;
  for (void* v = dico->Next(nullptr, key); v; v = dico->Next(&key, key)) {
    walked.push_back(key.Bytes());
    ids.push_back(static_cast<ztODBFwMember*>(v)->Id());
  }
  EXPECT_EQ(walked, (std::vector<std::string>{"Zeta", "Alpha", "Zeta", "Mid", "Alpha"}));
  EXPECT_EQ(ids, (std::vector<unsigned int>{9, 8, 7, 6, 5}));
  EXPECT_EQ(static_cast<ztODBFwMember*>(ws.LocateMember("Alpha"))->Id(), 8u);
}

TEST(Workspace, LocateMemberUsesTheFilingNameNotTheAlias) {
  ztODBWorkspace ws("root");
  ztODBClass* cls = &ztest::Class(ws, "Bar", nullptr, nullptr);
  cls->SetAlias("Foo");
  EXPECT_EQ(ws.LocateMember("Bar"), cls);
  EXPECT_EQ(ws.LocateMember("Foo"), nullptr);
}

// Parent resolution. Each class has a unique id; a null father means the
// class element had no father attribute (the class hangs under the root).
struct ClassSpec {
  unsigned int id;
  const char* name;
  const char* father;
  const char* alias;
};

struct FatherCase {
  const char* label;
  std::vector<ClassSpec> classes;  // in filing order
  std::vector<unsigned int> rootChildren;
  std::map<unsigned int, std::vector<unsigned int>> children;  // classes not listed have none
};

class SolveFather : public ::testing::TestWithParam<FatherCase> {};

TEST_P(SolveFather, LinksEveryClassToItsFather) {
  const FatherCase& c = GetParam();
  ztODBWorkspace ws("root");
  std::vector<ztODBClass*> classes;
  ztest::File(ws, ztest::NewFunction("Base", 1000));  // a namesake member that is not a class
  for (const ClassSpec& s : c.classes) {
    classes.push_back(&ztest::Subclass(ws, s.name, nullptr, nullptr, s.father));
    classes.back()->setId(s.id);
    if (s.alias) classes.back()->SetAlias(s.alias);
  }
  EXPECT_EQ(ws.SolveFatherClass(), 0);
  EXPECT_EQ(IdsOf(*ws.GetRootClass()->GetDerivedClassList()), c.rootChildren) << c.label;
  for (ztODBClass* cls : classes) {
    auto it = c.children.find(cls->Id());
    std::vector<unsigned int> expected = it == c.children.end() ? std::vector<unsigned int>() : it->second;
    EXPECT_EQ(IdsOf(*cls->GetDerivedClassList()), expected) << c.label << ": children of class " << cls->Id();
    EXPECT_EQ(cls->GetNumberOfChildren(), static_cast<int>(expected.size()));
  }
}

const FatherCase kFatherCases[] = {
    {"no classes", {}, {}, {}},
    {"documented father", {{1, "Base", nullptr, nullptr}, {2, "Derived", "Base", nullptr}}, {1}, {{1, {2}}}},
    {"child filed before its father",
     {{1, "Derived", "Base", nullptr}, {2, "Base", nullptr, nullptr}},
     {2},
     {{2, {1}}}},
    {"children in filing order",
     {{1, "Base", nullptr, nullptr}, {2, "Zoo", "Base", nullptr}, {3, "Ant", "Base", nullptr}},
     {1},
     {{1, {2, 3}}}},
    {"chain of fathers",
     {{1, "A", nullptr, nullptr}, {2, "B", "A", nullptr}, {3, "C", "B", nullptr}},
     {1},
     {{1, {2}}, {2, {3}}}},
    {"undocumented father: a child of nobody", {{1, "Orphan", "Missing", nullptr}}, {}, {}},
    {"empty father: a child of nobody", {{1, "Base", nullptr, nullptr}, {2, "Empty", "", nullptr}}, {1}, {}},
    {"namesake father: the first-filed class of that name",
     {{1, "Base", nullptr, nullptr}, {2, "Base", nullptr, nullptr}, {3, "Derived", "Base", nullptr}},
     {1, 2},
     {{1, {3}}}},
    {"namesake children are both linked",
     {{1, "Base", nullptr, nullptr}, {2, "Kid", "Base", nullptr}, {3, "Kid", "Base", nullptr}},
     {1},
     {{1, {2, 3}}}},
    {"a class naming itself becomes its own child", {{1, "Loop", "Loop", nullptr}}, {}, {{1, {1}}}},
    {"two classes naming each other", {{1, "A", "B", nullptr}, {2, "B", "A", nullptr}}, {}, {{1, {2}}, {2, {1}}}},
    {"father found by the filing name, not the alias",
     {{1, "Real", nullptr, "Shown"}, {2, "ByAlias", "Shown", nullptr}, {3, "ByName", "Real", nullptr}},
     {1},
     {{1, {3}}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SolveFather, ::testing::ValuesIn(kFatherCases), ztest::LabelName());

TEST(SolveFatherClassGuard, RecordsThatAreNotClassesAreSkipped) {
  // Only classes belong in the class dictionary; a record of another kind
  // filed there is neither resolved nor taken as a father.
  ztODBWorkspace ws("root");
  ztODBMethod* notAClass = ztest::NewFunction("Base", 9);
  ztest::File(ws, notAClass);
  ws.AddClassInHDico("Base", notAClass);
  ztODBClass* kid = &ztest::Subclass(ws, "Kid", nullptr, nullptr, "Base");
  kid->setId(1);
  EXPECT_EQ(ws.SolveFatherClass(), 0);
  EXPECT_EQ(kid->GetNumberOfChildren(), 0);
  EXPECT_EQ(ws.GetRootClass()->GetNumberOfChildren(), 0);
}

// Records that count their own destruction, to check that the workspace frees
// each one exactly once.
template <class Kind>
class Counted : public Kind {
 public:
  explicit Counted(int* slot) : m_slot(slot) {}
  ~Counted() override { ++*m_slot; }

 private:
  int* m_slot;
};

class CountedFramework : public ztODBFramework {
 public:
  CountedFramework(ztODBWorkspace* ws, int* slot) : ztODBFramework(ws), m_slot(slot) {}
  ~CountedFramework() override { ++*m_slot; }

 private:
  int* m_slot;
};

TEST(WorkspaceDestruction, FreesEveryRecordExactlyOnce) {
  std::vector<int> destroyed(64, 0);
  int next = 0;
  auto slot = [&] { return &destroyed[static_cast<size_t>(next++)]; };
  {
    ztODBWorkspace ws("root");
    for (int i = 0; i < 3; ++i) {
      ztODBFramework* fw = new CountedFramework(&ws, slot());
      fw->SetName("Fw");
      ws.AppendInFrameworkList(fw);
    }
    ztODBFramework* fw = ws.GetFwList()->Get(1);

    // Classes: under the root, linked to fathers (namesakes, a cycle, a self
    // parent), and one undocumented father.
    const struct {
      const char* name;
      const char* father;
    } classes[] = {{"Base", nullptr}, {"Base", nullptr}, {"Kid", "Base"},  {"Kid", "Base"}, {"Self", "Self"},
                   {"A", "B"},        {"B", "A"},        {"Lost", "None"}, {"Empty", ""}};
    for (const auto& c : classes) {
      ztODBClass* cls = new Counted<ztODBClass>(slot());
      cls->SetName(c.name);
      cls->SetFramework(fw);
      ws.AddMemberInHDico(c.name, cls);
      ws.AddClassInHDico(c.name, cls);
      if (c.father)
        cls->SetFatherName(c.father);
      else
        ws.AppendToRootClass(cls);
    }

    // Every other kind, with texts set, and namesakes.
    ztODBMethod* method = new Counted<ztODBMethod>(slot());
    method->SetName("Open");
    method->SetContainerName("Kid");
    method->SetContainerType("class");
    method->SetArgList("(int)");
    method->setAbstract("opens");
    method->SetDoublonFName("dbl");
    ztest::File(ws, method);
    ztODBMethod* overload = new Counted<ztODBMethod>(slot());
    overload->SetName("Open");
    ztest::File(ws, overload);
    ztODBData* data = new Counted<ztODBData>(slot());
    data->SetContainerName("Kid");
    ztest::File(ws, data);
    ztODBEnum* en = new Counted<ztODBEnum>(slot());
    en->SetContainerType("enum");
    ztest::File(ws, en);
    ztest::File(ws, new Counted<ztODBDefine>(slot()));
    ztest::File(ws, new Counted<ztODBTypedef>(slot()));
    ztODBStruct* st = new Counted<ztODBStruct>(slot());
    st->AddData(new Counted<ztODBData>(slot()));
    st->AddData(new Counted<ztODBData>(slot()));
    ztest::File(ws, st);

    ws.SolveFatherClass();
    ws.GetListOfMember();
    for (int i = 0; i < next; ++i) ASSERT_EQ(destroyed[static_cast<size_t>(i)], 0);
  }
  for (int i = 0; i < next; ++i) EXPECT_EQ(destroyed[static_cast<size_t>(i)], 1) << "record " << i;
}

}  // namespace
