// Run settings carried by "fw" elements: each present attribute overwrites
// its setting, absent ones leave it alone, and within one element the footer
// is set before the in-house flag and the product identifier after it.

#include <gtest/gtest.h>

#include <string>

#include "ingest/OXMLToOCppTools.h"
#include "ingest_test_support.h"

namespace {

using ingesttest::Attrs;
using ingesttest::DumpSettings;

// Footers that an empty "footer" attribute turns into: the default one while the in-house flag
// (inNQ) is 0, the in-house one while it is nonzero.
const char* const kDefaultFooter = "\n</body>\n<hr><p><i>\n</i></p>\n</html>";
const char* const kInHouseFooter =
    "\n</body>\n<hr><p><i>\nCopyright Orvia. In-house documentation, not for distribution.</i></p>\n</html>";

class FwSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings live in the static ztODBContext rather than in the workspace, so each test
    // resets them to their defaults.
    ztODBContext::ResetForTests();
    builder.setWs(&ws);
  }
  ztODBWorkspace ws{"root"};
  OXMLToOCppTools builder;
};

TEST_F(FwSettings, EveryAttributeSetsItsSetting) {
  builder.setFw(Attrs{{"name", "F"},
                      {"footer", "<p>end</p>"},
                      {"inNQ", "1"},
                      {"maskFw", "6"},
                      {"depth", "-1"},
                      {"htmlProductID", "Product X"}});
  EXPECT_EQ(DumpSettings(), "footer='<p>end</p>' inNQ=1 mask=6 depth=-1 product='Product X'");
}

TEST_F(FwSettings, FwWithoutSettingsLeavesEverySettingUnchanged) {
  builder.setFw(Attrs{{"name", "F"},
                      {"footer", "<p>end</p>"},
                      {"inNQ", "3"},
                      {"maskFw", "6"},
                      {"depth", "4"},
                      {"htmlProductID", "Product X"}});
  const std::string before = DumpSettings();
  // Attribute names must match exactly, so "Footer", "INNQ" and "mask" are ignored, yet G still
  // becomes the current framework.
  builder.setFw(Attrs{{"name", "G"}, {"Footer", ""}, {"INNQ", "0"}, {"mask", "1"}});
  EXPECT_EQ(DumpSettings(), before);
  EXPECT_STREQ(builder.GetCurrentFramework()->GetName(), "G");
}

TEST_F(FwSettings, EmptyFooterOnTheFirstFwIsBuiltWithTheFlagOfBeforeIt) {
  // inNQ written first in the tag: the builder still sets the footer first.
  builder.setFw(Attrs{{"name", "F"}, {"inNQ", "1"}, {"footer", ""}});
  EXPECT_EQ(ztODBContext::GetHtmlFooter(), kDefaultFooter);
  EXPECT_EQ(ztODBContext::GetInNQ(), 1);

  builder.setFw(Attrs{{"name", "G"}, {"footer", ""}});
  EXPECT_EQ(ztODBContext::GetHtmlFooter(), kInHouseFooter);

  builder.setFw(Attrs{{"name", "H"}, {"footer", ""}, {"inNQ", "0"}});
  EXPECT_EQ(ztODBContext::GetHtmlFooter(), kInHouseFooter);
  builder.setFw(Attrs{{"name", "I"}, {"footer", ""}});
  EXPECT_EQ(ztODBContext::GetHtmlFooter(), kDefaultFooter);
}

TEST_F(FwSettings, EmptyProductIdIsReadAfterTheFlagOfTheSameElement) {
  builder.setFw(Attrs{{"name", "F"}, {"htmlProductID", ""}, {"inNQ", "1"}});
  EXPECT_EQ(ztODBContext::GetProductID(), " ");  // the flag was already on: kept

  // The flag is cleared here so that the second element sees it at 0.
  ztODBContext::ResetForTests();
  builder.setFw(Attrs{{"name", "G"}, {"htmlProductID", ""}});
  EXPECT_EQ(ztODBContext::GetProductID(), "");  // flag off: emptied
}

TEST_F(FwSettings, FlagThatIsNoNumberIsZero) {
  // "yes" is read as 0 and overwrites the earlier 1.
  builder.setFw(Attrs{{"name", "F"}, {"inNQ", "1"}});
  builder.setFw(Attrs{{"name", "G"}, {"inNQ", "yes"}});
  EXPECT_EQ(ztODBContext::GetInNQ(), 0);
}

TEST_F(FwSettings, MaskKeepsTheFirstNonzeroValue) {
  // Neither 0 nor a non-number counts as a mask value, so the mask stays 0 until C's 4, which D's
  // 1 and E's 0 then leave in place.
  builder.setFw(Attrs{{"name", "A"}, {"maskFw", "0"}});
  builder.setFw(Attrs{{"name", "B"}, {"maskFw", "abc"}});
  EXPECT_EQ(ztODBContext::GetMaskFrameworks(), 0u);
  builder.setFw(Attrs{{"name", "C"}, {"maskFw", "4"}});
  builder.setFw(Attrs{{"name", "D"}, {"maskFw", "1"}});
  builder.setFw(Attrs{{"name", "E"}, {"maskFw", "0"}});
  EXPECT_EQ(ztODBContext::GetMaskFrameworks(), 4u);
}

TEST_F(FwSettings, LastFwDecidesDepthFooterAndProduct) {
  builder.setFw(Attrs{{"name", "A"}, {"depth", "5"}, {"footer", "a"}, {"htmlProductID", "pa"}});
  builder.setFw(Attrs{{"name", "B"}, {"depth", "7"}, {"footer", "b"}, {"htmlProductID", "pb"}});
  // inNQ and mask keep their reset values because neither element sets them.
  EXPECT_EQ(DumpSettings(), "footer='b' inNQ=0 mask=0 depth=7 product='pb'");
}

TEST_F(FwSettings, LongFwNameMakesAFrameworkWithoutName) {
  // At 255 characters the framework is still created and made current, only with an empty name,
  // and its depth is still applied.
  builder.setFw(Attrs{{"name", std::string(255, 'f')}, {"depth", "3"}});
  ASSERT_EQ(ws.GetFwList()->Size(), 1);
  EXPECT_STREQ(ws.GetFwList()->Get(1)->GetName(), "");
  EXPECT_EQ(builder.GetCurrentFramework(), ws.GetFwList()->Get(1));
  EXPECT_EQ(ztODBContext::GetDepth(), 3);
}

}  // namespace
