// A stable sort of a table by an integer key of a given number of bits:
// counting sorts of at most 11 bits each, so that every pass reads the
// table in order and writes it to a few streams. Grouping a large table
// this way reads memory in order where looking its items up one by one
// would read it at random.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace counting_sort {

// The widest key one pass sorts by.
constexpr int kPassBits = 11;

// Writes the `count` items from `from` to `to` ordered by the `width` bits
// of their keys from bit `shift`, keeping the order of items with equal
// such bits; `next` is working space.
template <typename Item, typename Key>
void Pass(const Item* from, size_t count, Item* to, int shift, int width, Key& key,
          std::vector<size_t>& next) {
  const uint64_t mask = (uint64_t{1} << width) - 1;
  next.assign(size_t{1} << width, 0);
  for (size_t k = 0; k < count; ++k) ++next[(key(from[k]) >> shift) & mask];
  size_t start = 0;
  for (size_t& at : next) start += std::exchange(at, start);
  for (size_t k = 0; k < count; ++k) to[next[(key(from[k]) >> shift) & mask]++] = from[k];
}

// The passes of a key of `bits` bits: how many, and how wide each.
inline std::pair<int, int> Passes(int bits) {
  const int passes = std::max(1, (bits + kPassBits - 1) / kPassBits);
  return {passes, (bits + passes - 1) / passes};
}

}  // namespace counting_sort

// Orders `items` by `key(item)` (below 2 to the power `bits`), keeping the
// order of items with equal keys.
template <typename Item, typename Key>
void CountingSort(std::vector<Item>& items, int bits, Key&& key) {
  const auto [passes, width] = counting_sort::Passes(bits);
  std::vector<Item> sorted(items.size());
  std::vector<size_t> next;
  for (int pass = 0; pass < passes; ++pass) {
    counting_sort::Pass(items.data(), items.size(), sorted.data(), pass * width, width, key, next);
    items.swap(sorted);
  }
}

// The key of a position left out of ForEachGroupInKeyOrder.
constexpr uint32_t kLeftOut = UINT32_MAX;

// Orders the items `make(k)` of the positions k of `keys` whose key is not
// kLeftOut by key (below 2 to the power `bits`), keeping the order of
// positions with equal keys, and hands them to `visit(first, last)` group by
// group, in ascending key order; a group holds the items whose keys share
// their top bits, so items of equal keys are never split. One pass over the
// keys counts the groups and one makes each item straight into its group,
// so that a large table is written once; each group, a small part of it, is
// then ordered by its other bits through a table of its own and visited
// while it is in the caches. `key(item)` answers an item's key.
template <typename Make, typename Key, typename Visit>
void ForEachGroupInKeyOrder(const std::vector<uint32_t>& keys, int bits, Make&& make, Key&& key,
                            Visit&& visit) {
  using Item = decltype(make(size_t{0}));
  const int top = std::min(bits, counting_sort::kPassBits);
  const int low = bits - top;
  // Where each group begins, then where it ends.
  std::vector<size_t> next(size_t{1} << top, 0);
  for (const uint32_t k : keys)
    if (k != kLeftOut) ++next[k >> low];
  std::vector<size_t> ends(next.size());
  size_t count = 0;
  for (size_t group = 0; group < next.size(); ++group) {
    count += std::exchange(next[group], count);
    ends[group] = count;
  }
  // Each item is written once, where the pass puts it.
  const auto grouped = std::make_unique_for_overwrite<Item[]>(count);
  for (size_t k = 0; k < keys.size(); ++k)
    if (keys[k] != kLeftOut) grouped[next[keys[k] >> low]++] = make(k);
  const auto [passes, width] = counting_sort::Passes(low);
  std::unique_ptr<Item[]> scratch;
  size_t scratchSize = 0;
  std::vector<size_t> counts;
  size_t first = 0;
  for (const size_t last : ends) {
    Item* from = grouped.get() + first;
    const size_t size = last - first;
    if (low > 0 && size > 1) {
      if (scratchSize < size) {
        scratchSize = std::max(size, 2 * scratchSize);
        scratch = std::make_unique_for_overwrite<Item[]>(scratchSize);
      }
      Item* to = scratch.get();
      for (int pass = 0; pass < passes; ++pass) {
        counting_sort::Pass(from, size, to, pass * width, width, key, counts);
        std::swap(from, to);
      }
    }
    if (size > 0) visit(static_cast<const Item*>(from), static_cast<const Item*>(from + size));
    first = last;
  }
}
