/*
 * Formats one search record as JavaScript array text, and finds a record's shown name and
 * container. Each lookup casts the member to the concrete type its search kind implies, so the
 * kind must be the one ztRFXSearchKindOf gives.
 */
#include "search/ztRFXSearchRecord.h"

#include "odb/ztODB.h"
#include "search/ztRFXSearchText.h"

void ztRFXAppendSearchRecord(const ztODBFwMember& m, ztRFXSearchKind kind, uint32_t fw, std::string& out) {
  std::string_view name = ztRFXSearchShownName(m, kind);
  std::string_view container = ztRFXSearchContainerOf(m, kind);
  std::string_view stem = m.HtmlFileNameView();
  out.push_back('[');
  ztRFXAppendJsString(name, out);
  out.push_back(',');
  ztRFXAppendDecimal(out, kind);
  out.push_back(',');
  ztRFXAppendDecimal(out, fw);
  out.push_back(',');
  // The container test comes first: a method "Eval" in "Geo" whose stem is "Geo" writes 0, while a
  // class "Geo" with stem "Geo" and no container writes 1.
  if (!container.empty() && stem == container)
    out.push_back('0');
  else if (stem == name)
    out.push_back('1');
  else
    ztRFXAppendJsString(stem, out);
  if (!container.empty()) {
    out.push_back(',');
    ztRFXAppendJsString(container, out);
  }
  out.push_back(']');
}

std::string_view ztRFXSearchShownName(const ztODBFwMember& m, ztRFXSearchKind kind) {
  if (kind == ztRFXSearchClass || kind == ztRFXSearchInterface || kind == ztRFXSearchCollection) {
    const char* alias = static_cast<const ztODBClass&>(m).GetAlias();
    // An empty alias falls back to the member's own name.
    if (alias[0] != '\0') return std::string_view(alias);
  }
  return m.NameView();
}

namespace {
// The container texts of a record of `kind`; null for kinds without.
const ztODBContainerTexts* ContainerTextsOf(const ztODBFwMember& m, ztRFXSearchKind kind) {
  switch (kind) {
    case ztRFXSearchMethod:
    case ztRFXSearchProperty: return &static_cast<const ztODBMethod&>(m);
    case ztRFXSearchClassData:
    case ztRFXSearchOtherData: return &static_cast<const ztODBData&>(m);
    case ztRFXSearchEnum: return &static_cast<const ztODBEnum&>(m);
    default: return nullptr;
  }
}
}  // namespace

std::string_view ztRFXSearchContainerOf(const ztODBFwMember& m, ztRFXSearchKind kind) {
  const ztODBContainerTexts* texts = ContainerTextsOf(m, kind);
  return texts ? texts->ContainerNameView() : std::string_view();
}

// Gives the address of the stored container name rather than its text; null for kinds without
// container texts.
const void* ztRFXSearchContainerAddress(const ztODBFwMember& m, ztRFXSearchKind kind) {
  const ztODBContainerTexts* texts = ContainerTextsOf(m, kind);
  return texts ? texts->GetContainerName() : nullptr;
}
