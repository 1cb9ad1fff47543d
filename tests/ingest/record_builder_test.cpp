// The record builder, element by element: which attributes it reads, which
// test (present or non-empty) decides each one, and how the record is filed.
// Every row is also built with its attributes written in the opposite order:
// attributes are looked up by name, so the order in the tag never matters.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ingest/OXMLToOCppTools.h"
#include "ingest_test_support.h"
#include "test_support.h"

namespace {

using ingesttest::Attrs;
using ingesttest::DumpMembers;
using ingesttest::FrameworkNames;

// A pointer to one of the builder's per-element methods, which all take the attribute handle and
// return a status, so one table can drive every element kind.
typedef int (OXMLToOCppTools::*Operation)(const VQTISAXAttributes_var&);
typedef std::vector<std::pair<std::string, std::string>> Pairs;

struct Row {
  const char* what;
  Operation operation;
  Pairs attributes;
  // Dumps in the same form as DumpRecord produces, so a mismatch shows the exact field that
  // differs.
  const char* expected;  // the record's dump line; null when nothing is filed
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.what; }

// Some results differ by element kind. An empty doublonFileName marks a class as doublon=0 but
// every other kind as doublon=1. An empty fatherClass takes the class off the root but records no
// father. An isProperty of "-1" wraps to 4294967295 as an unsigned value, while "yes" reads as 0.
// NQCharacteristic "interface" turns the class into interface/8, and a different case of the same
// word changes nothing.
const Row kRows[] = {
    // "class": fatherClass decides root or father; doublon and deprecated count only when non-empty.
    {"class_plain", &OXMLToOCppTools::setClass, {{"name", "C"}}, "class/7 'C' fw='F' root"},
    {"class_every_attribute",
     &OXMLToOCppTools::setClass,
     {{"name", "C"},
      {"fatherClass", "B"},
      {"NQCharacteristic", "exception"},
      {"id", "9"},
      {"htmlFileName", "C_page"},
      {"doublonFileName", "C_dbl"},
      {"abstract", "A class"},
      {"deprecated", "V5R12"}},
     "class/7 'C' fw='F' id=9 html='C_page' doublon=1 doublonFile='C_dbl' abstract='A class' deprecated='V5R12' "
     "father='B' chars=2"},
    {"class_father_present_but_empty",
     &OXMLToOCppTools::setClass,
     {{"name", "C"}, {"fatherClass", ""}},
     "class/7 'C' fw='F'"},
    {"class_doublon_present_but_empty_is_not_marked",
     &OXMLToOCppTools::setClass,
     {{"name", "C"}, {"doublonFileName", ""}},
     "class/7 'C' fw='F' root"},
    {"class_deprecated_present_but_empty",
     &OXMLToOCppTools::setClass,
     {{"name", "C"}, {"deprecated", ""}},
     "class/7 'C' fw='F' root"},
    {"class_interface",
     &OXMLToOCppTools::setClass,
     {{"name", "I"}, {"NQCharacteristic", "interface"}},
     "interface/8 'I' fw='F' root chars=1"},
    {"class_characteristic_other_case_adds_nothing",
     &OXMLToOCppTools::setClass,
     {{"name", "I"}, {"NQCharacteristic", "Interface"}},
     "class/7 'I' fw='F' root"},
    {"class_empty_page_name_is_no_page",
     &OXMLToOCppTools::setClass,
     {{"name", "C"}, {"htmlFileName", ""}},
     "class/7 'C' fw='F' root"},

    // "method": a non-empty containerName makes a method; otherwise neither container text is set.
    {"method_every_attribute",
     &OXMLToOCppTools::setMethod,
     {{"name", "M"},
      {"id", "3"},
      {"isProperty", "1"},
      {"htmlFileName", "C_page"},
      {"doublonFileName", "M_dbl"},
      {"argList", "(int a)"},
      {"abstract", "Does it"},
      {"deprecated", "V1R2"},
      {"containerName", "C"},
      {"containerType", "interface"}},
     "method/1 'M' fw='F' id=3 html='C_page' doublon=1 doublonFile='M_dbl' abstract='Does it' deprecated='V1R2' "
     "property=1 args='(int a)' containerName='C' containerType='interface'"},
    {"method_container_name_empty_type_present",
     &OXMLToOCppTools::setMethod,
     {{"name", "M"}, {"containerName", ""}, {"containerType", "class"}},
     "global function/2 'M' fw='F'"},
    {"method_container_name_absent_type_present",
     &OXMLToOCppTools::setMethod,
     {{"name", "M"}, {"containerType", "class"}},
     "global function/2 'M' fw='F'"},
    {"method_container_name_without_type",
     &OXMLToOCppTools::setMethod,
     {{"name", "M"}, {"containerName", "C"}},
     "method/1 'M' fw='F' containerName='C'"},
    {"method_doublon_present_but_empty_is_marked",
     &OXMLToOCppTools::setMethod,
     {{"name", "M"}, {"doublonFileName", ""}},
     "global function/2 'M' fw='F' doublon=1"},
    {"method_deprecated_present_but_empty",
     &OXMLToOCppTools::setMethod,
     {{"name", "M"}, {"deprecated", ""}},
     "global function/2 'M' fw='F'"},
    {"method_is_property_starting_with_a_letter",
     &OXMLToOCppTools::setMethod,
     {{"name", "P"}, {"isProperty", "yes"}, {"containerName", "C"}},
     "method/1 'P' fw='F' containerName='C'"},
    {"method_is_property_minus_one",
     &OXMLToOCppTools::setMethod,
     {{"name", "P"}, {"isProperty", "-1"}},
     "global function/2 'P' fw='F' property=4294967295"},
    {"method_empty_name_is_filed", &OXMLToOCppTools::setMethod, {{"name", ""}}, "global function/2 '' fw='F'"},

    // "function": never a container, whatever the attributes say.
    {"function_ignores_container_attributes",
     &OXMLToOCppTools::setFunction,
     {{"name", "G"},
      {"id", "4"},
      {"argList", "()"},
      {"containerName", "C"},
      {"containerType", "class"},
      {"isProperty", "1"}},
     "global function/2 'G' fw='F' id=4 args='()'"},
    {"function_doublon_present_but_empty_is_marked",
     &OXMLToOCppTools::setFunction,
     {{"name", "G"}, {"doublonFileName", ""}, {"htmlFileName", "G_page"}, {"abstract", "g"}, {"deprecated", "V2"}},
     "global function/2 'G' fw='F' html='G_page' doublon=1 abstract='g' deprecated='V2'"},

    // "data": "container" counts only when non-empty; "containerType" whenever present.
    {"data_every_attribute",
     &OXMLToOCppTools::setData,
     {{"name", "D"},
      {"container", "C"},
      {"id", "5"},
      {"htmlFileName", "C_page"},
      {"doublonFileName", "D_dbl"},
      {"containerType", "class"},
      {"abstract", "A field"},
      {"deprecated", "V5"}},
     "data/0 'D' fw='F' id=5 html='C_page' doublon=1 doublonFile='D_dbl' abstract='A field' deprecated='V5' "
     "containerName='C' containerType='class'"},
    {"data_container_empty_type_present",
     &OXMLToOCppTools::setData,
     {{"name", "D"}, {"container", ""}, {"containerType", "class"}},
     "data/0 'D' fw='F' containerType='class'"},
    {"data_container_type_empty",
     &OXMLToOCppTools::setData,
     {{"name", "D"}, {"containerType", ""}},
     "data/0 'D' fw='F' containerType=''"},
    {"data_reads_container_not_container_name",
     &OXMLToOCppTools::setData,
     {{"name", "D"}, {"containerName", "C"}},
     "data/0 'D' fw='F'"},
    {"data_doublon_present_but_empty_is_marked",
     &OXMLToOCppTools::setData,
     {{"name", "D"}, {"doublonFileName", ""}},
     "data/0 'D' fw='F' doublon=1"},

    // "enum": like "method" for its container.
    {"enum_container_name_empty_type_present",
     &OXMLToOCppTools::setEnum,
     {{"name", "E"}, {"containerName", ""}, {"containerType", "class"}},
     "enum/4 'E' fw='F'"},
    {"enum_every_attribute",
     &OXMLToOCppTools::setEnum,
     {{"name", "E"},
      {"id", "6"},
      {"htmlFileName", "E_page"},
      {"doublonFileName", "E_dbl"},
      {"abstract", "e"},
      {"deprecated", "V6"},
      {"containerName", "C"},
      {"containerType", "class"}},
     "enum/4 'E' fw='F' id=6 html='E_page' doublon=1 doublonFile='E_dbl' abstract='e' deprecated='V6' "
     "containerName='C' containerType='class'"},
    {"enum_doublon_present_but_empty_is_marked",
     &OXMLToOCppTools::setEnum,
     {{"name", "E"}, {"doublonFileName", ""}},
     "enum/4 'E' fw='F' doublon=1"},

    // "define", "struct", "typedef": the common attributes only.
    {"define_doublon_present_but_empty_is_marked",
     &OXMLToOCppTools::setDefine,
     {{"name", "X"}, {"doublonFileName", ""}, {"deprecated", ""}},
     "define/3 'X' fw='F' doublon=1"},
    {"struct_every_attribute",
     &OXMLToOCppTools::setStruct,
     {{"name", "S"},
      {"id", "1"},
      {"htmlFileName", "S_page"},
      {"doublonFileName", "S_dbl"},
      {"abstract", "s"},
      {"deprecated", "V3"},
      {"container", "C"}},
     "struct/5 'S' fw='F' id=1 html='S_page' doublon=1 doublonFile='S_dbl' abstract='s' deprecated='V3'"},
    {"typedef_ignores_container_attributes",
     &OXMLToOCppTools::setTypedef,
     {{"name", "T"}, {"containerName", "C"}, {"argList", "()"}, {"doublonFileName", ""}},
     "typedef/6 'T' fw='F' doublon=1"},

    // Without "name" nothing is filed.
    {"class_without_name", &OXMLToOCppTools::setClass, {{"id", "1"}, {"fatherClass", "B"}}, nullptr},
    {"method_without_name", &OXMLToOCppTools::setMethod, {{"containerName", "C"}}, nullptr},
    {"name_in_other_case_is_no_name", &OXMLToOCppTools::setData, {{"Name", "D"}}, nullptr},
};

class RecordBuilderRow : public ::testing::TestWithParam<Row> {};

// Builds the row's element under a framework "F" and dumps what was filed.
std::vector<std::string> Build(const Row& row, const Pairs& attributes) {
  // Each build resets the context and uses its own workspace, so the reversed build does not see
  // the first build's record.
  ztODBContext::ResetForTests();
  ztODBWorkspace ws("root");
  OXMLToOCppTools builder;
  builder.setWs(&ws);
  // Framework F comes first, because members filed before any "fw" are dropped.
  EXPECT_EQ(builder.setFw(Attrs{{"name", "F"}}), 0);
  EXPECT_EQ((builder.*row.operation)(Attrs(attributes)), 0);
  EXPECT_EQ(FrameworkNames(ws), std::vector<std::string>{"F"});
  bool isClass = row.operation == &OXMLToOCppTools::setClass;
  // Only setClass adds to the class dictionary, and only when a record is filed. An interface row
  // counts, because it also goes through setClass. A nameless class row expects 0.
  EXPECT_EQ(ws.GetHDicoOfClass()->Size(), isClass && row.expected ? 1 : 0);
  return DumpMembers(ws);
}

TEST_P(RecordBuilderRow, FilesTheRecordItsAttributesDescribe) {
  const Row& row = GetParam();
  std::vector<std::string> expected;
  if (row.expected) expected.push_back(row.expected);
  EXPECT_EQ(Build(row, row.attributes), expected);

  // Building the same attributes again in reverse order must give the same dump, which shows that
  // each attribute is found by name and not by position.
  Pairs reversed(row.attributes.rbegin(), row.attributes.rend());
  EXPECT_EQ(Build(row, reversed), expected) << "attributes written in the opposite order";
}

INSTANTIATE_TEST_SUITE_P(Elements, RecordBuilderRow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& p) { return std::string(p.param.what); });

// Numbers read like C's "%u" and "%d": leading blanks skipped, reading stops
// at the first byte that is not part of the number, no number gives 0.
struct NumberRow {
  const char* value;
  unsigned int asUnsigned;  // through "id"
  int asSigned;             // through "depth", which starts at 2
};

void PrintTo(const NumberRow& row, std::ostream* os) { *os << '"' << row.value << '"'; }

class NumberReading : public ::testing::TestWithParam<NumberRow> {};

// The value is read twice: signed as a "fw" depth and unsigned as a define id. The id starts at
// 12345, so a getId that wrote nothing could never pass.
TEST_P(NumberReading, IdReadsUnsignedAndDepthSigned) {
  const NumberRow& row = GetParam();
  ztODBContext::ResetForTests();
  ztODBWorkspace ws("root");
  OXMLToOCppTools builder;
  builder.setWs(&ws);
  builder.setFw(Attrs{{"name", "F"}, {"depth", row.value}});
  EXPECT_EQ(ztODBContext::GetDepth(), row.asSigned);
  builder.setDefine(Attrs{{"name", "X"}, {"id", row.value}});
  unsigned int id = 12345;
  ws.LocateMember("X")->getId(id);
  EXPECT_EQ(id, row.asUnsigned);
}

// "12ab" stops at 'a' and gives 12. "-1" read unsigned wraps to 4294967295. "0x10" gives 0,
// because decimal reading stops at 'x'. "007" is decimal 7. A present but empty depth sets 0,
// replacing the default of 2.
INSTANTIATE_TEST_SUITE_P(Values, NumberReading,
                         ::testing::Values(NumberRow{"12ab", 12, 12}, NumberRow{"ab", 0, 0},
                                           NumberRow{"-1", 4294967295u, -1}, NumberRow{" 7", 7, 7}, NumberRow{"", 0, 0},
                                           NumberRow{"+3", 3, 3}, NumberRow{"007", 7, 7}, NumberRow{"0x10", 0, 0}),
                         [](const ::testing::TestParamInfo<NumberRow>& p) { return ztest::BytesName(p.param.value); });

// 4294967296 is 2^32 and wraps to 0; 4294967297 wraps to 1.
TEST(RecordBuilderNumbers, UnsignedOverflowWrapsAsTheCLibraryReadsIt) {
  ztODBContext::ResetForTests();
  ztODBWorkspace ws("root");
  OXMLToOCppTools builder;
  builder.setWs(&ws);
  builder.setFw(Attrs{{"name", "F"}, {"maskFw", "4294967296"}});
  EXPECT_EQ(ztODBContext::GetMaskFrameworks(), 0u);  // still free for the next nonzero mask
  builder.setFw(Attrs{{"name", "G"}, {"maskFw", "4294967297"}});
  EXPECT_EQ(ztODBContext::GetMaskFrameworks(), 1u);
}

// The fixture's workspace and builder are members, built before SetUp runs, so SetUp only resets
// the context and attaches the workspace.
class RecordBuilder : public ::testing::Test {
 protected:
  void SetUp() override {
    ztODBContext::ResetForTests();
    builder.setWs(&ws);
  }
  ztODBWorkspace ws{"root"};
  OXMLToOCppTools builder;
};

TEST_F(RecordBuilder, MembersBeforeTheFirstFwAreDropped) {
  // Dropped members still return 0, so callers cannot tell from the result that nothing was filed.
  EXPECT_EQ(builder.setClass(Attrs{{"name", "Early"}}), 0);
  EXPECT_EQ(builder.setMethod(Attrs{{"name", "early"}}), 0);
  EXPECT_EQ(builder.setTypedef(Attrs{{"name", "early_t"}}), 0);
  EXPECT_TRUE(DumpMembers(ws).empty());
  EXPECT_EQ(ws.GetHDicoOfClass()->Size(), 0);
  // The root class gains no children, so a dropped class leaves no trace in the hierarchy.
  EXPECT_EQ(ws.GetRootClass()->GetNumberOfChildren(), 0);

  builder.setFw(Attrs{{"name", "F"}});
  builder.setClass(Attrs{{"name", "Late"}});
  EXPECT_EQ(DumpMembers(ws), std::vector<std::string>{"class/7 'Late' fw='F' root"});
}

TEST_F(RecordBuilder, FwWithEmptyOrNoNameAndNoEarlierFwCreatesNothing) {
  // Neither an empty name nor a missing one creates a framework, and with no earlier framework the
  // current one stays null.
  builder.setFw(Attrs{{"name", ""}, {"depth", "9"}, {"maskFw", "4"}});
  builder.setFw(Attrs{{"footer", "X"}});
  EXPECT_TRUE(FrameworkNames(ws).empty());
  EXPECT_EQ(builder.GetCurrentFramework(), nullptr);
  builder.setClass(Attrs{{"name", "C"}});
  EXPECT_TRUE(DumpMembers(ws).empty());
  // A dropped "fw" element changes no setting either.
  EXPECT_EQ(ztODBContext::GetDepth(), 2);
  EXPECT_EQ(ztODBContext::GetMaskFrameworks(), 0u);
  EXPECT_EQ(ztODBContext::GetHtmlFooter(), "\n</body>\n<hr><p><i>\n</i></p>\n</html>");
}

// With a framework already current, a "fw" whose name is empty creates none and does not replace
// the current one. E is filed under A, and its depth of 9 is not applied.
TEST_F(RecordBuilder, FwWithEmptyNameKeepsTheEarlierFramework) {
  builder.setFw(Attrs{{"name", "A"}});
  builder.setFw(Attrs{{"name", ""}, {"depth", "9"}});
  builder.setEnum(Attrs{{"name", "E"}});
  EXPECT_EQ(FrameworkNames(ws), std::vector<std::string>{"A"});
  EXPECT_EQ(DumpMembers(ws), std::vector<std::string>{"enum/4 'E' fw='A'"});
  EXPECT_EQ(ztODBContext::GetDepth(), 2);
}

// Frameworks are not merged by name: the second "Dup" is a new object that becomes current. The
// framework list is 1-based.
TEST_F(RecordBuilder, TwoFwOfTheSameNameAreTwoFrameworks) {
  builder.setFw(Attrs{{"name", "Dup"}});
  builder.setClass(Attrs{{"name", "First"}});
  ztODBFramework* first = builder.GetCurrentFramework();
  builder.setFw(Attrs{{"name", "Dup"}});
  builder.setClass(Attrs{{"name", "Second"}});
  ztODBFramework* second = builder.GetCurrentFramework();

  ASSERT_EQ(ws.GetFwList()->Size(), 2);
  EXPECT_EQ(ws.GetFwList()->Get(1), first);
  EXPECT_EQ(ws.GetFwList()->Get(2), second);
  EXPECT_NE(first, second);
  EXPECT_EQ(ws.LocateMember("First")->GetFramework(), first);
  EXPECT_EQ(ws.LocateMember("Second")->GetFramework(), second);
}

// Without setWs, every call still returns 0, but no framework becomes current and the depth
// attribute is not applied.
TEST_F(RecordBuilder, NoWorkspaceDropsEverything) {
  OXMLToOCppTools alone;
  EXPECT_EQ(alone.setFw(Attrs{{"name", "F"}, {"depth", "9"}}), 0);
  EXPECT_EQ(alone.GetCurrentFramework(), nullptr);
  EXPECT_EQ(alone.setClass(Attrs{{"name", "C"}}), 0);
  EXPECT_EQ(ztODBContext::GetDepth(), 2);
}

// A 255-byte name does not fit the record name, so the record keeps an empty name but is filed
// under its full key. 254 bytes still fit. The class and the method share one key, and
// LocateMember finds the class, which was filed first. Looking up "" finds nothing, because
// records are found by key, not by stored name.
TEST_F(RecordBuilder, LongNameIsFiledUnderItsFullNameWithAnEmptyRecordName) {
  builder.setFw(Attrs{{"name", "F"}});
  const std::string name255(255, 'n');
  const std::string name254(254, 'm');
  builder.setClass(Attrs{{"name", name255}});
  builder.setMethod(Attrs{{"name", name255}, {"containerName", "C"}});
  builder.setData(Attrs{{"name", name254}});

  EXPECT_EQ(DumpMembers(ws), (std::vector<std::string>{
                                 "class/7 '' key='" + name255 + "' fw='F' root",
                                 "method/1 '' key='" + name255 + "' fw='F' containerName='C'",
                                 "data/0 '" + name254 + "' fw='F'",
                             }));
  ztODBFwMember* cls = ws.LocateMember(name255.c_str());
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->GetMType(), ztODBKindClass);  // the first filed of the two
  EXPECT_STREQ(cls->GetName(), "");
  // The class dictionary is keyed by the full name too, not by the empty record name.
  EXPECT_EQ(ws.GetHDicoOfClass()->Locate(VQTUnicodeString(name255.c_str())), cls);
  EXPECT_EQ(ws.LocateMember(""), nullptr);
}

// A 255-byte fatherClass is not kept, so the class has no father, yet it is not made a root child
// either.
TEST_F(RecordBuilder, LongFatherNameLeavesTheClassWithoutFatherAndOutsideTheRoot) {
  builder.setFw(Attrs{{"name", "F"}});
  builder.setClass(Attrs{{"name", "C"}, {"fatherClass", std::string(255, 'f')}});
  EXPECT_EQ(DumpMembers(ws), std::vector<std::string>{"class/7 'C' fw='F'"});
}

// C is filed before B yet gets father B, because the father is kept by name. The dump follows
// filing order. Both "open" methods are kept, told apart only by container and id. They belong to
// Z, the latest framework.
TEST_F(RecordBuilder, MembersFollowTheLatestFwInFilingOrder) {
  builder.setFw(Attrs{{"name", "A"}});
  builder.setClass(Attrs{{"name", "C"}, {"fatherClass", "B"}});
  builder.setClass(Attrs{{"name", "B"}});
  builder.setFw(Attrs{{"name", "Z"}});
  builder.setMethod(Attrs{{"name", "open"}, {"containerName", "C"}, {"id", "2"}});
  builder.setMethod(Attrs{{"name", "open"}, {"containerName", "B"}, {"id", "1"}});
  EXPECT_EQ(DumpMembers(ws), (std::vector<std::string>{
                                 "class/7 'C' fw='A' father='B'",
                                 "class/7 'B' fw='A' root",
                                 "method/1 'open' fw='Z' id=2 containerName='C'",
                                 "method/1 'open' fw='Z' id=1 containerName='B'",
                             }));
  // Methods never enter the class dictionary, so only C and B are counted.
  EXPECT_EQ(ws.GetHDicoOfClass()->Size(), 2);
}

}  // namespace
