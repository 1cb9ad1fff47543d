#pragma once
// Buckets of items, for the sorts that cut their items by a few leading
// bytes and then sort each bucket alone: the cut, in place, and the sorting
// of the buckets on several threads.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <utility>
#include <vector>

#include "framework/VQTParallel.h"

// Reorders [first, first + n) so that the items of bucket b (the small
// number bucketOf gives) lie in [start[b], start[b + 1]), and returns start
// (buckets + 1 entries). The order within a bucket is left as it falls: one
// counting pass, then every item swapped once to where its bucket fills,
// with no second copy of the items.
// REQUIRES: bucketOf(item) < buckets for every item.
template <class T, class BucketOf>
std::vector<size_t> VQTCutIntoBuckets(T* first, size_t n, size_t buckets, BucketOf bucketOf) {
  std::vector<size_t> start(buckets + 1, 0);
  for (size_t i = 0; i < n; ++i) ++start[bucketOf(first[i]) + 1];
  for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];
  std::vector<size_t> next(start.begin(), start.end() - 1);
  for (size_t b = 0; b < buckets; ++b) {
    // Items before next[b] in bucket b are in place; one found there that
    // belongs elsewhere is swapped to where its own bucket fills.
    while (next[b] < start[b + 1]) {
      T item = std::move(first[next[b]]);
      for (size_t to = bucketOf(item); to != b; to = bucketOf(item)) std::swap(item, first[next[to]++]);
      first[next[b]++] = std::move(item);
    }
  }
  return start;
}

// Runs work(worker, b) for every bucket b from `firstBucket` on that holds
// more than one item (bucket b holds start[b + 1] - start[b]), the largest
// first, handed out one at a time to `workers` workers (VQTRunParts): a
// large bucket never starts last while the other workers idle. A worker
// handles one bucket at a time; `worker` (below `workers`) tells whose
// buffers to use.
template <class Start, class Work>
void VQTRunBucketsLargestFirst(const Start& start, size_t firstBucket, size_t workers, Work work) {
  const size_t buckets = start.size() - 1;
  std::vector<size_t> order;
  for (size_t b = firstBucket; b < buckets; ++b)
    if (start[b + 1] - start[b] > 1) order.push_back(b);
  std::stable_sort(order.begin(), order.end(),
                   [&start](size_t a, size_t b) { return start[a + 1] - start[a] > start[b + 1] - start[b]; });
  std::atomic<size_t> taken{0};
  VQTRunParts(std::max<size_t>(1, std::min(workers, order.size())), [&](size_t worker) {
    for (size_t k = taken++; k < order.size(); k = taken++) work(worker, order[k]);
  });
}
