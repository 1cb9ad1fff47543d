#pragma once
// A step cut into parts, each part on a thread of its own, the step over
// when every part is (the member sort, the workspace's teardown, the search
// index writer). What a part makes depends on the part alone, so the result
// is the same whatever the number of threads.

#include <cstddef>
#include <functional>

// Runs work(0) .. work(parts - 1): the first on the calling thread, each of
// the others on a new thread (on the calling thread, after the first, when
// no thread can be started). Returns when every one has ended; an exception
// that left one then goes on from here (of several, the lowest-numbered's).
void VQTRunParts(size_t parts, const std::function<void(size_t)>& work);

// Splits [0, n) into at most `parts` ranges of about equal size, none empty
// unless n is 0: range p is [VQTPartBegin(n, parts, p),
// VQTPartBegin(n, parts, p + 1)).
inline size_t VQTPartBegin(size_t n, size_t parts, size_t p) {
  return parts == 0 ? 0 : n / parts * p + n % parts * p / parts;
}
