// Paths, file information, directories and file output.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "framework/VQTFileSystem.h"
#include "test_support.h"

namespace {

// VQTMakePath appends a slash and the name to dir as they stand, with no normalising: "doc/" plus
// "_index" gives "doc//_index", and an empty dir gives "/x". It returns 0 on success.
TEST(BaseFileSystem, MakePathJoinsLiterally) {
  struct Case {
    const char* dir;
    const char* name;
    const char* joined;
  };
  const Case cases[] = {{"doc/", "_index", "doc//_index"},
                        {"doc", "_index", "doc/_index"},
                        {"", "x", "/x"},
                        {"/a/b", "c.xml", "/a/b/c.xml"}};
  for (const Case& c : cases) {
    VQTUnicodeString dir(c.dir);
    EXPECT_EQ(VQTMakePath(dir, c.name), 0);
    EXPECT_EQ(std::string(dir.View()), c.joined);
  }
  VQTUnicodeString dir("doc");
  // A null name makes the call fail with a negative result and leaves dir unchanged.
  EXPECT_LT(VQTMakePath(dir, nullptr), 0);
  EXPECT_EQ(std::string(dir.View()), "doc");
}

// Only a directory carries the directory bit: a character device or a
// regular file never does.
TEST(BaseFileSystem, DirectoryBitOnlyForDirectories) {
  ztest::TempDir dir;
  ztest::WriteFile(dir / "f.xml", "<r/>");
  // The link points at the directory and its case expects the directory bit, so VQTGetFileInfo
  // reports on the target of a link rather than on the link itself.
  ASSERT_EQ(symlink(dir.path().c_str(), (dir / "link").c_str()), 0);
  struct Case {
    std::string path;
    bool directory;
  };
  // /dev/null is a character device, so it checks the non-directory side for something other than
  // a regular file.
  const Case cases[] = {{dir.path(), true}, {dir / "link", true}, {dir / "f.xml", false}, {"/dev/null", false}};
  for (const Case& c : cases) {
    VQTFileInfo info;
    ASSERT_EQ(VQTGetFileInfo(c.path.c_str(), &info), 0) << c.path;
    EXPECT_EQ((info.mode & VQT_DIRECTORY_BIT) != 0, c.directory) << c.path;
  }
  VQTFileInfo info;
  // A missing path and a null path both give a negative result.
  EXPECT_LT(VQTGetFileInfo((dir / "missing").c_str(), &info), 0);
  EXPECT_LT(VQTGetFileInfo(nullptr, &info), 0);
}

// The expected path comes from the same call on the plain directory, so any link in the temporary
// directory's own path is resolved on both sides.
TEST(BaseFileSystem, RealPathResolves) {
  ztest::TempDir dir;
  ztest::MakeDirs(dir / "a/b");
  VQTUnicodeString* resolved = nullptr;
  // The call allocates the resolved string and hands it back through the pointer reference; the
  // caller owns it and deletes it below.
  ASSERT_EQ(VQTGetRealPath(VQTUnicodeString((dir / "a/b/../b/.").c_str()), resolved, 0), 0);
  ASSERT_NE(resolved, nullptr);
  VQTUnicodeString* expected = nullptr;
  ASSERT_EQ(VQTGetRealPath(VQTUnicodeString((dir / "a/b").c_str()), expected, 0), 0);
  EXPECT_EQ(*resolved, *expected);
  EXPECT_EQ(std::string(resolved->View()).find(".."), std::string::npos);
  delete resolved;
  delete expected;
  // The pointer still holds the deleted address here, so the null check below shows that a failing
  // call resets the out pointer itself.
  EXPECT_LT(VQTGetRealPath(VQTUnicodeString((dir / "none").c_str()), resolved, 0), 0);
  EXPECT_EQ(resolved, nullptr);
  EXPECT_LT(VQTGetRealPath(VQTUnicodeString(""), resolved, 0), 0);
}

TEST(BaseFileSystem, CreateAndListDirectory) {
  ztest::TempDir dir;
  // Only the last level is created. A path that already exists fails, and so does one whose parent
  // is missing.
  EXPECT_EQ(VQTCreateDirectory((dir / "new").c_str()), 0);
  EXPECT_LT(VQTCreateDirectory((dir / "new").c_str()), 0);      // exists
  EXPECT_LT(VQTCreateDirectory((dir / "no/such").c_str()), 0);  // only the last level
  ztest::WriteFile(dir / "new/a.xml", "");
  ztest::WriteFile(dir / "new/b.xml", "");
  VQTDirectory* listing = nullptr;
  ASSERT_EQ(VQTOpenDirectory((dir / "new").c_str(), listing), 0);
  std::set<std::string> names;
  int end = 0;
  VQTDirEntry entry;
  while (VQTReadDirectory(listing, entry, end) == 0 && !end) names.insert(entry.name);
  EXPECT_EQ(end, 1);
  EXPECT_EQ(entry.name[0], '\0');
  EXPECT_EQ(VQTCloseDirectory(listing), 0);
  // The listing is unsorted and includes "." and "..", so the names are gathered in a set before
  // comparing.
  EXPECT_EQ(names, (std::set<std::string>{".", "..", "a.xml", "b.xml"}));
  EXPECT_LT(VQTOpenDirectory((dir / "missing").c_str(), listing), 0);
  // A failed open leaves the listing pointer null.
  EXPECT_EQ(listing, nullptr);
}

TEST(BaseFileSystem, FileOutputWritesAndReportsFailures) {
  ztest::TempDir dir;
  VQTFileDescriptor file;
  ASSERT_EQ(VQTFOpen((dir / "out.htm").c_str(), "wb", &file), 0);
  size_t written = 0;
  EXPECT_EQ(VQTFWrite(file, "<html>", 6, &written), 0);
  EXPECT_EQ(written, 6u);
  EXPECT_EQ(VQTFPuts("</html>\n", file, &written), 0);
  // VQTFPuts reports the byte count of the text without its terminator: "</html>\n" is 8 bytes.
  EXPECT_EQ(written, 8u);
  EXPECT_EQ(VQTFClose(file), 0);
  EXPECT_EQ(ztest::ReadFile(dir / "out.htm"), "<html></html>\n");

  VQTFileDescriptor nowhere;
  // The missing parent directories make the open fail.
  EXPECT_LT(VQTFOpen((dir / "no/such/out.htm").c_str(), "wb", &nowhere), 0);
}

// A full device takes the bytes into the stream's buffer; the loss shows
// when the buffer is flushed at close.
TEST(BaseFileSystem, CloseFailsOnFullDevice) {
  VQTFileDescriptor full;
  ASSERT_EQ(VQTFOpen("/dev/full", "wb", &full), 0);
  size_t written = 0;
  EXPECT_EQ(VQTFWrite(full, "page", 4, &written), 0);
  EXPECT_LT(VQTFClose(full), 0);
}

}  // namespace
