// Texts of records: the 255-byte fields (name, alias, father name, framework
// and workspace names, page file stem), the container texts of methods, data
// members and enums, the free texts, and the data list of a struct.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "odb/ztODB.h"

namespace {

// The longest text a fixed field accepts and the shortest one it refuses.
const std::string k254(254, 'n');
const std::string k255(255, 'n');

// One fixed field of some record, reached through its setter and getter.
struct FixedField {
  const char* label;
  std::function<void(const char*)> set;
  std::function<std::string()> get;
};

// Owns one record of each kind that has a fixed field and names its fields.
struct FieldHolder {
  // ws is declared before fw, so ws is already constructed when fw's initializer takes its
  // address.
  ztODBTypedef member;
  ztODBClass cls;
  ztODBWorkspace ws;
  ztODBFramework fw{&ws};

  // Any label that matches none of the first four gives the workspace-name field.
  FixedField Field(const std::string& which) {
    if (which == "member name")
      return {"member name", [this](const char* t) { member.SetName(t); },
              [this] { return std::string(member.GetName()); }};
    if (which == "class alias")
      return {"class alias", [this](const char* t) { cls.SetAlias(t); },
              [this] { return std::string(cls.GetAlias()); }};
    if (which == "class father name")
      return {"class father name", [this](const char* t) { cls.SetFatherName(t); },
              [this] { return std::string(cls.GetFatherName()); }};
    if (which == "framework name")
      return {"framework name", [this](const char* t) { fw.SetName(t); }, [this] { return std::string(fw.GetName()); }};
    return {"workspace name", [this](const char* t) { ws.SetName(t); }, [this] { return std::string(ws.GetName()); }};
  }
};

// holder is declared before field, so the record exists when Field binds its lambdas to it. Those
// lambdas point into this fixture, so the field must not outlive it.
class FixedFieldRule : public ::testing::TestWithParam<const char*> {
 protected:
  FieldHolder holder;
  FixedField field = holder.Field(GetParam());
};

TEST_P(FixedFieldRule, StartsEmpty) { EXPECT_EQ(field.get(), ""); }

TEST_P(FixedFieldRule, Stores254Bytes) {
  field.set(k254.c_str());
  EXPECT_EQ(field.get(), k254);
}

// A text of 255 bytes or more is dropped whole, whatever its length: the field keeps what it held,
// whether that is the empty start or "Before".
TEST_P(FixedFieldRule, IgnoresTextsOf255BytesOrMore) {
  field.set(k255.c_str());
  EXPECT_EQ(field.get(), "");
  field.set("Before");
  field.set(k255.c_str());
  EXPECT_EQ(field.get(), "Before");
  const std::string huge(100000, 'h');
  field.set(huge.c_str());
  EXPECT_EQ(field.get(), "Before");
}

TEST_P(FixedFieldRule, IgnoresNull) {
  field.set("Before");
  field.set(nullptr);
  EXPECT_EQ(field.get(), "Before");
}

// Unlike the page file stem, a fixed field takes the empty text as its new value.
TEST_P(FixedFieldRule, EmptyTextReplacesTheValue) {
  field.set("Before");
  field.set("");
  EXPECT_EQ(field.get(), "");
}

// The length is counted in bytes, not characters: 127 two-byte characters make 254 bytes and are
// kept, while one more "x" makes 255 bytes, which are refused, so the previous text stays.
TEST_P(FixedFieldRule, UTF8BytesCountOneByOne) {
  std::string text;
  for (int i = 0; i < 127; ++i) text += "\xC3\xA9";  // 254 bytes, 127 characters
  field.set(text.c_str());
  EXPECT_EQ(field.get(), text);
  field.set((text + "x").c_str());  // 255 bytes
  EXPECT_EQ(field.get(), text);
}

INSTANTIATE_TEST_SUITE_P(Fields, FixedFieldRule,
                         ::testing::Values("member name", "class alias", "class father name", "framework name",
                                           "workspace name"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           // Drops the spaces from the label, so that "member name" becomes
                           // "membername".
                           std::string name;
                           for (const char* c = p.param; *c; ++c)
                             if (*c != ' ') name += *c;
                           return name;
                         });

// A field set from its own current value keeps that value (the old text must
// not be freed before it is copied).
TEST(FixedFieldSelfCopy, SettingAFieldFromItselfKeepsIt) {
  ztODBClass cls;
  cls.SetName("TheName");
  cls.SetName(cls.GetName());
  EXPECT_STREQ(cls.GetName(), "TheName");
  cls.SetAlias("TheAlias");
  cls.SetAlias(cls.GetAlias());
  EXPECT_STREQ(cls.GetAlias(), "TheAlias");
  cls.SetFatherName("TheFather");
  cls.SetFatherName(cls.GetFatherName());
  EXPECT_STREQ(cls.GetFatherName(), "TheFather");
  ztODBFramework fw(nullptr);
  fw.SetName("Fw");
  fw.SetName(fw.GetName());
  EXPECT_STREQ(fw.GetName(), "Fw");
  ztODBWorkspace ws("root");
  // The workspace takes its name "root" from its constructor and is then set from that same text.
  ws.SetName(ws.GetName());
  EXPECT_STREQ(ws.GetName(), "root");
}

// Answers "<null>" when the getter leaves the pointer null, so that a null name cannot pass for an
// empty one.
std::string HtmlFileNameOf(const ztODBFwMember& m) {
  const char* out = nullptr;
  m.GetHtmlFileName(out);
  return out ? std::string(out) : std::string("<null>");
}

// A page file stem that was never set reads as an empty text, not as null.
TEST(HtmlFileName, EmptyWhenNeverSet) {
  ztODBEnum e;
  EXPECT_EQ(HtmlFileNameOf(e), "");
}

TEST(HtmlFileName, StoresOneTo254Bytes) {
  ztODBEnum e;
  e.SetHtmlFileName("x");
  EXPECT_EQ(HtmlFileNameOf(e), "x");
  e.SetHtmlFileName(VQTUnicodeString(k254.c_str()));
  EXPECT_EQ(HtmlFileNameOf(e), k254);
}

// Unlike the fixed fields, an empty text is refused here too, and so is a text of 255 bytes, so
// "Page_1" stays.
TEST(HtmlFileName, EmptyOr255BytesKeepsThePreviousName) {
  ztODBEnum e;
  e.SetHtmlFileName("Page_1");
  e.SetHtmlFileName("");
  EXPECT_EQ(HtmlFileNameOf(e), "Page_1");
  e.SetHtmlFileName(VQTUnicodeString(k255.c_str()));
  EXPECT_EQ(HtmlFileNameOf(e), "Page_1");
}

// Container texts of the three kinds that have them, reached alike.
struct ContainerKind {
  const char* label;
  std::function<ztODBFwMember*()> make;
  std::function<void(ztODBFwMember*, const VQTUnicodeString&)> setName;
  std::function<void(ztODBFwMember*, const VQTUnicodeString&)> setType;
  std::function<const char*(const ztODBFwMember*)> getName;
  std::function<const char*(const ztODBFwMember*)> getType;
};

// The casts in the slots are sound because make always builds a K.
template <class K>
ContainerKind KindOf(const char* label) {
  return {label,
          [] { return new K; },
          [](ztODBFwMember* m, const VQTUnicodeString& v) { static_cast<K*>(m)->SetContainerName(v); },
          [](ztODBFwMember* m, const VQTUnicodeString& v) { static_cast<K*>(m)->SetContainerType(v); },
          [](const ztODBFwMember* m) { return static_cast<const K*>(m)->GetContainerName(); },
          [](const ztODBFwMember* m) { return static_cast<const K*>(m)->GetContainerType(); }};
}

class ContainerTexts : public ::testing::TestWithParam<ContainerKind> {
 protected:
  const ContainerKind& k = GetParam();
  std::unique_ptr<ztODBFwMember> record{k.make()};
};

// Container texts start as null pointers, whereas the fixed fields start as empty texts.
TEST_P(ContainerTexts, NullUntilSet) {
  EXPECT_EQ(k.getName(record.get()), nullptr);
  EXPECT_EQ(k.getType(record.get()), nullptr);
}

// Once a container text is set, later sets are ignored, so the first value of each text stays.
TEST_P(ContainerTexts, FirstValueWins) {
  k.setName(record.get(), "First");
  k.setName(record.get(), "Second");
  k.setType(record.get(), "class");
  k.setType(record.get(), "struct");
  EXPECT_STREQ(k.getName(record.get()), "First");
  EXPECT_STREQ(k.getType(record.get()), "class");
}

// Over-long container texts are cut to their first 254 bytes rather than refused: 300 bytes keep
// 254, and so do 255.
TEST_P(ContainerTexts, LongValueIsCutTo254Bytes) {
  k.setName(record.get(), VQTUnicodeString(std::string(300, 'c')));
  k.setType(record.get(), VQTUnicodeString(k255));
  EXPECT_EQ(std::string(k.getName(record.get())), std::string(254, 'c'));
  EXPECT_EQ(std::string(k.getType(record.get())), k254);
}

TEST_P(ContainerTexts, Value254BytesIsKeptWhole) {
  k.setName(record.get(), VQTUnicodeString(k254));
  EXPECT_EQ(std::string(k.getName(record.get())), k254);
}

// Setting an empty text still counts as set and blocks "Later"; setting the name leaves the type
// null.
TEST_P(ContainerTexts, EmptyValueCountsAsSet) {
  k.setName(record.get(), "");
  k.setName(record.get(), "Later");
  ASSERT_NE(k.getName(record.get()), nullptr);
  EXPECT_STREQ(k.getName(record.get()), "");
  EXPECT_EQ(k.getType(record.get()), nullptr);  // the other text is untouched
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContainerTexts,
                         ::testing::Values(KindOf<ztODBMethod>("method"), KindOf<ztODBData>("data"),
                                           KindOf<ztODBEnum>("enum")),
                         [](const ::testing::TestParamInfo<ContainerKind>& p) { return p.param.label; });

TEST(ContainerTextsMethod, EmptyContainerNameMakesAMethod) {
  ztODBMethod m;
  m.SetContainerName("");
  EXPECT_EQ(m.GetMType(), 1);
  EXPECT_STREQ(m.GetType(), "method");
}

// Free texts have no 254-byte limit, so all 5000 bytes come back. The getters overwrite the out
// text, and a later SetDoublonFName replaces the earlier one.
TEST(FreeTexts, StoredWholeAndCopiedOut) {
  ztODBData d;
  const std::string longText(5000, 'a');
  d.setAbstract(VQTUnicodeString(longText));
  d.setDeprecatedTag("Rel 3");
  d.SetDoublonFName("Dbl_2");
  d.SetContainDoublon(1);
  VQTUnicodeString out("junk");
  d.getAbstract(out);
  EXPECT_EQ(out.Bytes(), longText);
  d.getDeprecatedTag(out);
  EXPECT_EQ(out.Bytes(), "Rel 3");
  EXPECT_EQ(d.getDoublonFName().Bytes(), "Dbl_2");
  EXPECT_EQ(d.containDoublon(), 1);
  d.SetDoublonFName("Dbl_3");
  EXPECT_EQ(d.getDoublonFName().Bytes(), "Dbl_3");
}

// out is reset to "junk" before each getter so that every getter is seen to write an empty text.
// getId gives 0 and overwrites the 99.
TEST(FreeTexts, EmptyByDefault) {
  ztODBMethod m;
  VQTUnicodeString out("junk");
  m.getAbstract(out);
  EXPECT_EQ(out.Bytes(), "");
  out = "junk";
  m.getDeprecatedTag(out);
  EXPECT_EQ(out.Bytes(), "");
  out = "junk";
  m.GetArgList(out);
  EXPECT_EQ(out.Bytes(), "");
  EXPECT_EQ(m.getDoublonFName().Bytes(), "");
  EXPECT_EQ(m.containDoublon(), 0);
  EXPECT_EQ(m.IsProperty(), 0u);
  unsigned int id = 99;
  EXPECT_EQ(m.getId(id), 0);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(m.GetFramework(), nullptr);
}

TEST(FreeTexts, ArgListAndIdRoundTrip) {
  ztODBMethod m;
  m.SetArgList("(int a, char* b)");
  VQTUnicodeString out;
  m.GetArgList(out);
  EXPECT_EQ(out.Bytes(), "(int a, char* b)");
  // 4000000000 is above the signed int range, and it comes back whole as an unsigned id.
  EXPECT_EQ(m.setId(4000000000u), 0);
  unsigned int id = 0;
  m.getId(id);
  EXPECT_EQ(id, 4000000000u);
}

// With no data, every position, 0 and 1 alike, answers null.
TEST(StructData, NoDataAtAll) {
  ztODBStruct s;
  EXPECT_EQ(s.GetNumberOfDatas(), 0);
  EXPECT_EQ(s.GetData(0), nullptr);
  EXPECT_EQ(s.GetData(1), nullptr);
}

// Positions run from 1 to the count, and 0, count + 1 and negative positions all answer null.
TEST(StructData, OneBasedPositionsAndNullOutside) {
  ztODBStruct s;  // owns the three records below
  ztODBData* d1 = new ztODBData;
  ztODBData* d2 = new ztODBData;
  ztODBData* d3 = new ztODBData;
  s.AddData(d1);
  s.AddData(d2);
  s.AddData(d3);
  EXPECT_EQ(s.GetNumberOfDatas(), 3);
  EXPECT_EQ(s.GetData(1), d1);
  EXPECT_EQ(s.GetData(2), d2);
  EXPECT_EQ(s.GetData(3), d3);
  EXPECT_EQ(s.GetData(0), nullptr);
  EXPECT_EQ(s.GetData(4), nullptr);
  EXPECT_EQ(s.GetData(-1), nullptr);
}

}  // namespace
