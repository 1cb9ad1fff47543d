/*
 * Assembles the fixed framing text of the index pages. AppendHead writes a flavour's opening, then
 * the title, an optional style sheet link and the body tag. BuildIdxFileHead puts that head in
 * front of the navigation line and the thumb bar, and the IDL flavour adds a heading and an opened
 * list. The section heading and thumb link are templates over any sink with Append, so the string,
 * stream and buffer forms produce the same bytes. Stream forms build the text in a local string
 * first and hand it to fwrite whole, so no byte is ever read as a format conversion.
 */
#include "pages/PageFrame.h"

#include <string_view>

#include "odb/ztODBContext.h"

namespace {

// What the two HTML heads put in front of the product identifier.
const char* const kCppHeadOpening =
    "<!doctype html public \"-//w3c//dtd html 4.0 transitional//en\">\n"
    "<html>\n"
    "<head>\n"
    " <meta http-equiv=\"Content-Language\" content=\"en-us\"> \n"
    " <meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\"> \n"
    " <meta name=\"Generator\" content=\"ztRFX v1.1\">\n"
    " <meta http-equiv=\"Expires\" content=\"Tue, 04 Dec 1993 21:29:02 GMT\">\n"
    " <title>";
// The tabs and spaces in this opening are written exactly as they stand.
const char* const kIdlHeadOpening =
    "<html>\n<head>\n <meta name=\"Generator\" content=\"idlRFX v1.1\">\n"
    "\t\t\t\t  <meta http-equiv=\"Expires\" content=\"Tue, 04 Dec 1993 21:29:02 GMT\">\n"
    " \t\t\t\t   <title>";

// The rest of the head is the same in both flavours.
int AppendHead(VQTUnicodeString& page, const char* opening, const VQTUnicodeString& productID, const char* title,
               int depth) {
  page.Append(opening);
  page.Append(productID);
  // The title joins the product identifier and the title with one space. For example, "P" and
  // "Object Hierarchy" give "<title>P Object Hierarchy</title>".
  page.Append(' ');
  page.Append(title);
  page.Append("</title>\n");
  const VQTUnicodeString& link = ztODBContext::GetHtmlStyleSheetLink();
  // A negative depth leaves out the style sheet line even when the run has a link. So does an
  // empty link.
  if (depth >= 0 && !link.IsEmpty()) {
    page.Append("<link rel=\"Stylesheet\" type=\"text/css\" href=\"");
    page.Append(link);
    page.Append("\">\n");
  }
  page.Append("</head>\n<body>\n");
  return 0;
}

// A null stream or empty text writes nothing. The count fwrite returns is not checked here.
void WriteBytes(FILE* stream, std::string_view bytes) {
  if (stream && !bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), stream);
}

// Builds the whole index page head of either flavour in `head`.
int BuildIdxFileHead(VQTUnicodeString& head, bool idl, const VQTUnicodeString& productID, const char* title,
                     const VQTUnicodeString& thumbBar) {
  // A nonzero result from the head builder is passed on and nothing more is appended.
  int result = idl ? idlGeneHtmlHeader(head, productID, title, ztODBContext::GetDepth())
                   : geneHtmlHeader(head, productID, title, ztODBContext::GetDepth());
  if (result != 0) return result;
  head.Append("<pre>\n");
  // Both flavours link to main.htm and tree.htm; only the target of Indexes depends on the
  // flavour.
  head.Append("<a href=\"main.htm\">All Frameworks</a>  ");
  head.Append("<a href=\"tree.htm\">Object Hierarchy</a>  ");
  head.Append(idl ? "<a href=\"PYQHomeIdx.htm\">Indexes</a>\n" : "<a href=\"HomeIdx.htm\">Indexes</a>\n");
  head.Append("</pre>\n<hr>\n");
  head.Append(thumbBar);
  head.Append('\n');
  // The C++ head ends after the thumb bar and its line break.
  if (idl) {
    head.Append("<hr>\n<h1>");
    head.Append(title);
    head.Append(" </h1>\n<dl>\n");
  }
  return 0;
}

// The section heading with `anchor` in both places.
template <class Sink>
void PutSectionHeading(Sink& out, std::string_view anchor) {
  // A heading closes the current definition list and opens a new one, so each section closes the
  // one before it and the page foot closes the last. For example, anchor "A" gives
  // "</dl>\n<h2>\n<a name="Thumb-A"><b> A </b></a>\n</h2>\n<dl>\n".
  out.Append("</dl>\n<h2>\n<a name=\"Thumb-");
  out.Append(anchor);
  out.Append("\"><b> ");
  out.Append(anchor);
  out.Append(" </b></a>\n</h2>\n<dl>\n");
}

// The thumb bar link to the section of `anchor`.
template <class Sink>
void PutThumbLink(Sink& out, std::string_view anchor) {
  // For example, anchor "B" gives "<a href="#Thumb-B">B</a>" and a line break, which matches the
  // name "Thumb-B" written by the section heading.
  out.Append("<a href=\"#Thumb-");
  out.Append(anchor);
  out.Append("\">");
  out.Append(anchor);
  out.Append("</a>\n");
}

}  // namespace

int geneHtmlHeader(VQTUnicodeString& page, const VQTUnicodeString& productID, const char* title, const int depth) {
  return AppendHead(page, kCppHeadOpening, productID, title, depth);
}

int idlGeneHtmlHeader(VQTUnicodeString& page, const VQTUnicodeString& productID, const char* title, const int depth) {
  return AppendHead(page, kIdlHeadOpening, productID, title, depth);
}

int geneHtmlFooter(VQTUnicodeString& page) {
  page.Append(ztODBContext::GetHtmlFooter());
  return 0;
}

int geneHtmlFooter(FILE* stream) {
  // A null stream gives 1 here, while geneIdxFileInitial gives 0 for a null stream.
  if (!stream) return 1;
  WriteBytes(stream, ztODBContext::GetHtmlFooter().View());
  return 0;
}

int geneHtmlFooter(VQTOutputBuffer& out) {
  out.Append(ztODBContext::GetHtmlFooter().View());
  return 0;
}

// The head is built in full before anything is written, and written only when building returned 0.
// With a null stream nothing is written and 0 is still returned.
int geneIdxFileHeader(FILE* stream, const VQTUnicodeString& productID, const char* title, VQTUnicodeString& thumbBar) {
  VQTUnicodeString head;
  int result = BuildIdxFileHead(head, false, productID, title, thumbBar);
  if (result == 0) WriteBytes(stream, head.View());
  return result;
}

int geneIdxFileHeader(VQTOutputBuffer& out, const VQTUnicodeString& productID, const char* title,
                      VQTUnicodeString& thumbBar) {
  VQTUnicodeString head;
  int result = BuildIdxFileHead(head, false, productID, title, thumbBar);
  if (result == 0) out.Append(head.View());
  return result;
}

int idlGeneIdxFileHeader(FILE* stream, const VQTUnicodeString& productID, const char* title,
                         VQTUnicodeString& thumbBar) {
  VQTUnicodeString head;
  int result = BuildIdxFileHead(head, true, productID, title, thumbBar);
  if (result == 0) WriteBytes(stream, head.View());
  return result;
}

int idlGeneIdxFileHeader(VQTOutputBuffer& out, const VQTUnicodeString& productID, const char* title,
                         VQTUnicodeString& thumbBar) {
  VQTUnicodeString head;
  int result = BuildIdxFileHead(head, true, productID, title, thumbBar);
  if (result == 0) out.Append(head.View());
  return result;
}

int geneIdxFileInitialU(VQTUnicodeString& thumbBar, char initial) {
  // The single char is the anchor text; for example, 'M' links to "#Thumb-M".
  PutThumbLink(thumbBar, std::string_view(&initial, 1));
  return 0;
}

void ztRFXAppendThumbLink(VQTOutputBuffer& out, std::string_view anchor) { PutThumbLink(out, anchor); }

void ztRFXAppendSectionHeading(VQTOutputBuffer& out, std::string_view anchor) { PutSectionHeading(out, anchor); }

int geneIdxFileInitial(FILE* stream, char initial) {
  // A null stream returns 0 without building the text.
  if (!stream) return 0;
  VQTUnicodeString text;
  PutSectionHeading(text, std::string_view(&initial, 1));
  WriteBytes(stream, text.View());
  return 0;
}

int geneIdxFileInitial(VQTOutputBuffer& out, char initial) {
  PutSectionHeading(out, std::string_view(&initial, 1));
  return 0;
}

int geneIdxFileFooter(FILE* stream) {
  if (!stream) return 1;
  // Closes the list left open by the last section heading. The result is that of geneHtmlFooter.
  WriteBytes(stream, "</dl>\n");
  return geneHtmlFooter(stream);
}

int geneIdxFileFooter(VQTOutputBuffer& out) {
  out.Append("</dl>\n");
  return geneHtmlFooter(out);
}
