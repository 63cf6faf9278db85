#include "schematic/counting_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

// Keys of several widths (one pass, several passes), with many equal keys:
// the sort gives what a stable comparison sort gives.
TEST(CountingSort, OrdersByKeyKeepingTheOrderOfEqualKeys) {
  for (const int bits : {0, 1, 5, 11, 12, 17, 25, 34}) {
    std::mt19937_64 random(static_cast<uint64_t>(bits) + 1);
    using Item = std::pair<uint64_t, int>;
    std::vector<Item> items;
    const uint64_t range = uint64_t{1} << bits;
    for (int i = 0; i < 5000; ++i) items.push_back({random() % std::min<uint64_t>(range, 700), i});
    for (int i = 0; i < 3000; ++i) items.push_back({random() % range, 5000 + i});
    std::shuffle(items.begin(), items.end(), random);
    std::vector<Item> expected = items;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Item& a, const Item& b) { return a.first < b.first; });
    const auto key = [](const Item& item) { return item.first; };
    std::vector<Item> counted = items;
    CountingSort(counted, bits, key);
    EXPECT_EQ(counted, expected) << bits << " bits";
  }
}

// Keys up to 25 bits (groups ordered in no further pass, in one, in
// several), some positions left out: the groups visited, one after the
// other, give what a stable comparison sort of the kept items gives, and no
// key is split between two groups.
TEST(CountingSort, VisitsGroupsInKeyOrderKeepingTheOrderOfEqualKeys) {
  for (const int bits : {0, 1, 5, 11, 12, 17, 25}) {
    std::mt19937_64 random(static_cast<uint64_t>(bits) + 7);
    const uint32_t range = uint32_t{1} << bits;
    std::vector<uint32_t> keys;
    for (int i = 0; i < 5000; ++i)
      keys.push_back(static_cast<uint32_t>(random() % std::min(range, 700u)));
    for (int i = 0; i < 3000; ++i) keys.push_back(static_cast<uint32_t>(random() % range));
    std::shuffle(keys.begin(), keys.end(), random);
    for (size_t k = 0; k < keys.size(); k += 7) keys[k] = kLeftOut;
    using Item = std::pair<uint32_t, size_t>;
    std::vector<Item> expected;
    for (size_t k = 0; k < keys.size(); ++k)
      if (keys[k] != kLeftOut) expected.push_back({keys[k], k});
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Item& a, const Item& b) { return a.first < b.first; });
    std::vector<Item> visited;
    std::set<uint32_t> keysOfEarlierGroups;
    ForEachGroupInKeyOrder(
        keys, bits, [&](size_t k) { return Item{keys[k], k}; },
        [](const Item& item) { return uint64_t{item.first}; },
        [&](const Item* first, const Item* last) {
          for (const Item* item = first; item != last; ++item)
            EXPECT_FALSE(keysOfEarlierGroups.contains(item->first)) << bits << " bits";
          for (const Item* item = first; item != last; ++item)
            keysOfEarlierGroups.insert(item->first);
          visited.insert(visited.end(), first, last);
        });
    EXPECT_EQ(visited, expected) << bits << " bits";
  }
}

}  // namespace
