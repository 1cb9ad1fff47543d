// VQTOutputFile: open, fill, close and what each step reports.

#include <gtest/gtest.h>

#include <string>

#include "framework/VQTOutputFile.h"
#include "test_support.h"

namespace {

TEST(OutputFile, WritesAndClosesOnce) {
  ztest::TempDir dir;
  VQTOutputFile file;
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Close(), 0);  // nothing open
  ASSERT_TRUE(file.Open((dir / "page.htm").c_str()));
  EXPECT_TRUE(file.IsOpen());
  file.Out() << "<html>" << std::string(300000, 'x') << "</html>\n";  // larger than the buffer
  EXPECT_EQ(file.Close(), 0);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(ztest::ReadFile(dir / "page.htm"), "<html>" + std::string(300000, 'x') + "</html>\n");
}

TEST(OutputFile, OpenTruncates) {
  ztest::TempDir dir;
  ztest::WriteFile(dir / "page.htm", "old contents, longer than the new");
  VQTOutputFile file;
  ASSERT_TRUE(file.Open((dir / "page.htm").c_str()));
  file.Out() << "new";
  ASSERT_EQ(file.Close(), 0);
  EXPECT_EQ(ztest::ReadFile(dir / "page.htm"), "new");
}

TEST(OutputFile, FailedOpen) {
  ztest::TempDir dir;
  VQTOutputFile file;
  EXPECT_FALSE(file.Open((dir / "no/such/page.htm").c_str()));
  EXPECT_FALSE(file.Open(dir.path().c_str()));  // a directory
  EXPECT_FALSE(file.Open(nullptr));
  EXPECT_FALSE(file.IsOpen());
  file.Out() << "dropped";
  EXPECT_EQ(file.Close(), 0);
}

// A full disk shows at the close, which still closes the file.
TEST(OutputFile, FullDiskFailsTheClose) {
  const int before = ztest::OpenDescriptors();
  VQTOutputFile file;
  ASSERT_TRUE(file.Open("/dev/full"));
  file.Out() << "page";
  EXPECT_EQ(file.Close(), -1);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(ztest::OpenDescriptors(), before);
}

// The object reused for the next page after a failure: the healthy page is
// reported healthy.
TEST(OutputFile, ReuseAfterFailureReportsTheNewFileOnly) {
  ztest::TempDir dir;
  VQTOutputFile file;
  ASSERT_TRUE(file.Open("/dev/full"));
  file.Out() << std::string(1 << 20, 'x');  // fails while being filled
  EXPECT_EQ(file.Close(), -1);
  ASSERT_TRUE(file.Open((dir / "next.htm").c_str()));
  file.Out() << "next";
  EXPECT_EQ(file.Close(), 0);
  EXPECT_EQ(ztest::ReadFile(dir / "next.htm"), "next");

  // The same when the failed file is left open and replaced by Open().
  ASSERT_TRUE(file.Open("/dev/full"));
  file.Out() << std::string(1 << 20, 'x');
  ASSERT_TRUE(file.Open((dir / "last.htm").c_str()));
  file.Out() << "last";
  EXPECT_EQ(file.Close(), 0);
}

// A writer leaving early: the destructor writes what is pending and closes.
TEST(OutputFile, DestructorClosesSilently) {
  ztest::TempDir dir;
  const int before = ztest::OpenDescriptors();
  {
    VQTOutputFile file;
    ASSERT_TRUE(file.Open((dir / "left.htm").c_str()));
    file.Out() << "half a page";
  }
  EXPECT_EQ(ztest::OpenDescriptors(), before);
  EXPECT_EQ(ztest::ReadFile(dir / "left.htm"), "half a page");
}

}  // namespace
