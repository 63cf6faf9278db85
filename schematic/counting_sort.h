// A stable sort of a table by an integer key of a given number of bits:
// counting sorts of at most 11 bits each, so that every pass reads the
// table in order and writes it to a few streams. Grouping a large table
// this way reads memory in order where looking its items up one by one
// would read it at random.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Orders `items` by `key(item)` (below 2 to the power `bits`), keeping the
// order of items with equal keys.
template <typename Item, typename Key>
void CountingSort(std::vector<Item>& items, int bits, Key&& key) {
  const int passes = std::max(1, (bits + 10) / 11);
  const int width = (bits + passes - 1) / passes;
  const uint64_t mask = (uint64_t{1} << width) - 1;
  std::vector<Item> sorted(items.size());
  std::vector<size_t> next(size_t{1} << width);
  for (int pass = 0; pass < passes; ++pass) {
    const int shift = pass * width;
    std::fill(next.begin(), next.end(), 0);
    for (const Item& item : items) ++next[(key(item) >> shift) & mask];
    size_t start = 0;
    for (size_t& at : next) start += std::exchange(at, start);
    for (const Item& item : items) sorted[next[(key(item) >> shift) & mask]++] = item;
    items.swap(sorted);
  }
}
