// Type words and kind codes of every kind of record, and the characteristics
// of classes: keywords read from the object-index files and the keyword given
// back for the whole bit set.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "odb/ztODB.h"
#include "test_support.h"

namespace {

struct KindCase {
  const char* label;
  std::function<ztODBFwMember*()> make;
  const char* type;
  int code;
};

// Builds a method whose container name is set; the table shows that any call, even one with an
// empty text, turns the record from a global function (code 2) into a method (code 1).
ztODBFwMember* MethodWithContainer(const char* containerName) {
  ztODBMethod* m = new ztODBMethod;
  m->SetContainerName(containerName);
  return m;
}

// Builds a class with the given characteristic bits; among the bits tried here, only a set that
// holds bit 1 gives "interface" and code 8, and every other set stays "class" and 7.
ztODBFwMember* ClassWith(int bits) {
  ztODBClass* c = new ztODBClass;
  c->AddCharacteristic(bits);
  return c;
}

class MemberKind : public ::testing::TestWithParam<KindCase> {};

// The record is owned through a base-class unique_ptr and freed when the case ends; the label is
// streamed so that a failing row names itself.
TEST_P(MemberKind, TypeWordAndKindCode) {
  const KindCase& c = GetParam();
  std::unique_ptr<ztODBFwMember> record(c.make());
  EXPECT_STREQ(record->GetType(), c.type) << c.label;
  EXPECT_EQ(record->GetMType(), c.code) << c.label;
}

// Kind codes run from 0 for data to 8 for interface, one per type word. A property keeps code 1,
// and bits 2, 4, 8 and 16 alone do not change a class.
const KindCase kKindCases[] = {
    {"data member", [] { return new ztODBData; }, "data", 0},
    {"method: container name set", [] { return MethodWithContainer("Window"); }, "method", 1},
    {"method: empty container name counts as set", [] { return MethodWithContainer(""); }, "method", 1},
    {"global function: no container name", [] { return new ztODBMethod; }, "global function", 2},
    {"global function: container type alone is not a container",
     [] {
       ztODBMethod* m = new ztODBMethod;
       // Only the container type is set and the container name stays null, so the record still
       // reads as a global function.
       m->SetContainerType("class");
       return m;
     },
     "global function", 2},
    {"property is a method too",
     [] {
       // The cast is sound because MethodWithContainer always builds a ztODBMethod; marking it a
       // property leaves its kind untouched.
       ztODBMethod* m = static_cast<ztODBMethod*>(MethodWithContainer("Window"));
       m->setIsProperty(1);
       return m;
     },
     "method", 1},
    {"macro", [] { return new ztODBDefine; }, "define", 3},
    {"enum", [] { return new ztODBEnum; }, "enum", 4},
    {"struct", [] { return new ztODBStruct; }, "struct", 5},
    {"typedef", [] { return new ztODBTypedef; }, "typedef", 6},
    {"class", [] { return ClassWith(0); }, "class", 7},
    {"interface", [] { return ClassWith(1); }, "interface", 8},
    {"exception is a class", [] { return ClassWith(2); }, "class", 7},
    {"collection is a class", [] { return ClassWith(8); }, "class", 7},
    {"notification is a class", [] { return ClassWith(16); }, "class", 7},
    {"bit 4 is a class", [] { return ClassWith(4); }, "class", 7},
    {"interface and exception together is an interface", [] { return ClassWith(1 | 2); }, "interface", 8},
};

INSTANTIATE_TEST_SUITE_P(Cases, MemberKind, ::testing::ValuesIn(kKindCases), ztest::LabelName());

// The pointers are compared, not the texts: GetType hands back the class's own static word, and
// the word it picks follows the container name and the characteristic bits.
TEST(MemberKindWords, TypeWordsAreTheStaticMembers) {
  ztODBMethod method;
  EXPECT_EQ(method.GetType(), ztODBMethod::s_TypeF);
  method.SetContainerName("C");
  EXPECT_EQ(method.GetType(), ztODBMethod::s_TypeM);
  ztODBClass cls;
  EXPECT_EQ(cls.GetType(), ztODBClass::s_TypeC);
  cls.AddCharacteristic(1);
  EXPECT_EQ(cls.GetType(), ztODBClass::s_TypeI);
  EXPECT_STREQ(ztODBData::s_Type, "data");
  EXPECT_STREQ(ztODBEnum::s_Type, "enum");
  EXPECT_STREQ(ztODBStruct::s_Type, "struct");
  EXPECT_STREQ(ztODBDefine::s_Type, "define");
  EXPECT_STREQ(ztODBTypedef::s_Type, "typedef");
}

struct CharacteristicCase {
  std::string value;
  int expected;  // characteristics after the call, starting from 0
};

class CharacteristicFromXML : public ::testing::TestWithParam<CharacteristicCase> {};

TEST_P(CharacteristicFromXML, SetsTheBitOfTheMatchedKeyword) {
  const CharacteristicCase& c = GetParam();
  ztODBClass cls;
  // The call gives 0 whether or not the value matched; only the resulting bit set tells the cases
  // apart.
  EXPECT_EQ(cls.AddCharacteristicFromXML(VQTUnicodeString(c.value)), 0);
  EXPECT_EQ(cls.GetCharacteristics(), c.expected) << '"' << c.value << '"';
}

// A value matches a keyword when it is a leading part of that keyword, at least 6 bytes long and
// in the same case; for example, "interf" gives bit 1 and "inter" gives 0. Every byte counts,
// including any after a NUL, so "interf\0ce" matches nothing.
const CharacteristicCase kCharacteristicCases[] = {
    {"interface", 1},
    {"exception", 2},
    {"notification", 16},
    {"collection", 8},
    // A leading part of 6 bytes or more matches.
    {"interf", 1},
    {"collec", 8},
    {"except", 2},
    {"notifi", 16},
    {"notificatio", 16},
    // 5 bytes or less never match.
    {"inter", 0},
    {"coll", 0},
    {"", 0},
    // Case-sensitive.
    {"Interface", 0},
    {"INTERFACE", 0},
    {"Collec", 0},
    // A value longer than its keyword matches nothing.
    {"interfaces", 0},
    {"exceptions", 0},
    {"collections", 0},
    {"notifications", 0},
    // Other words and embedded NUL bytes.
    {"class", 0},
    {"struct", 0},
    {std::string("interf\0ce", 9), 0},
    {std::string("interface\0", 10), 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, CharacteristicFromXML, ::testing::ValuesIn(kCharacteristicCases),
                         [](const ::testing::TestParamInfo<CharacteristicCase>& p) {
                           // GoogleTest names must be non-empty and made of letters, digits and
                           // underscores, which values such as "" or ones with NUL bytes are not,
                           // so the name is made from the bytes.
                           return ztest::BytesName(p.param.value);
                         });

// Matches OR their bits into the set, so "interface" then "exception" give 1 | 2 = 3. The type
// word reads "interface" because bit 1 is set, but the keyword of 3 is "class", since 3 is no
// single known bit.
TEST(CharacteristicFromXMLBits, BitsAccumulate) {
  ztODBClass cls;
  cls.AddCharacteristicFromXML("interface");
  cls.AddCharacteristicFromXML("exception");
  cls.AddCharacteristicFromXML("Interface");  // no match: nothing changes
  EXPECT_EQ(cls.GetCharacteristics(), 3);
  EXPECT_STREQ(cls.GetType(), "interface");
  EXPECT_EQ(cls.GetMType(), 8);
  VQTUnicodeString word;
  cls.GetNQCharacteristicEdX(word);
  EXPECT_EQ(word.Bytes(), "class");
}

struct EdXCase {
  int bits;
  const char* word;
};

class CharacteristicKeyword : public ::testing::TestWithParam<EdXCase> {};

TEST_P(CharacteristicKeyword, KeywordOfTheWholeBitSet) {
  ztODBClass cls;
  cls.AddCharacteristic(GetParam().bits);
  // The text given in advance shows that the call replaces the text rather than appending to it.
  VQTUnicodeString out("previous text");
  EXPECT_EQ(cls.GetNQCharacteristicEdX(out), 0);
  EXPECT_EQ(out.Bytes(), GetParam().word) << "bits " << GetParam().bits;
}

// Only the exact single bits 1, 2, 8 and 16 give their own keyword; 0, bit 4 and any combination,
// for example 3 or 17, give "class".
const EdXCase kEdXCases[] = {
    {1, "interface"}, {2, "exception"}, {8, "collection"}, {16, "notification"},
    {3, "class"},     {4, "class"},     {0, "class"},      {1 | 16, "class"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CharacteristicKeyword, ::testing::ValuesIn(kEdXCases),
                         [](const ::testing::TestParamInfo<EdXCase>& p) {
                           // "class" is the word of several rows, so the bit value is put in front
                           // to keep the case names distinct.
                           return "Bits" + std::to_string(p.param.bits) + ztest::CaseName(p.param.word);
                         });

// GetName answers the alias whenever one is set, while the name set first is still kept
// underneath.
TEST(ClassAlias, GetNameAnswersTheAliasWhenSet) {
  ztODBClass cls;
  cls.SetName("Bar");
  EXPECT_STREQ(cls.GetName(), "Bar");
  cls.SetAlias("Foo");
  EXPECT_STREQ(cls.GetName(), "Foo");
  EXPECT_STREQ(cls.GetAlias(), "Foo");
  // Through the base, as the page writers ask.
  const ztODBFwMember& base = cls;
  EXPECT_STREQ(base.GetName(), "Foo");
  // An empty alias clears it: the name shows again.
  cls.SetAlias("");
  EXPECT_STREQ(cls.GetName(), "Bar");
}

}  // namespace

namespace {

TEST(Description, KeepsTheTextAndKindItWasGiven) {
  ztODBDescription note(VQTUnicodeString("a note"), ztODBDescriptionNote);
  EXPECT_EQ(note.GetText().Bytes(), "a note");
  EXPECT_EQ(note.GetDescriptionType(), ztODBDescriptionNote);
  VQTListPtrztODBDescription list;  // non-owning, like every record list
  // List positions are 1-based, so Get(1) is the first record appended.
  list.Append(&note);
  EXPECT_EQ(list.Size(), 1);
  EXPECT_EQ(list.Get(1), &note);
}

}  // namespace
