#include "odb/ztODBContext.h"

#include <cstdio>
#include <ctime>

#include "framework/VQTMessage.h"

namespace {
const char* const kInitialStyleSheetLink = "../../../pyqdoc.css";
const char* const kInitialProductID = " ";
const char* const kInitialFooter = "\n</body>\n<hr><p><i>\n</i></p>\n</html>";
}  // namespace

VQTUnicodeString ztODBContext::s_OutputPath;
VQTUnicodeString ztODBContext::s_OutputXMLPath;
VQTUnicodeString ztODBContext::sHtmlStyleSheetLink(kInitialStyleSheetLink);
VQTUnicodeString ztODBContext::sproductID(kInitialProductID);
VQTUnicodeString ztODBContext::s_HtmlFooter(kInitialFooter);
int ztODBContext::s_InNQ = 0;
int ztODBContext::s_Depth = 2;
unsigned int ztODBContext::s_Mask = 0;
ztODBWorkspace* ztODBContext::s_Ws = nullptr;
const char* ztODBContext::HtmlExtension = ".htm";
const char* ztODBContext::PathSeparatorString = "/";
const char* const ztODBContext::kInHouseCopyright = "Copyright Orvia. In-house documentation, not for distribution.";

int ztODBContext::SetOutputPath(VQTUnicodeString& path) {
  int n = path.GetLengthInByte();
  // Paths of 1 to 254 bytes are stored; an empty or longer path leaves the earlier value in place.
  if (n >= 1 && n < 255) {
    s_OutputPath = path;
    return 0;
  }
  VQTPrintFormatted(stderr, "Error: Bad Output PathName. Check length value: %s\n", path.ConvertToChar());
  return 1;
}

VQTUnicodeString& ztODBContext::GetOutputPath() { return s_OutputPath; }

VQTUnicodeString& ztODBContext::GetOutputXMLPath() {
  if (!s_OutputXMLPath.IsEmpty()) return s_OutputXMLPath;
  // Six bytes of room are checked for "/_xml", so an output path of at most 248 bytes works. A
  // failed request caches nothing and returns the empty string. A successful result is kept until
  // ResetRun, even if the output path changes afterwards.
  if (s_OutputPath.IsEmpty() || s_OutputPath.GetLengthInByte() + 6 >= 255) return s_OutputXMLPath;
  s_OutputXMLPath = s_OutputPath;
  s_OutputXMLPath.Append(PathSeparatorString);
  s_OutputXMLPath.Append("_xml");
  return s_OutputXMLPath;
}

int ztODBContext::GetOutputXMLFwIdxDir(VQTUnicodeString& out) {
  out = GetOutputXMLPath();
  // Ten bytes of room are added for "/fwIdx", which limits the XML path to 244 bytes.
  if (out.IsEmpty() || out.GetLengthInByte() + 10 >= 255) {
    VQTPrintFormatted(stderr, "Error: Cannot create directory: _xml/fwIdx. Check length value: %s\n",
                      out.ConvertToChar());
    out.Reset();
    return -1;
  }
  out.Append(PathSeparatorString);
  out.Append("fwIdx");
  return 0;
}

int ztODBContext::SetHtmlStyleSheetLink(VQTUnicodeString& link) {
  if (!link.IsEmpty())
    sHtmlStyleSheetLink = link;
  else if (GetInNQ() == 0)
    sHtmlStyleSheetLink.Reset();
  return 0;
}

VQTUnicodeString& ztODBContext::GetHtmlStyleSheetLink() { return sHtmlStyleSheetLink; }

int ztODBContext::SetHtmlFooter(VQTUnicodeString& footer) {
  if (!footer.IsEmpty()) {
    s_HtmlFooter = footer;
    return 0;
  }
  // The flag is read now: a "fw" element sets its footer before its flag.
  s_HtmlFooter = "\n</body>\n<hr><p><i>\n";
  if (GetInNQ() != 0) s_HtmlFooter.Append(kInHouseCopyright);
  s_HtmlFooter.Append("</i></p>\n</html>");
  return 0;
}

VQTUnicodeString& ztODBContext::GetHtmlFooter() { return s_HtmlFooter; }
void ztODBContext::SetInNQ(int flag) { s_InNQ = flag; }
int ztODBContext::GetInNQ() { return s_InNQ; }

void ztODBContext::SetProductID(VQTUnicodeString& id) {
  if (!id.IsEmpty())
    sproductID = id;
  else if (GetInNQ() == 0)
    sproductID.Reset();
}

VQTUnicodeString& ztODBContext::GetProductID() { return sproductID; }

void ztODBContext::GetDate(VQTUnicodeString& out) {
  out.Reset();
  time_t now = time(nullptr);
  struct tm local;
  char buffer[32] = {0};
  // When localtime_r fails, the buffer stays zeroed and `out` is left empty.
  if (localtime_r(&now, &local)) strftime(buffer, sizeof buffer, "%m-%d.%H:%M", &local);
  out.Append(buffer);
}

void ztODBContext::SetDepth(int depth) { s_Depth = depth; }
int ztODBContext::GetDepth() { return s_Depth; }

void ztODBContext::SetMaskFw(unsigned int mask) {
  // The first nonzero mask wins; later calls change nothing until ResetRun.
  if (s_Mask == 0) s_Mask = mask;
}

unsigned int ztODBContext::GetMaskFrameworks() { return s_Mask; }
void ztODBContext::SetWs(ztODBWorkspace* ws) { s_Ws = ws; }
ztODBWorkspace* ztODBContext::GetWs() { return s_Ws; }

int ztODBContext::compareUnicodeString(const VQTUnicodeString* a, const VQTUnicodeString* b) {
  // A null `a` sorts first, even when `b` is null too.
  if (!a) return -1;
  if (!b) return 1;
  return a->SortCompare(*b);
}

void ztODBContext::ResetRun() {
  s_OutputPath.Reset();
  s_OutputXMLPath.Reset();
  sHtmlStyleSheetLink = kInitialStyleSheetLink;
  sproductID = kInitialProductID;
  s_HtmlFooter = kInitialFooter;
  s_InNQ = 0;
  s_Depth = 2;
  s_Mask = 0;
  s_Ws = nullptr;
}

void ztODBContext::ResetForTests() { ResetRun(); }
