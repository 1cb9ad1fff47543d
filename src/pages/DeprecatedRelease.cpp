/*
 * Maps deprecation texts to release tags and orders release sections by the number after each
 * tag's first three bytes. releaseTagOrder gives the order that an insertion sort with
 * compareReleaseTags would give, by stable-sorting each run between tags of three bytes or fewer.
 */
#include "pages/DeprecatedRelease.h"

#include <algorithm>

namespace {

// The release number of a tag longer than 3 bytes: the text after the first
// three bytes read with "%d"; 0 when it does not read as a number.
int ReleaseNumber(std::string_view tag) {
  int number = 0;
  VQTUnicodeString rest(tag.substr(3));
  rest.ConvertToNum(number, "%d");
  return number;
}

bool HasReleaseNumber(std::string_view tag) { return tag.size() > 3; }

}  // namespace

std::string_view releaseTagOf(std::string_view deprecatedTag) {
  if (deprecatedTag.empty()) return std::string_view();
  // Example: "V5R10" is kept as it stands, "V" alone or "X1" becomes "unknown".
  if (deprecatedTag.size() >= 2 && (deprecatedTag[0] == 'V' || deprecatedTag[0] == 'v') &&
      (deprecatedTag[1] == '5' || deprecatedTag[1] == '6' || deprecatedTag[1] == '4'))
    return deprecatedTag;
  return "unknown";
}

int compareReleaseTags(const VQTUnicodeString* a, const VQTUnicodeString* b) {
  if (!a || !b || !HasReleaseNumber(a->View()) || !HasReleaseNumber(b->View())) return 0;
  int na = ReleaseNumber(a->View());
  int nb = ReleaseNumber(b->View());
  if (na == nb) return 0;
  return na > nb ? -1 : 1;
}

std::vector<size_t> releaseTagOrder(const std::vector<std::string_view>& tags) {
  std::vector<size_t> order(tags.size());
  std::vector<int> numbers(tags.size(), 0);
  for (size_t i = 0; i < tags.size(); ++i) {
    order[i] = i;
    if (HasReleaseNumber(tags[i])) numbers[i] = ReleaseNumber(tags[i]);
  }
  auto higherFirst = [&numbers](size_t a, size_t b) { return numbers[a] > numbers[b]; };
  size_t runStart = 0;
  // Position i == size closes the last run. A short tag at i closes the run [runStart, i) and
  // stays in place. Example: V5R3, V6, V5R10 give the runs {0} and {2}, so the order stays 0, 1,
  // 2.
  for (size_t i = 0; i <= tags.size(); ++i) {
    if (i == tags.size() || !HasReleaseNumber(tags[i])) {
      std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(runStart),
                       order.begin() + static_cast<std::ptrdiff_t>(i), higherFirst);
      runStart = i + 1;
    }
  }
  return order;
}
