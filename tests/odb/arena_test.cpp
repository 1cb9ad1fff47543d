// Texts assigned while an arena is active live in the arena; the records that
// hold them are destroyed before it and never free those blocks themselves.

#include <gtest/gtest.h>

#include <string>

#include "odb/ztODB.h"

namespace {

TEST(Arena, RecordTextsGoToTheActiveArenaAndBackToTheHeapAfter) {
  ztODBArena arena;
  ztODBDefine inArena, onHeap;
  {
    ztODBArena::Scope scope(&arena);
    inArena.SetName("Inside");
    inArena.setAbstract(VQTUnicodeString(std::string(100000, 'x').c_str()));  // a chunk of its own
    inArena.setAbstract("replaced");                                          // the old block stays in the arena
  }
  onHeap.SetName("Outside");
  EXPECT_STREQ(inArena.GetName(), "Inside");
  EXPECT_EQ(inArena.AbstractView(), "replaced");
  EXPECT_STREQ(onHeap.GetName(), "Outside");
  EXPECT_GE(arena.BytesReserved(), 100000u);
}

TEST(Arena, ScopesNestAndRestoreThePreviousArena) {
  ztODBArena outer, inner;
  EXPECT_EQ(ztODBArena::Current(), nullptr);
  {
    ztODBArena::Scope a(&outer);
    {
      ztODBArena::Scope b(&inner);
      EXPECT_EQ(ztODBArena::Current(), &inner);
    }
    EXPECT_EQ(ztODBArena::Current(), &outer);
  }
  EXPECT_EQ(ztODBArena::Current(), nullptr);
}

TEST(Arena, WorkspaceRecordsBuiltInItsArenaAreFreedWithIt) {
  // Run under the sanitizers: no leak, no double free, no use after free.
  auto* ws = new ztODBWorkspace("root");
  {
    ztODBArena::Scope scope(ws->GetArena());
    for (int i = 0; i < 1000; ++i) {
      auto* m = new ztODBMethod;
      std::string name = "m" + std::to_string(i);
      m->SetName(name.c_str());
      m->SetContainerName("Owner");
      m->SetArgList("(int)");
      ws->AddMemberInHDico(name.c_str(), m);
    }
  }
  EXPECT_EQ(ws->GetListOfMember()->Size(), 1000);
  delete ws;
}

}  // namespace

namespace {

TEST(Arena, EqualContainerTextsShareOneBlockInsideAnArenaOnly) {
  ztODBArena arena;
  ztODBMethod a, b, heapA, heapB;
  {
    ztODBArena::Scope scope(&arena);
    a.SetContainerName("Shape");
    b.SetContainerName("Shape");
    a.SetContainerType("class");
    b.SetContainerType("interface");
  }
  heapA.SetContainerName("Shape");
  heapB.SetContainerName("Shape");
  EXPECT_EQ(a.GetContainerName(), b.GetContainerName());  // one block
  EXPECT_STREQ(a.GetContainerType(), "class");
  EXPECT_STREQ(b.GetContainerType(), "interface");
  EXPECT_NE(heapA.GetContainerName(), heapB.GetContainerName());
  EXPECT_STREQ(heapB.GetContainerName(), "Shape");
}

}  // namespace

namespace {

// Records built in another arena and moved into a workspace with it live
// until that workspace goes (run under the sanitizers: no leak, no use after
// free), and the arena left behind can be used again.
TEST(Arena, AdoptedBlocksLiveAsLongAsTheAdoptingWorkspace) {
  auto* ws = new ztODBWorkspace("root");
  ztODBArena reader;
  {
    ztODBWorkspace part("root", &reader);
    ztODBArena::Scope scope(part.GetArena());
    for (int i = 0; i < 3000; ++i) {
      auto* m = new ztODBMethod;
      std::string name = "m" + std::to_string(i);
      m->SetName(name.c_str());
      m->SetContainerName("Owner");
      m->SetDoublonFName(VQTUnicodeString("heap text"));  // freed by the record's destructor
      part.AddMemberInHDico(name.c_str(), m);
    }
    ws->Absorb(part);
  }
  size_t reserved = reader.BytesReserved();
  EXPECT_GT(reserved, 0u);
  ws->TakeArena(reader);
  EXPECT_EQ(reader.BytesReserved(), 0u);
  EXPECT_EQ(ws->GetArena()->BytesReserved(), reserved);
  {
    ztODBArena::Scope scope(&reader);
    ztODBDefine again;
    again.SetName("again");
    EXPECT_STREQ(again.GetName(), "again");
  }
  ASSERT_EQ(ws->GetListOfMember()->Size(), 3000);
  EXPECT_STREQ(ws->LocateMember("m2999")->GetName(), "m2999");
  delete ws;
}

}  // namespace
