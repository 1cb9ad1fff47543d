// The object-index scan through real files: which entries are read, in the
// listing's order; the first file that fails ends the scan with its message;
// the progress lines frame the step whatever happens.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "driver/ztRFXParseAndCreateNaviData.h"
#include "driver_test_support.h"
#include "framework/VQTFileSystem.h"
#include "odb/ztODB.h"
#include "test_support.h"

namespace {

// Standard output of start once MaskDates has replaced both stamps. Every start test expects
// exactly this, on success and on each failure, so the end line appears even when the scan stops
// early.
const char* const kProgress =
    "\n## start step: parseAndStokeObjectIdx at <date> \n"
    "## end   step: parseAndStokeObjectIdx at <date> \n\n";

std::string MaskDates(const std::string& text) {
  // Two digits, a dash, two digits, a dot, two digits, a colon and two digits; each match becomes
  // <date>, so expectations do not depend on when the test runs.
  static const std::regex stamp("[0-9]{2}-[0-9]{2}\\.[0-9]{2}:[0-9]{2}");
  return std::regex_replace(text, stamp, "<date>");
}

std::vector<std::string> FrameworkNames(ztODBWorkspace& ws) {
  std::vector<std::string> names;
  for (int i = 1; i <= ws.GetFwList()->Size(); ++i) names.push_back(ws.GetFwList()->Get(i)->GetName());
  return names;
}

// A documentation directory with an object-index directory, registered as
// the run's output path.
class Scan : public ::testing::Test {
 protected:
  // Reset, create the object-index directory, then register the scratch directory as output path;
  // a failed registration ends the test before its body.
  void SetUp() override {
    ztODBContext::ResetForTests();
    fwIdx = dir.path() + "/_xml/fwIdx";
    ztest::MakeDirs(fwIdx);
    VQTUnicodeString path(dir.path().c_str());
    ASSERT_EQ(ztODBContext::SetOutputPath(path), 0);
  }

  void Write(const std::string& name, const std::string& xml) { ztest::WriteFile(fwIdx + "/" + name, xml); }

  // An object-index file whose framework is named after the file.
  void WriteFw(const std::string& name, const std::string& settings = "") {
    // WriteFw("first.xml", " depth=\"5\"") writes framework first.xml with depth 5 holding class
    // In_first.xml; settings are pasted verbatim, hence their leading space.
    Write(name, "<fw name=\"" + name + "\"" + settings + "><class name=\"In_" + name + "\"/></fw>\n");
  }

  // Entry names of the object-index directory in the listing's own order.
  std::vector<std::string> Listing() {
    // Kept unsorted, so expectations follow whatever order the file system gives; it may include
    // "." and "..".
    std::vector<std::string> names;
    VQTDirectory* listing = nullptr;
    EXPECT_EQ(VQTOpenDirectory(fwIdx.c_str(), listing), 0);
    VQTDirEntry entry;
    int end = 0;
    while (listing && VQTReadDirectory(listing, entry, end) == 0 && !end) names.push_back(entry.name);
    VQTCloseDirectory(listing);
    return names;
  }

  ztest::Captured Start() {
    return ztest::Capture([this] {
      VQTUnicodeString path(dir.path().c_str());
      return driver.start(path, ws);
    });
  }

  // Members are destroyed in reverse order, so driver and workspace go before the scratch
  // directory is removed.
  ztest::TempDir dir;
  std::string fwIdx;
  ztODBWorkspace ws{"root"};
  ztRFXParseAndCreateNaviData driver;
};

// Even with nothing to read, start returns 0 and prints both progress lines.
TEST_F(Scan, EmptyObjectIndexDirectoryReadsNothing) {
  ztest::Captured c = Start();
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(MaskDates(c.out), kProgress);
  EXPECT_EQ(c.err, "");
  EXPECT_TRUE(FrameworkNames(ws).empty());
  EXPECT_EQ(ws.GetListOfMember()->Size(), 0);
}

TEST_F(Scan, ReadsEveryXmlFileInListingOrderAndSkipsTheOthers) {
  WriteFw("first.xml", " depth=\"5\"");
  WriteFw("second.xml", " depth=\"7\"");
  WriteFw("third.xml", " depth=\"9\"");
  WriteFw("z.xml");  // five bytes: the shortest name read
  // Entries that must not be read: each would fail the parse if it were.
  const std::string malformed = "<fw name=\"WRONG\">";
  // The filter is case-sensitive and looks at the end of the name: a.XML, x.xml.bak, the four-byte
  // .xml and xml are skipped, like notes.txt and the directory sub.
  Write("a.XML", malformed);
  Write("x.xml.bak", malformed);
  Write(".xml", malformed);
  Write("xml", malformed);
  Write("notes.txt", malformed);
  ztest::MakeDirs(fwIdx + "/sub");

  ztest::Captured c = Start();
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.err, "");
  EXPECT_EQ(MaskDates(c.out), kProgress);

  std::vector<std::string> expected;
  std::string lastDepth;
  // Order and depth come from the listing: if it yields third.xml, first.xml, z.xml, second.xml,
  // frameworks appear in that order and depth is 7.
  for (const std::string& name : Listing()) {
    if (name == "first.xml" || name == "second.xml" || name == "third.xml" || name == "z.xml") expected.push_back(name);
    if (name == "first.xml") lastDepth = "5";
    if (name == "second.xml") lastDepth = "7";
    if (name == "third.xml") lastDepth = "9";
  }
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_EQ(FrameworkNames(ws), expected);
  // The file read last among those carrying "depth" decides it.
  EXPECT_EQ(std::to_string(ztODBContext::GetDepth()), lastDepth);
  for (const std::string& name : expected) {
    ztODBFwMember* m = ws.LocateMember(("In_" + name).c_str());
    ASSERT_NE(m, nullptr) << name;
    EXPECT_STREQ(m->GetFramework()->GetName(), name.c_str());
  }
}

TEST_F(Scan, FileNameOfTheLongestLengthIsRead) {
  // 251 letters plus ".xml" make a 255-byte name.
  Write(std::string(251, 'n') + ".xml", "<fw name=\"long\"/>");
  ztest::Captured c = Start();
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.err, "");
  EXPECT_EQ(FrameworkNames(ws), std::vector<std::string>{"long"});
}

TEST_F(Scan, MalformedFileEndsTheScan) {
  WriteFw("a.xml");
  Write("b.xml", "<fw name=\"b.xml\">\n<class name=\"In_b.xml\"/>\n");
  WriteFw("c.xml");

  ztest::Captured c = Start();
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.err, "##Error SAX: SAX Parse File " + fwIdx +
                       "/b.xml  Failed in ztRFXParseAndCreateNaviData :  no element found at line 3, column 1 \n");
  EXPECT_EQ(MaskDates(c.out), kProgress);

  // Files listed before the failing one were read, the failing one up to
  // its error; none listed after it was opened.
  std::vector<std::string> expected;
  // Every entry up to and including b.xml, so a.xml and c.xml count only when listed before it.
  for (const std::string& name : Listing()) {
    if (name == "." || name == "..") continue;
    expected.push_back(name);
    if (name == "b.xml") break;
  }
  EXPECT_EQ(FrameworkNames(ws), expected);
  // The class of the failing file was filed before its error.
  EXPECT_NE(ws.LocateMember("In_b.xml"), nullptr);
}

TEST_F(Scan, FailingFileAloneKeepsWhatWasFiledBeforeTheError) {
  // The <method> element is never closed, so </idx> is a mismatched tag; what came before it stays
  // filed: framework F, class C and method m.
  Write("only.xml", "<idx><fw name=\"F\"/><class name=\"C\"/><method name=\"m\"></idx>");
  ztest::Captured c = Start();
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.err, "##Error SAX: SAX Parse File " + fwIdx +
                       "/only.xml  Failed in ztRFXParseAndCreateNaviData :  mismatched tag at line 1, column 56 \n");
  EXPECT_EQ(MaskDates(c.out), kProgress);
  EXPECT_EQ(FrameworkNames(ws), std::vector<std::string>{"F"});
  ASSERT_EQ(ws.GetListOfMember()->Size(), 2);
  EXPECT_NE(ws.LocateMember("C"), nullptr);
  EXPECT_NE(ws.LocateMember("m"), nullptr);
}

TEST_F(Scan, DirectoryNamedLikeAnObjectIndexFileFails) {
  WriteFw("a.xml");
  // Chosen by its name, then refused when read as a file.
  ztest::MakeDirs(fwIdx + "/b.xml");
  ztest::Captured c = Start();
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.err, "##Error SAX: SAX Parse File " + fwIdx +
                       "/b.xml  Failed in ztRFXParseAndCreateNaviData :  cannot read file: Is a directory \n");
  EXPECT_EQ(MaskDates(c.out), kProgress);
  std::vector<std::string> expected;
  for (const std::string& name : Listing()) {
    if (name == "b.xml") break;
    if (name == "a.xml") expected.push_back(name);
  }
  EXPECT_EQ(FrameworkNames(ws), expected);
}

TEST_F(Scan, UnlistableObjectIndexDirectory) {
  // Without the object-index directory start returns 1, not -1 as for a parse failure, and names
  // the full path it tried.
  std::filesystem::remove_all(fwIdx);
  ztest::Captured c = Start();
  EXPECT_EQ(c.result, 1);
  EXPECT_EQ(c.err, "#Error: The directory _xml doesn't exist :" + fwIdx + "\n");
  EXPECT_EQ(MaskDates(c.out), kProgress);
}

TEST_F(Scan, ObjectIndexPathThatCannotBeFormed) {
  // SetUp already registered the scratch directory; reset so the long path replaces it.
  ztODBContext::ResetForTests();
  std::string path = "/" + std::string(239, 'd');  // 240 bytes: the XML path has 245
  VQTUnicodeString output(path.c_str());
  ASSERT_EQ(ztODBContext::SetOutputPath(output), 0);
  ztest::Captured c = ztest::Capture([&] { return driver.start(output, ws); });
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.err, "Error: Cannot create directory: _xml/fwIdx. Check length value: " + path + "/_xml\n");
  EXPECT_EQ(MaskDates(c.out), kProgress);
}

// One byte shorter than the failing 240-byte case: the path can be formed and its file read.
TEST_F(Scan, LongestObjectIndexPathIsRead) {
  // An output path of 239 bytes gives an object-index path of 254 bytes.
  const std::string path = drivertest::SameDirectoryOfLength(dir.path(), 239);
  ASSERT_EQ(path.size(), 239u);
  WriteFw("a.xml");
  ztODBContext::ResetForTests();
  VQTUnicodeString output(path.c_str());
  ASSERT_EQ(ztODBContext::SetOutputPath(output), 0);
  ztest::Captured c = ztest::Capture([&] { return driver.start(output, ws); });
  EXPECT_EQ(c.result, 0) << c.err;
  EXPECT_EQ(FrameworkNames(ws), std::vector<std::string>{"a.xml"});
}

TEST_F(Scan, CallSAXParserWithAnEmptyPathDoesNothing) {
  WriteFw("a.xml");
  VQTUnicodeString file((fwIdx + "/a.xml").c_str());
  VQTUnicodeString docDirectory(dir.path().c_str());
  VQTUnicodeString empty;
  ztest::Captured c = ztest::Capture(
      [&] { return driver.callSAXParser(empty, docDirectory, ws) * 10 + driver.callSAXParser(file, empty, ws); });
  // 11 means each call returned 1: the first for the empty file path, the second for the empty
  // documentation directory; neither printed nor filed anything.
  EXPECT_EQ(c.result, 11);
  EXPECT_EQ(c.out, "");
  EXPECT_EQ(c.err, "");
  EXPECT_TRUE(FrameworkNames(ws).empty());
}

TEST_F(Scan, CallSAXParserReadsOneFile) {
  WriteFw("a.xml");
  VQTUnicodeString file((fwIdx + "/a.xml").c_str());
  VQTUnicodeString docDirectory(dir.path().c_str());
  // A single call reads one file and prints no progress lines.
  ztest::Captured c = ztest::Capture([&] { return driver.callSAXParser(file, docDirectory, ws); });
  EXPECT_EQ(c.result, 0);
  EXPECT_EQ(c.out + c.err, "");
  EXPECT_EQ(FrameworkNames(ws), std::vector<std::string>{"a.xml"});
}

TEST_F(Scan, CallSAXParserOnAMissingFile) {
  VQTUnicodeString file((fwIdx + "/gone.xml").c_str());
  VQTUnicodeString docDirectory(dir.path().c_str());
  ztest::Captured c = ztest::Capture([&] { return driver.callSAXParser(file, docDirectory, ws); });
  // A missing file fails like a malformed one, with -1 and the SAX message, while nothing reaches
  // standard output.
  EXPECT_EQ(c.result, -1);
  EXPECT_EQ(c.err, "##Error SAX: SAX Parse File " + fwIdx +
                       "/gone.xml  Failed in ztRFXParseAndCreateNaviData :  cannot read file: No such file or "
                       "directory \n");
  EXPECT_EQ(c.out, "");
}

}  // namespace
