// The index-directory check of both commands: an empty _index is accepted, a
// non-empty one refused and left alone, a missing one created only when the
// object-index directory _xml/fwIdx exists.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "driver_test_support.h"
#include "odb/ztODBContext.h"
#include "test_support.h"

namespace {

using drivertest::Fill;
using drivertest::Flavour;

// How each row judges _index after the check: Absent means nothing of that name exists,
// EmptyDirectory a directory with no entries, Unchanged a recursive listing of the scratch
// directory equal to the one taken before the call, so a refusal also proves nothing else was
// touched.
enum class IndexAfter { Absent, EmptyDirectory, Unchanged };

struct IndexCase {
  const char* name;
  // Made before the files and with their parents, so "_xml/fwIdx" alone yields both levels and a
  // file such as "_index/main.htm" finds its directory.
  std::vector<std::string> directories;  // made under the documentation directory
  // Written with the content "x"; "_index" or "_xml/fwIdx" here puts a plain file where a
  // directory is looked for.
  std::vector<std::string> files;
  const char* docDirectory;  // as typed; {T} is the scratch directory, {P240}/{P249} longer spellings of it
  int result;
  const char* error;         // on the flavour's error stream; {T} expanded as typed
  const char* contextError;  // the run context's own line, always on standard error
  IndexAfter after;
};

// Each row runs against both flavours. The rows expect the typed path to be joined to "/_index" as
// it is, so "{T}/" gives "{T}//_index". They also expect a file named _index to be reported as a
// failed creation only when _xml/fwIdx exists; without it the _xml message comes instead.
const IndexCase kCases[] = {
    {"EmptyIndexAccepted", {"_index", "_xml/fwIdx"}, {}, "{T}", 0, "", "", IndexAfter::EmptyDirectory},
    {"EmptyIndexWithoutXmlAccepted", {"_index"}, {}, "{T}", 0, "", "", IndexAfter::EmptyDirectory},
    {"IndexWithFileRefused",
     {"_index", "_xml/fwIdx"},
     {"_index/main.htm"},
     "{T}",
     1,
     "#Error le directory _index:{T}/_index already existe. Please delete it\n",
     "",
     IndexAfter::Unchanged},
    {"IndexWithSubdirectoryRefused",
     {"_index/old", "_xml/fwIdx"},
     {},
     "{T}",
     1,
     "#Error le directory _index:{T}/_index already existe. Please delete it\n",
     "",
     IndexAfter::Unchanged},
    {"IndexWithHiddenFileRefused",
     {"_index"},
     {"_index/.keep"},
     "{T}",
     1,
     "#Error le directory _index:{T}/_index already existe. Please delete it\n",
     "",
     IndexAfter::Unchanged},
    {"TrailingSlashJoinedLiterally",
     {"_index"},
     {"_index/main.htm"},
     "{T}/",
     1,
     "#Error le directory _index:{T}//_index already existe. Please delete it\n",
     "",
     IndexAfter::Unchanged},
    {"AbsentIndexCreatedWhenFwIdxExists", {"_xml/fwIdx"}, {}, "{T}", 0, "", "", IndexAfter::EmptyDirectory},
    {"AbsentIndexCreatedUnderTrailingSlash", {"_xml/fwIdx"}, {}, "{T}/", 0, "", "", IndexAfter::EmptyDirectory},
    {"AbsentIndexWithoutXml", {}, {}, "{T}", 1, "_xml directory must exist\n", "", IndexAfter::Absent},
    {"AbsentIndexWithXmlButNoFwIdx", {"_xml"}, {}, "{T}", 1, "_xml directory must exist\n", "", IndexAfter::Absent},
    {"AbsentIndexFwIdxIsAFile",
     {"_xml"},
     {"_xml/fwIdx"},
     "{T}",
     1,
     "_xml directory must exist\n",
     "",
     IndexAfter::Absent},
    {"IndexIsAFileWhileFwIdxExists",
     {"_xml/fwIdx"},
     {"_index"},
     "{T}",
     1,
     "#Error while creating directory {T}/_index \n",
     "",
     IndexAfter::Unchanged},
    {"IndexIsAFileWithoutFwIdx", {}, {"_index"}, "{T}", 1, "_xml directory must exist\n", "", IndexAfter::Unchanged},
    // The object-index directory path must stay under 255 bytes: from a
    // 240-byte documentation directory on, _index is never created.
    {"LongPathCannotNameFwIdx",
     {"_xml/fwIdx"},
     {},
     "{P240}",
     1,
     "_xml directory must exist\n",
     "Error: Cannot create directory: _xml/fwIdx. Check length value: {P240}/_xml\n",
     IndexAfter::Absent},
    {"LongerPathHasNoXmlPath",
     {"_xml/fwIdx"},
     {},
     "{P249}",
     1,
     "_xml directory must exist\n",
     "Error: Cannot create directory: _xml/fwIdx. Check length value: \n",
     IndexAfter::Absent},
    {"LongPathWithEmptyIndexAccepted", {"_index"}, {}, "{P249}", 0, "", "", IndexAfter::EmptyDirectory},
};

// Every path below the scratch directory with its kind, to tell "unchanged".
std::vector<std::string> Listing(const std::string& root) {
  // Directories get a trailing slash, so a file replaced by a directory of the same name still
  // differs; sorting removes the iterator's unspecified order from the comparison.
  std::vector<std::string> entries;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    entries.push_back(e.path().string() + (e.is_directory() ? "/" : ""));
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Lets gtest print a failing parameter by its row name instead of the bytes of the struct.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }

class IndexDirectoryTest : public ::testing::TestWithParam<std::tuple<IndexCase, Flavour>> {};

TEST_P(IndexDirectoryTest, AcceptsRefusesOrCreates) {
  const IndexCase& c = std::get<0>(GetParam());
  const Flavour& flavour = std::get<1>(GetParam());
  // Reset first, so the output path set below is the only one this case registers.
  ztODBContext::ResetForTests();
  ztest::TempDir dir;
  for (const std::string& d : c.directories) ztest::MakeDirs(dir / d);
  for (const std::string& f : c.files) ztest::WriteFile(dir / f, "x");
  // Applied to the typed directory and to both expected messages, so the table can name paths that
  // exist only at run time.
  auto fill = [&](std::string text) {
    text = Fill(text, "T", dir.path());
    text = Fill(text, "P240", drivertest::SameDirectoryOfLength(dir.path(), 240));
    return Fill(text, "P249", drivertest::SameDirectoryOfLength(dir.path(), 249));
  };
  // The long spellings are built from the scratch path, which therefore must not be longer than
  // 240 bytes.
  ASSERT_LE(dir.path().size(), 240u) << "scratch directory path too long";
  const std::vector<std::string> before = Listing(dir.path());

  // As in a run: the command line stores the path, the check gets a copy.
  VQTUnicodeString docDirectory(fill(c.docDirectory).c_str());
  ASSERT_EQ(ztODBContext::SetOutputPath(docDirectory), 0);
  // The check gets the same string that was registered as output path; Capture returns its result
  // with what reached each stream.
  ztest::Captured got = ztest::Capture([&] { return flavour.check(docDirectory); });

  EXPECT_EQ(got.result, c.result);
  const std::string error = fill(c.error);
  // A flavour reporting on standard output still leaves the context line on standard error.
  // Otherwise both go to standard error, context line first: the P240 row expects "Cannot create
  // directory" before "_xml directory must exist".
  if (flavour.errorsOnStdout) {
    EXPECT_EQ(got.out, error);
    EXPECT_EQ(got.err, fill(c.contextError));
  } else {
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, fill(c.contextError) + error);
  }

  const std::string index = dir / "_index";
  switch (c.after) {
    case IndexAfter::Absent: EXPECT_FALSE(ztest::Exists(index)); break;
    case IndexAfter::EmptyDirectory:
      EXPECT_TRUE(std::filesystem::is_directory(index));
      EXPECT_TRUE(std::filesystem::is_empty(index));
      break;
    // The whole tree is compared, so a refused case fails if the check creates, removes or changes
    // any entry, not only _index.
    case IndexAfter::Unchanged: EXPECT_EQ(Listing(dir.path()), before); break;
  }
}

// Test names read flavour_row, e.g. Idl_EmptyIndexAccepted.
std::string CaseName(const ::testing::TestParamInfo<std::tuple<IndexCase, Flavour>>& info) {
  return std::string(std::get<1>(info.param).name) + "_" + std::get<0>(info.param).name;
}

// Every row paired with kCpp and with kIdl, 32 instances in all.
INSTANTIATE_TEST_SUITE_P(BothFlavours, IndexDirectoryTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(drivertest::kCpp, drivertest::kIdl)),
                         CaseName);

}  // namespace
