// A text field keeps its bytes whatever their length: one length byte below
// 255, five from 255 on, in an arena (blocks only 2-byte aligned, one after
// the other) and on the heap alike; and a record's rare fields (deprecation,
// doublon, property flag) live outside it without changing what it answers.

#include <gtest/gtest.h>

#include <string>

#include "odb/ztODB.h"

namespace {

std::string Pattern(size_t length) {
  std::string text(length, '\0');
  for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 23);
  return text;
}

class TextLength : public ::testing::TestWithParam<size_t> {};

TEST_P(TextLength, ReadsBackWholeInAnArenaAndOnTheHeap) {
  const std::string text = Pattern(GetParam());
  ztODBArena arena;
  for (bool inArena : {true, false}) {
    ztODBArena::Scope scope(inArena ? &arena : nullptr);
    // Neighbours of odd sizes before and after, so that blocks start at
    // every even offset and a wrong length would read into them.
    ztODBText before, field, after;
    before.Assign("x");
    field.Assign(text);
    after.Assign(std::string(3, 'y'));
    EXPECT_EQ(field.InArena(), inArena);
    EXPECT_EQ(field.Size(), text.size());
    EXPECT_EQ(field.View(), text);
    EXPECT_EQ(std::string(field.CStr()), text);  // NUL right after the bytes
    EXPECT_EQ(before.View(), "x");
    EXPECT_EQ(after.View(), "yyy");
    // Set again from its own bytes, then to a length across the 255 border.
    field.Assign(field.View());
    EXPECT_EQ(field.View(), text);
    field.Assign(Pattern(text.size() < 255 ? 300 : 10));
    EXPECT_EQ(field.View(), Pattern(text.size() < 255 ? 300 : 10));
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, TextLength,
                         ::testing::Values(0, 1, 2, 253, 254, 255, 256, 65535, 65536, size_t{1} << 20));

TEST(TextBlock, SetButEmptyDiffersFromNeverSet) {
  ztODBText field;
  EXPECT_FALSE(field.IsSet());
  EXPECT_EQ(field.CStrOrNull(), nullptr);
  field.Assign("");
  EXPECT_TRUE(field.IsSet());
  EXPECT_STREQ(field.CStrOrNull(), "");
}

// The members of a class name its page one after the other: they share one
// block, in an arena only, and a text that does not repeat gets its own.
TEST(TextBlock, PageFileNamesOfARunShareOneBlockInAnArena) {
  ztODBArena arena;
  ztODBArena::Scope scope(&arena);
  ztODBDefine a, b, c;
  a.SetHtmlFileName("PageOfA");
  b.SetHtmlFileName("PageOfA");
  c.SetHtmlFileName("PageOfC");
  EXPECT_EQ(a.HtmlFileNameView().data(), b.HtmlFileNameView().data());
  EXPECT_NE(a.HtmlFileNameView().data(), c.HtmlFileNameView().data());
  EXPECT_EQ(b.HtmlFileNameView(), "PageOfA");
  EXPECT_EQ(c.HtmlFileNameView(), "PageOfC");
}

// Deprecation tag, doublon page, doublon flag and property flag: unset reads
// as before; each set reads back; records in an arena and on the heap are
// freed by their owner without a leak or a double free (the sanitizer and
// memcheck builds see to that).
TEST(RareFields, ReadBackOnArenaAndHeapRecords) {
  ztODBArena arena;
  for (bool inArena : {true, false}) {
    ztODBArena::Scope scope(inArena ? &arena : nullptr);
    ztODBMethod* plain = new ztODBMethod;
    ztODBMethod* rare = new ztODBMethod;
    EXPECT_EQ(plain->DeprecatedTagView(), "");
    EXPECT_EQ(plain->containDoublon(), 0);
    EXPECT_EQ(plain->getDoublonFName().Bytes(), "");
    EXPECT_EQ(plain->IsProperty(), 0u);
    plain->SetContainDoublon(0);  // zero values make nothing
    plain->setIsProperty(0);
    rare->setDeprecatedTag("ZTR2015");
    rare->SetContainDoublon(7);
    rare->SetDoublonFName(VQTUnicodeString("Shared.htm"));
    rare->SetDoublonFName(VQTUnicodeString("Other.htm"));
    rare->setIsProperty(3);
    EXPECT_EQ(rare->DeprecatedTagView(), "ZTR2015");
    EXPECT_EQ(rare->containDoublon(), 7);
    EXPECT_EQ(rare->getDoublonFName().Bytes(), "Other.htm");
    EXPECT_EQ(rare->IsProperty(), 3u);
    rare->SetContainDoublon(0);
    rare->setIsProperty(0);
    EXPECT_EQ(rare->containDoublon(), 0);
    EXPECT_EQ(rare->IsProperty(), 0u);
    EXPECT_EQ(rare->DeprecatedTagView(), "ZTR2015");
    delete plain;
    delete rare;
  }
}

// A record destroyed without delete (a member or a local) between an arena
// record's destruction and a heap record's delete leaves that delete freeing
// the heap record.
TEST(RareFields, HeapRecordDeletedAfterArenaRecordsIsFreed) {
  ztODBArena arena;
  ztODBFwMember* inArena;
  {
    ztODBArena::Scope scope(&arena);
    inArena = new ztODBDefine;
    ztODBDefine local;  // its destructor runs without a delete
    local.SetName("local");
  }
  ztODBFwMember* onHeap = new ztODBDefine;
  delete inArena;
  delete onHeap;  // leak-checked by the sanitizer build
}

}  // namespace
