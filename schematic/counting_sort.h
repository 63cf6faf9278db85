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

// Orders `items` as CountingSort does, passing over the whole table once:
// by the top bits of the keys first, then each group of items sharing them
// by the other bits. A group is a small part of a large table, so that its
// passes stay in the caches.
template <typename Item, typename Key>
void GroupedCountingSort(std::vector<Item>& items, int bits, Key&& key) {
  const int top = std::min(bits, counting_sort::kPassBits);
  const int low = bits - top;
  const auto group = [&](const Item& item) { return key(item) >> low; };
  std::vector<Item> sorted(items.size());
  // After the pass, where each group ends.
  std::vector<size_t> ends;
  counting_sort::Pass(items.data(), items.size(), sorted.data(), 0, top, group, ends);
  items.swap(sorted);
  if (low == 0) return;
  // Each group is sorted through a small table of its own, which stays in
  // the caches.
  sorted = {};
  const auto [passes, width] = counting_sort::Passes(low);
  std::vector<Item> scratch;
  std::vector<size_t> next;
  size_t first = 0;
  for (const size_t last : ends) {
    const size_t count = last - first;
    if (scratch.size() < count) scratch.resize(count);
    Item* from = items.data() + first;
    Item* to = scratch.data();
    for (int pass = 0; pass < passes; ++pass) {
      counting_sort::Pass(from, count, to, pass * width, width, key, next);
      std::swap(from, to);
    }
    if (from != items.data() + first) std::copy(from, from + count, items.data() + first);
    first = last;
  }
}
