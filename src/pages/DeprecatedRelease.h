#pragma once
// Release tags of the deprecated index: which tag a deprecated member is
// filed under, and the order of the release sections.

#include <cstddef>
#include <string_view>
#include <vector>

#include "framework/VQTUnicodeString.h"

// The release tag of a deprecation text: "" for an empty text (not
// deprecated); the text itself when it starts with "V" or "v" followed by
// "4", "5" or "6"; "unknown" for anything else. Tags are compared byte for
// byte, so V5R10 and v5R10 are two releases.
std::string_view releaseTagOf(std::string_view deprecatedTag);

// The release comparison: 0 when either tag is null or 3 bytes or shorter;
// otherwise the numbers after the first three bytes (read as "%d", 0 when
// unreadable) give -1 when a's is greater (a sorts first), 0 when equal, 1
// otherwise. Short tags compare equal to everything, so this is not an order
// std::sort may be given.
int compareReleaseTags(const VQTUnicodeString* a, const VQTUnicodeString* b);

// The order of distinct release tags (given in the order first met) as the
// positions into `tags`: exactly what an insertion sort with
// compareReleaseTags gives (move tag i left while the tag before it compares
// greater), computed in O(n log n). A short tag never moves and nothing
// passes it, so it cuts the list into runs that are each sorted stably by
// release number, highest first.
std::vector<size_t> releaseTagOrder(const std::vector<std::string_view>& tags);
