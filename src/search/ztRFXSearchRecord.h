#pragma once
// One record of the search index as the page reads it:
//   [name, kind, framework, page, container]
// the page 0 when it is the container's name, 1 when it is the record's own
// name, otherwise its text; the container left out when empty. The index
// writer formats a record once and copies that text into every key set.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "search/ztRFXSearchKinds.h"

class ztODBFwMember;

// The name a record is listed under: a class's alias where it has one.
std::string_view ztRFXSearchShownName(const ztODBFwMember& m, ztRFXSearchKind kind);
// The container of a member, method, data member or enum; empty otherwise.
std::string_view ztRFXSearchContainerOf(const ztODBFwMember& m, ztRFXSearchKind kind);
// Where the container name lies (it lies apart from the record), or null.
const void* ztRFXSearchContainerAddress(const ztODBFwMember& m, ztRFXSearchKind kind);

// Appends the record's text to `out`.
void ztRFXAppendSearchRecord(const ztODBFwMember& m, ztRFXSearchKind kind, uint32_t fw, std::string& out);
