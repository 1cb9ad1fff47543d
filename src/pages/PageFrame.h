#pragma once
// The pieces that frame every page of the index directory: the HTML head
// (C++ and IDL flavour), the footer of the run, and for index pages the
// navigation head, the thumb bar links, the section headings and the page
// foot. They hold no state and only read the run context.
//
// Each piece comes in a string form (appends to a VQTUnicodeString), a stream
// form (writes to a FILE*) and, for the page writers that gather their text
// in a VQTOutputBuffer, a buffer form with the same bytes. Text goes out byte
// for byte: a percent sign in a title, product identifier, style sheet link,
// thumb bar or footer is never read as a conversion.

#include <cstdio>
#include <string_view>

#include "framework/VQTOutputBuffer.h"
#include "framework/VQTUnicodeString.h"

// Appends the C++ flavour HTML head, up to and including "<body>\n". The
// style sheet link line is written only when depth >= 0 and the run's link is
// not empty. Never clears `page`. Returns 0.
int geneHtmlHeader(VQTUnicodeString& page, const VQTUnicodeString& productID, const char* title, const int depth);
// Same for the IDL flavour head (no doctype, no language meta lines).
int idlGeneHtmlHeader(VQTUnicodeString& page, const VQTUnicodeString& productID, const char* title, const int depth);

// Appends the run's footer (it closes body and document). Returns 0.
int geneHtmlFooter(VQTUnicodeString& page);
// Writes the run's footer; 1 without writing when `stream` is null, else 0.
int geneHtmlFooter(FILE* stream);
int geneHtmlFooter(VQTOutputBuffer& out);

// Index page head: HTML head, navigation line, `thumbBar` and a line break.
// Nothing is written when `stream` is null. Returns 0.
int geneIdxFileHeader(FILE* stream, const VQTUnicodeString& productID, const char* title, VQTUnicodeString& thumbBar);
int geneIdxFileHeader(VQTOutputBuffer& out, const VQTUnicodeString& productID, const char* title,
                      VQTUnicodeString& thumbBar);
// IDL index page head: as above with the IDL head and home page, then a rule,
// the title as first-level heading and an opened definition list.
int idlGeneIdxFileHeader(FILE* stream, const VQTUnicodeString& productID, const char* title,
                         VQTUnicodeString& thumbBar);
int idlGeneIdxFileHeader(VQTOutputBuffer& out, const VQTUnicodeString& productID, const char* title,
                         VQTUnicodeString& thumbBar);

// Appends one thumb bar link to the anchor "Thumb-" + initial. Returns 0.
int geneIdxFileInitialU(VQTUnicodeString& thumbBar, char initial);
// Section heading of one initial: closes the open definition list and opens
// a new one. Nothing when `stream` is null. Returns 0.
int geneIdxFileInitial(FILE* stream, char initial);
int geneIdxFileInitial(VQTOutputBuffer& out, char initial);

// The same two pieces for any anchor text (the deprecated index anchors its
// sections at release tags): "<a href="#Thumb-X">X</a>" and a line break, and
// the section heading of X.
void ztRFXAppendThumbLink(VQTOutputBuffer& out, std::string_view anchor);
void ztRFXAppendSectionHeading(VQTOutputBuffer& out, std::string_view anchor);

// Page foot: "</dl>\n" and the footer. 1 when `stream` is null, else 0.
int geneIdxFileFooter(FILE* stream);
int geneIdxFileFooter(VQTOutputBuffer& out);
