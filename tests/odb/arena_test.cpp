// Texts assigned while an arena is active live in the arena; the records that
// hold them are destroyed before it and never free those blocks themselves.

#include <gtest/gtest.h>

#include <string>

#include "odb/ztODB.h"

namespace {

TEST(TextArena, RecordTextsGoToTheActiveArenaAndBackToTheHeapAfter) {
  ztODBTextArena arena;
  ztODBDefine inArena, onHeap;
  {
    ztODBTextArena::Scope scope(&arena);
    inArena.SetName("Inside");
    inArena.setAbstract(VQTUnicodeString(std::string(100000, 'x').c_str()));  // a chunk of its own
    inArena.setAbstract("replaced");  // the old block stays in the arena
  }
  onHeap.SetName("Outside");
  EXPECT_STREQ(inArena.GetName(), "Inside");
  EXPECT_EQ(inArena.AbstractView(), "replaced");
  EXPECT_STREQ(onHeap.GetName(), "Outside");
  EXPECT_GE(arena.BytesReserved(), 100000u);
}

TEST(TextArena, ScopesNestAndRestoreThePreviousArena) {
  ztODBTextArena outer, inner;
  EXPECT_EQ(ztODBTextArena::Current(), nullptr);
  {
    ztODBTextArena::Scope a(&outer);
    {
      ztODBTextArena::Scope b(&inner);
      EXPECT_EQ(ztODBTextArena::Current(), &inner);
    }
    EXPECT_EQ(ztODBTextArena::Current(), &outer);
  }
  EXPECT_EQ(ztODBTextArena::Current(), nullptr);
}

TEST(TextArena, WorkspaceRecordsBuiltInItsArenaAreFreedWithIt) {
  // Run under the sanitizers: no leak, no double free, no use after free.
  auto* ws = new ztODBWorkspace("root");
  {
    ztODBTextArena::Scope scope(ws->GetTextArena());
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
