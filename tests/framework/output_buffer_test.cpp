// VQTOutputBuffer: pieces of every size go out whole and in order, a short
// write is reported, and a buffer moved to a new stream starts clean.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/VQTOutputBuffer.h"
#include "test_support.h"

namespace {

// A file to write into and read back.
class Sink {
 public:
  explicit Sink(const std::string& path) : m_path(path), m_stream(fopen(path.c_str(), "wb")) {}
  ~Sink() { Close(); }
  FILE* stream() const { return m_stream; }
  std::string Text() {
    Close();
    return ztest::ReadFile(m_path);
  }

 private:
  void Close() {
    if (m_stream) fclose(m_stream);
    m_stream = nullptr;
  }
  std::string m_path;
  FILE* m_stream;
};

// Pieces smaller than, equal to and larger than the flush threshold, mixed
// with single characters: the stream receives exactly their concatenation.
TEST(OutputBuffer, PiecesOfEverySizeKeepTheirOrder) {
  struct Case {
    const char* name;
    size_t flushAt;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"fits", 64, {"<a>", "b", "</a>\n"}},
      {"exactly full", 8, {"1234", "5678", "9"}},
      {"oversized piece alone", 4, {"ab", std::string(37, 'x'), "cd"}},
      {"oversized first", 4, {std::string(10, 'y'), "z"}},
      {"threshold zero", 0, {"abc", "", "de"}},
      {"percent signs", 16, {"%s%d%n", "100%"}},
  };
  for (const Case& c : cases) {
    ztest::TempDir dir;
    Sink sink(dir / "out");
    std::string expected;
    {
      VQTOutputBuffer out(sink.stream(), c.flushAt);
      for (const std::string& piece : c.pieces) {
        out << piece << '|';
        expected += piece + "|";
      }
      EXPECT_EQ(out.Flush(), 0) << c.name;
    }
    EXPECT_EQ(sink.Text(), expected) << c.name;
  }
}

// The destructor writes what is still pending.
TEST(OutputBuffer, DestructorFlushes) {
  ztest::TempDir dir;
  Sink sink(dir / "out");
  { VQTOutputBuffer(sink.stream()) << "pending"; }
  EXPECT_EQ(sink.Text(), "pending");
}

// A null text appends nothing; without a stream text is dropped at a flush.
TEST(OutputBuffer, NullTextAndNoStream) {
  VQTOutputBuffer out(nullptr, 8);
  out << static_cast<const char*>(nullptr) << "dropped" << std::string(20, 'x');
  EXPECT_EQ(out.Flush(), 0);
  EXPECT_FALSE(out.Failed());
}

// /dev/full takes the bytes into the stream's buffer and fails when they
// reach the device: the failure shows at that flush and at every later one.
TEST(OutputBuffer, ShortWriteIsReportedAndStays) {
  FILE* full = fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  setvbuf(full, nullptr, _IONBF, 0);
  VQTOutputBuffer out(full, 8);
  out << "abc";
  EXPECT_EQ(out.Flush(), -1);
  EXPECT_TRUE(out.Failed());
  EXPECT_EQ(out.Flush(), -1);    // nothing pending, the failure stays
  out << std::string(100, 'x');  // oversized piece written on its own: fails too
  EXPECT_EQ(out.Flush(), -1);
  out.Attach(nullptr);
  fclose(full);
}

// A buffer reused on a new stream after a failed write reports the new
// stream's writes only.
TEST(OutputBuffer, ReuseAfterFailureStartsClean) {
  FILE* full = fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  setvbuf(full, nullptr, _IONBF, 0);
  VQTOutputBuffer out(full, 8);
  out << "lost";
  ASSERT_EQ(out.Flush(), -1);
  fclose(full);

  ztest::TempDir dir;
  Sink sink(dir / "out");
  out.Attach(sink.stream());
  EXPECT_FALSE(out.Failed());
  out << "kept";
  EXPECT_EQ(out.Flush(), 0);
  out.Attach(nullptr);
  EXPECT_EQ(sink.Text(), "kept");
}

}  // namespace
