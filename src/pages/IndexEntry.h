#pragma once
// The pieces an entry of the master, kind and deprecated indexes is made of,
// written once for the three. Below, F is the framework name, H the page file
// stem, N the shown name, A the argument list, T the container type and C the
// container name. An entry is a term line (" <dt>" and a link to the member's
// page) and the abstract; what stands between the link and the abstract
// (a kind word, "method in T" and a link to the container) is the writer's.
//
// Texts from the records go in as they are: names and abstracts are not
// escaped in the pages.

#include <string_view>

#include "framework/VQTOutputBuffer.h"

// What every link of one entry points to.
struct ztRFXEntryLink {
  std::string_view fw;    // F
  std::string_view stem;  // H
  std::string_view name;  // N
};

// Where the term's link goes: the member's page, or the member's anchor on it.
enum class ztRFXLinkTo { Page, Member };

// " <dt><a href="../F/H.htm", then "#N" for a Member link; the attribute is
// left open for the status script or the tag's end.
inline void ztRFXAppendTermLink(VQTOutputBuffer& out, const ztRFXEntryLink& e, ztRFXLinkTo to) {
  out << " <dt><a href=\"../" << e.fw << '/' << e.stem << ".htm";
  if (to == ztRFXLinkTo::Member) out << '#' << e.name;
}

// Ends the open attribute and the tag with a mouse-over that shows N and A
// in the status line: "\" onmouseover=\"self.status='NA';return true;\">".
inline void ztRFXAppendStatusScript(VQTOutputBuffer& out, std::string_view name, std::string_view args) {
  out << "\" onmouseover=\"self.status='" << name << args << "';return true;\">";
}

// Ends the open attribute and the tag: "\">".
inline void ztRFXAppendTagEnd(VQTOutputBuffer& out) { out << "\">"; }

// The bold name that ends the term's link: "<b>" `indent` N "</b></a>".
inline void ztRFXAppendTermName(VQTOutputBuffer& out, std::string_view name, std::string_view indent = {}) {
  out << "<b>" << indent << name << "</b></a>";
}

// The member's place: `role` T " " and a link to the container's page,
// "<a href="../F/H.htm">C</a>" and a line break.
inline void ztRFXAppendContainer(VQTOutputBuffer& out, const ztRFXEntryLink& e, std::string_view role,
                                 std::string_view type, std::string_view container) {
  out << role << type << " <a href=\"../" << e.fw << '/' << e.stem << ".htm\">" << container << "</a>\n";
}

// A whole term of a member known by its kind word:
// " <dt><a href="../F/H.htm"><b>N</b></a>" a line break and `word`.
inline void ztRFXAppendKindWordTerm(VQTOutputBuffer& out, const ztRFXEntryLink& e, std::string_view word) {
  ztRFXAppendTermLink(out, e, ztRFXLinkTo::Page);
  ztRFXAppendTagEnd(out);
  ztRFXAppendTermName(out, e.name);
  out << '\n' << word;
}

// The abstract after the term: " <dd>" a line break, the abstract and a line
// break (master and deprecated indexes).
inline void ztRFXAppendAbstractBlock(VQTOutputBuffer& out, std::string_view abstract) {
  out << " <dd>\n" << abstract << '\n';
}
