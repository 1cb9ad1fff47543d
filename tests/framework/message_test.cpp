// The message printer: pieces written as they stand (a percent sign is never
// a conversion), the first "%s" of a program format replaced by its argument,
// and a capture that keeps what its thread prints, stream by stream in
// order, until it is printed in one go.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "framework/VQTMessage.h"
#include "test_support.h"

namespace {

TEST(Message, PiecesAndFormatsArePrintedAsTheyStand) {
  ztest::Captured c = ztest::Capture([] {
    VQTPrintMessage("Cannot open ", "/doc/%s%n%d", " \n");
    VQTPrintMessage("plain\n", nullptr, nullptr);
    VQTPrintMessageOn(stderr, "err ", "%%", "\n");
    VQTPrintFormatted(stdout, "#Error while open directory %s \n", "/a%s/b");
    VQTPrintFormatted(stdout, "no argument %d here\n", "unused");
    VQTPrintFormatted(stderr, "%s then %s\n", "first");
    VQTPrintFormatted(stdout, "null argument: %s.\n", nullptr);
    return 0;
  });
  EXPECT_EQ(c.out,
            "Cannot open /doc/%s%n%d \nplain\n#Error while open directory /a%s/b \nno argument %d here\n"
            "null argument: .\n");
  EXPECT_EQ(c.err, "err %%\nfirst then %s\n");
}

TEST(Message, CaptureKeepsLinesInOrderUntilPrinted) {
  ztest::Captured c = ztest::Capture([] {
    VQTMessageCapture capture;
    VQTPrintMessage("one ");
    VQTPrintMessageOn(stderr, "two ");
    VQTPrintMessage("three ");
    VQTPrintMessage("four\n");
    capture.End();
    VQTPrintMessage("after\n");
    capture.Print();
    capture.Print();  // printing does not consume
    return 0;
  });
  EXPECT_EQ(c.out, "after\none three four\none three four\n");
  EXPECT_EQ(c.err, "two two ");
}

TEST(Message, CapturesNestAndBelongToTheirThread) {
  VQTMessageCapture outer;
  VQTPrintMessage("a");
  std::string otherThread;
  {
    VQTMessageCapture inner;
    VQTPrintMessage("b");
    // Another thread prints straight to its stream: captured nowhere here.
    std::thread t([&] {
      ztest::Captured c = ztest::Capture([] {
        VQTPrintMessage("c");
        return 0;
      });
      otherThread = c.out;
    });
    t.join();
    inner.End();
    VQTPrintMessage("d");
    inner.Print();  // into the outer capture, which is active again
  }
  outer.End();
  ztest::Captured c = ztest::Capture([&] {
    outer.Print();
    return 0;
  });
  EXPECT_EQ(otherThread, "c");
  EXPECT_EQ(c.out, "adb");
}

}  // namespace
