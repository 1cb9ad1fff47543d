// The run context: length limits of the output path and of the paths derived
// from it, the defaults rebuilt from empty values, the mask that keeps its
// first nonzero value, and the comparison offered for list sorts.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "odb/ztODBContext.h"
#include "test_support.h"

namespace {

struct OutputPathCase {
  const char* name;
  size_t length;
  int result;
};

// The lengths sit on both sides of each limit: 0 and 255 are the nearest rejected lengths around
// the accepted range of 1 to 254, and 1000 checks a length far beyond it.
const OutputPathCase kOutputPathCases[] = {
    {"Empty", 0, 1}, {"OneByte", 1, 0}, {"Longest", 254, 0}, {"OneTooLong", 255, 1}, {"FarTooLong", 1000, 1},
};

class OutputPathTest : public ::testing::TestWithParam<OutputPathCase> {};

// Storing "/earlier/run" first shows that a rejected path leaves the earlier value in place. A
// rejected path is reported only on stderr, with the rejected bytes appended, and nothing is
// printed on stdout.
TEST_P(OutputPathTest, StoresOnlyPathsOfOneTo254Bytes) {
  const OutputPathCase& c = GetParam();
  ztODBContext::ResetForTests();
  VQTUnicodeString earlier("/earlier/run");
  ASSERT_EQ(ztODBContext::SetOutputPath(earlier), 0);
  VQTUnicodeString path(std::string(c.length, 'p').c_str());

  // Capture runs the call and returns its result together with everything it printed on stdout and
  // stderr, so the messages can be compared byte for byte.
  ztest::Captured got = ztest::Capture([&] { return ztODBContext::SetOutputPath(path); });

  EXPECT_EQ(got.result, c.result);
  EXPECT_EQ(got.out, "");
  if (c.result == 0) {
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(ztODBContext::GetOutputPath(), path);
  } else {
    EXPECT_EQ(got.err, "Error: Bad Output PathName. Check length value: " + path.Bytes() + "\n");
    EXPECT_EQ(ztODBContext::GetOutputPath(), earlier);
  }
}

// The generator turns each case's name into the suffix of the generated test name, so a failure
// names the length that broke, such as Longest or OneTooLong.
INSTANTIATE_TEST_SUITE_P(Lengths, OutputPathTest, ::testing::ValuesIn(kOutputPathCases),
                         [](const ::testing::TestParamInfo<OutputPathCase>& p) { return p.param.name; });

// Derived paths for an output path of a given length: the XML directory path
// exists up to 248 bytes (253 with "/_xml"), the object-index directory path up
// to 239 (XML path of 244 bytes).
struct DerivedPathCase {
  const char* name;
  size_t length;
  bool hasXmlPath;
  bool hasFwIdxDir;
};

// The cases come in pairs around each limit. For example, 239 + 5 bytes of "/_xml" + 6 bytes of
// "/fwIdx" gives a 250-byte object-index path, and one more byte loses it. 248 + 5 = 253 is the
// longest XML path, so at 249 no XML path exists at all.
const DerivedPathCase kDerivedPathCases[] = {
    {"Short", 1, true, true},
    {"LongestWithFwIdx", 239, true, true},
    {"FirstWithoutFwIdx", 240, true, false},
    {"LongestWithXml", 248, true, false},
    {"FirstWithoutXml", 249, false, false},
    {"LongestOutputPath", 254, false, false},
};

class DerivedPathTest : public ::testing::TestWithParam<DerivedPathCase> {};

// Each path is built from a run of 'd' bytes of the case's length. When the object-index directory
// cannot be built, the message ends with the cached XML path, which is empty once the output path
// is longer than 248.
TEST_P(DerivedPathTest, XmlAndObjectIndexDirectoryPaths) {
  const DerivedPathCase& c = GetParam();
  ztODBContext::ResetForTests();
  const std::string output(c.length, 'd');
  VQTUnicodeString path(output.c_str());
  ASSERT_EQ(ztODBContext::SetOutputPath(path), 0);

  const std::string xml = c.hasXmlPath ? output + "/_xml" : "";
  EXPECT_EQ(ztODBContext::GetOutputXMLPath().Bytes(), xml);

  // The out parameter starts as "left over" so the test can show that a failure empties it instead
  // of leaving the old text.
  VQTUnicodeString fwIdx("left over");
  ztest::Captured got = ztest::Capture([&] { return ztODBContext::GetOutputXMLFwIdxDir(fwIdx); });
  if (c.hasFwIdxDir) {
    EXPECT_EQ(got.result, 0);
    EXPECT_EQ(got.err, "");
    EXPECT_EQ(fwIdx.Bytes(), output + "/_xml/fwIdx");
  } else {
    EXPECT_EQ(got.result, -1);
    EXPECT_EQ(got.err, "Error: Cannot create directory: _xml/fwIdx. Check length value: " + xml + "\n");
    EXPECT_EQ(fwIdx.Bytes(), "");
  }
  EXPECT_EQ(got.out, "");
  // Asking for the object-index directory does not touch the cached XML path.
  EXPECT_EQ(ztODBContext::GetOutputXMLPath().Bytes(), xml);
}

INSTANTIATE_TEST_SUITE_P(Lengths, DerivedPathTest, ::testing::ValuesIn(kDerivedPathCases),
                         [](const ::testing::TestParamInfo<DerivedPathCase>& p) { return p.param.name; });

// Before any output path is set, the XML path comes back empty and the call prints nothing on
// either stream.
TEST(ContextXmlPath, EmptyBeforeAnyOutputPathThenBuiltOnceAndKept) {
  ztODBContext::ResetForTests();
  ztest::Captured quiet = ztest::Capture([] { return ztODBContext::GetOutputXMLPath().IsEmpty() ? 0 : 1; });
  EXPECT_EQ(quiet.result, 0);
  EXPECT_EQ(quiet.out + quiet.err, "");

  VQTUnicodeString first("/doc/first");
  ASSERT_EQ(ztODBContext::SetOutputPath(first), 0);
  EXPECT_EQ(ztODBContext::GetOutputXMLPath().Bytes(), "/doc/first/_xml");

  // The first successful result stays for the rest of the process.
  VQTUnicodeString second("/doc/second");
  // The second output path is accepted, but both the XML path and the object-index directory still
  // come from the first one, because they are derived from the cached XML path.
  ASSERT_EQ(ztODBContext::SetOutputPath(second), 0);
  EXPECT_EQ(ztODBContext::GetOutputXMLPath().Bytes(), "/doc/first/_xml");
  VQTUnicodeString fwIdx;
  EXPECT_EQ(ztODBContext::GetOutputXMLFwIdxDir(fwIdx), 0);
  EXPECT_EQ(fwIdx.Bytes(), "/doc/first/_xml/fwIdx");
}

// Without an output path the cached XML path is empty, so the error message ends right after
// "Check length value: ".
TEST(ContextXmlPath, FwIdxDirWithoutOutputPathPrintsAnEmptyValue) {
  ztODBContext::ResetForTests();
  VQTUnicodeString fwIdx("x");
  ztest::Captured got = ztest::Capture([&] { return ztODBContext::GetOutputXMLFwIdxDir(fwIdx); });
  EXPECT_EQ(got.result, -1);
  EXPECT_EQ(got.err, "Error: Cannot create directory: _xml/fwIdx. Check length value: \n");
  EXPECT_TRUE(fwIdx.IsEmpty());
}

// ResetForTests brings back these values. The depth starts at 2, the mask at 0, and no workspace
// is set.
TEST(ContextSettings, InitialValues) {
  ztODBContext::ResetForTests();
  EXPECT_EQ(ztODBContext::GetOutputPath().Bytes(), "");
  EXPECT_EQ(ztODBContext::GetHtmlStyleSheetLink().Bytes(), "../../../pyqdoc.css");
  EXPECT_EQ(ztODBContext::GetProductID().Bytes(), " ");
  EXPECT_EQ(ztODBContext::GetHtmlFooter().Bytes(), "\n</body>\n<hr><p><i>\n</i></p>\n</html>");
  EXPECT_EQ(ztODBContext::GetInNQ(), 0);
  EXPECT_EQ(ztODBContext::GetDepth(), 2);
  EXPECT_EQ(ztODBContext::GetMaskFrameworks(), 0u);
  EXPECT_EQ(ztODBContext::GetWs(), nullptr);
  EXPECT_STREQ(ztODBContext::HtmlExtension, ".htm");
  EXPECT_STREQ(ztODBContext::PathSeparatorString, "/");
}

// An empty value means "the default": the in-house flag keeps the stored text,
// otherwise the setting is emptied (the footer is rebuilt instead).
struct EmptyValueCase {
  const char* name;
  int inNQ;
  const char* styleSheet;
  const char* productID;
  const char* footer;
};

const EmptyValueCase kEmptyValueCases[] = {
    {"FlagOff", 0, "", "", "\n</body>\n<hr><p><i>\n</i></p>\n</html>"},
    {"FlagOn", 1, "../../../pyqdoc.css", " ",
     "\n</body>\n<hr><p><i>\nCopyright Orvia. In-house documentation, not for distribution.</i></p>\n</html>"},
    {"AnyNonzeroFlag", -7, "../../../pyqdoc.css", " ",
     "\n</body>\n<hr><p><i>\nCopyright Orvia. In-house documentation, not for distribution.</i></p>\n</html>"},
};

class EmptyValueTest : public ::testing::TestWithParam<EmptyValueCase> {};

// A custom footer is stored first, so that the empty value visibly replaces it. The -7 case shows
// that any nonzero flag, not only 1, selects the in-house defaults and the footer with its notice.
TEST_P(EmptyValueTest, DefaultsFollowTheInHouseFlag) {
  const EmptyValueCase& c = GetParam();
  ztODBContext::ResetForTests();
  VQTUnicodeString footer("<p>custom</p></body></html>");
  ztODBContext::SetHtmlFooter(footer);
  ztODBContext::SetInNQ(c.inNQ);
  VQTUnicodeString empty;
  EXPECT_EQ(ztODBContext::SetHtmlStyleSheetLink(empty), 0);
  ztODBContext::SetProductID(empty);
  EXPECT_EQ(ztODBContext::SetHtmlFooter(empty), 0);
  EXPECT_EQ(ztODBContext::GetHtmlStyleSheetLink().Bytes(), c.styleSheet);
  EXPECT_EQ(ztODBContext::GetProductID().Bytes(), c.productID);
  EXPECT_EQ(ztODBContext::GetHtmlFooter().Bytes(), c.footer);
}

INSTANTIATE_TEST_SUITE_P(Flags, EmptyValueTest, ::testing::ValuesIn(kEmptyValueCases),
                         [](const ::testing::TestParamInfo<EmptyValueCase>& p) { return p.param.name; });

// Even with the in-house flag on, non-empty values are kept exactly as given and are not replaced
// by the defaults.
TEST(ContextSettings, NonEmptyValuesAreStoredAsGiven) {
  ztODBContext::ResetForTests();
  ztODBContext::SetInNQ(1);
  VQTUnicodeString link("style/ref.css"), id("Orvia API "), footer("</body></html>");
  EXPECT_EQ(ztODBContext::SetHtmlStyleSheetLink(link), 0);
  ztODBContext::SetProductID(id);
  EXPECT_EQ(ztODBContext::SetHtmlFooter(footer), 0);
  EXPECT_EQ(ztODBContext::GetHtmlStyleSheetLink(), link);
  EXPECT_EQ(ztODBContext::GetProductID(), id);
  EXPECT_EQ(ztODBContext::GetHtmlFooter(), footer);
}

// The calls with 0 neither clear nor set the mask, and the later 1 does not replace the 4 that was
// stored first.
TEST(ContextSettings, MaskKeepsTheFirstNonzeroValue) {
  ztODBContext::ResetForTests();
  ztODBContext::SetMaskFw(0);
  ztODBContext::SetMaskFw(4);
  EXPECT_EQ(ztODBContext::GetMaskFrameworks(), 4u);
  ztODBContext::SetMaskFw(1);
  ztODBContext::SetMaskFw(0);
  EXPECT_EQ(ztODBContext::GetMaskFrameworks(), 4u);
}

// Two nulls compare as -1 rather than 0. A null sorts before any string, and "Alpha" sorts before
// "alpha" because 'A' has a lower byte value than 'a'.
TEST(ContextCompare, NullsFirstThenByteOrder) {
  VQTUnicodeString a("Alpha"), b("alpha"), a2("Alpha");
  EXPECT_EQ(ztODBContext::compareUnicodeString(nullptr, nullptr), -1);
  EXPECT_EQ(ztODBContext::compareUnicodeString(nullptr, &a), -1);
  EXPECT_EQ(ztODBContext::compareUnicodeString(&a, nullptr), 1);
  EXPECT_LT(ztODBContext::compareUnicodeString(&a, &b), 0);
  EXPECT_GT(ztODBContext::compareUnicodeString(&b, &a), 0);
  EXPECT_EQ(ztODBContext::compareUnicodeString(&a, &a2), 0);
}

// Only the shape of the stamp can be checked, since it depends on the clock. The whole previous
// text must be replaced by MM-DD.HH:MM, for example 03-07.14:05, because regex_match has to match
// the entire string.
TEST(ContextDate, ReplacesTheTextWithMonthDayHourMinute) {
  VQTUnicodeString stamp("previous content");
  ztODBContext::GetDate(stamp);
  EXPECT_TRUE(std::regex_match(
      stamp.Bytes(), std::regex(R"((0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])\.([01][0-9]|2[0-3]):[0-5][0-9])")))
      << stamp.Bytes();
}

}  // namespace
