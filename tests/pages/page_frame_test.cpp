// The pieces that frame every page: heads, footer, index page head, thumb bar
// links, section headings, page foot.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "odb/ztODBContext.h"
#include "pages/PageFrame.h"
#include "pages_expected.h"

namespace {

using pagestest::Expected;
using pagestest::StreamText;

// The footer a run holds after ztODBContext::ResetForTests; geneHtmlFooter appends it until
// SetHtmlFooter replaces it.
const char* const kDefaultFooter = "\n</body>\n<hr><p><i>\n</i></p>\n</html>";

// Every test starts from reset run settings, so a style sheet link or footer set by one test does
// not reach the next.
class PageFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { ztODBContext::ResetForTests(); }
};

// One head case: idl picks idlGeneHtmlHeader over geneHtmlHeader, depth is passed as the builders'
// last argument, and expectedFile is read from the pages test data directory.
struct HeadCase {
  const char* label;
  bool idl;
  int depth;
  const char* link;  // style sheet link of the run; null keeps the initial one
  const char* expectedFile;
};

class HtmlHeadTest : public PageFrameTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HtmlHeadTest, AppendsTheHeadOfItsFlavour) {
  const HeadCase& c = GetParam();
  // An empty link is still set, and it gives the no-link page, the same as depth -1 does.
  if (c.link) {
    VQTUnicodeString link(c.link);
    ztODBContext::SetHtmlStyleSheetLink(link);
  }
  VQTUnicodeString page("kept");
  int result = c.idl ? idlGeneHtmlHeader(page, ztODBContext::GetProductID(), "C++ API Master Index", c.depth)
                     : geneHtmlHeader(page, ztODBContext::GetProductID(), "C++ API Master Index", c.depth);
  EXPECT_EQ(result, 0);
  // The builders append: what the string held stays in front.
  EXPECT_EQ(std::string(page.View()), "kept" + Expected(c.expectedFile));
}

// Depths 2 and 0 expect the same C++ head, while depth -1 or an empty style sheet link expect the
// no-link head, in both flavours.
INSTANTIATE_TEST_SUITE_P(Heads, HtmlHeadTest,
                         ::testing::Values(HeadCase{"CppDepth2", false, 2, nullptr, "frame/cpp_head.htm"},
                                           HeadCase{"CppDepth0", false, 0, nullptr, "frame/cpp_head.htm"},
                                           HeadCase{"CppDepthMinus1", false, -1, nullptr, "frame/cpp_head_nolink.htm"},
                                           HeadCase{"CppEmptyLink", false, 0, "", "frame/cpp_head_nolink.htm"},
                                           HeadCase{"IdlDepth2", true, 2, nullptr, "frame/idl_head.htm"},
                                           HeadCase{"IdlDepthMinus1", true, -1, nullptr, "frame/idl_head_nolink.htm"},
                                           HeadCase{"IdlEmptyLink", true, 3, "", "frame/idl_head_nolink.htm"}),
                         [](const ::testing::TestParamInfo<HeadCase>& p) { return std::string(p.param.label); });

// The product ID holds printf conversions, so a writer that used it as a format string would not
// match the expected page.
TEST_F(PageFrameTest, IndexPageHeadsWritePercentSignsUnchanged) {
  VQTUnicodeString productID("100%s%d");
  VQTUnicodeString thumbBar(" ");
  geneIdxFileInitialU(thumbBar, 'A');
  geneIdxFileInitialU(thumbBar, '_');
  // Both index head writers share one signature, so one loop checks the C++ and the IDL page
  // heads.
  struct {
    int (*write)(FILE*, const VQTUnicodeString&, const char*, VQTUnicodeString&);
    const char* expectedFile;
  } cases[] = {{geneIdxFileHeader, "frame/cpp_idx_head.htm"}, {idlGeneIdxFileHeader, "frame/idl_idx_head.htm"}};
  for (const auto& c : cases) {
    FILE* stream = tmpfile();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(c.write(stream, productID, "Class Index", thumbBar), 0);
    // Streaming the file name labels a failure with the flavour that broke.
    EXPECT_EQ(StreamText(stream), Expected(c.expectedFile)) << c.expectedFile;
    fclose(stream);
  }
}

// Both index heads return 0 when given a null stream, whereas the footers below return 1.
TEST_F(PageFrameTest, IndexPageHeadsToNoStreamWriteNothingAndSucceed) {
  VQTUnicodeString thumbBar(" ");
  EXPECT_EQ(geneIdxFileHeader(nullptr, ztODBContext::GetProductID(), "Class Index", thumbBar), 0);
  EXPECT_EQ(idlGeneIdxFileHeader(nullptr, ztODBContext::GetProductID(), "Class Index", thumbBar), 0);
}

// Each call appends one line linking to the anchor Thumb-<initial>, with the initial as the text,
// after the leading space the bar starts with.
TEST_F(PageFrameTest, ThumbBarLinksNameTheInitialTwice) {
  VQTUnicodeString bar(" ");
  for (char initial : {'A', '2', '_'}) geneIdxFileInitialU(bar, initial);
  EXPECT_EQ(std::string(bar.View()),
            " <a href=\"#Thumb-A\">A</a>\n<a href=\"#Thumb-2\">2</a>\n<a href=\"#Thumb-_\">_</a>\n");
}

// The heading first closes the previous definition list, then writes the Thumb-_ anchor that the
// thumb bar links to, then opens a new list.
TEST_F(PageFrameTest, SectionHeadingClosesTheListAndOpensANewOne) {
  FILE* stream = tmpfile();
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(geneIdxFileInitial(stream, '_'), 0);
  EXPECT_EQ(StreamText(stream), "</dl>\n<h2>\n<a name=\"Thumb-_\"><b> _ </b></a>\n</h2>\n<dl>\n");
  fclose(stream);
  EXPECT_EQ(geneIdxFileInitial(static_cast<FILE*>(nullptr), '_'), 0);
}

// The first half uses the string form with the default footer, and the second sets a footer with a
// percent sign that must pass through unchanged. geneIdxFileFooter writes "</dl>\n" to close the
// last list before the footer.
TEST_F(PageFrameTest, FooterAndPageFootCarryTheRunFooter) {
  VQTUnicodeString page("x");
  EXPECT_EQ(geneHtmlFooter(page), 0);
  EXPECT_EQ(std::string(page.View()), std::string("x") + kDefaultFooter);

  VQTUnicodeString footer("<p>50%s off</p></body></html>");
  ztODBContext::SetHtmlFooter(footer);
  FILE* stream = tmpfile();
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(geneHtmlFooter(stream), 0);
  EXPECT_EQ(geneIdxFileFooter(stream), 0);
  EXPECT_EQ(StreamText(stream), "<p>50%s off</p></body></html></dl>\n<p>50%s off</p></body></html>");
  fclose(stream);
}

// A null stream gives 1 from both footer writers.
TEST_F(PageFrameTest, FooterAndPageFootRefuseANullStream) {
  EXPECT_EQ(geneHtmlFooter(static_cast<FILE*>(nullptr)), 1);
  EXPECT_EQ(geneIdxFileFooter(static_cast<FILE*>(nullptr)), 1);
}

// The same header, section and footer calls go once to a FILE* and once through a VQTOutputBuffer
// over a second temporary file. The inner block ends out's lifetime before viaBuffer is read.
TEST_F(PageFrameTest, BufferFormsWriteTheSameBytesAsStreamForms) {
  VQTUnicodeString thumbBar(" ");
  geneIdxFileInitialU(thumbBar, 'B');
  FILE* viaStream = tmpfile();
  FILE* viaBuffer = tmpfile();
  ASSERT_TRUE(viaStream && viaBuffer);
  idlGeneIdxFileHeader(viaStream, ztODBContext::GetProductID(), "Method Index", thumbBar);
  geneIdxFileInitial(viaStream, 'B');
  geneIdxFileFooter(viaStream);
  {
    VQTOutputBuffer out(viaBuffer);
    idlGeneIdxFileHeader(out, ztODBContext::GetProductID(), "Method Index", thumbBar);
    geneIdxFileInitial(out, 'B');
    geneIdxFileFooter(out);
  }
  EXPECT_EQ(StreamText(viaBuffer), StreamText(viaStream));
  fclose(viaStream);
  fclose(viaBuffer);
}

}  // namespace
