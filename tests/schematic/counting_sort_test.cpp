#include "schematic/counting_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

// Keys of several widths (one pass, several passes, groups sorted in one
// pass or in several), with many equal keys: both sorts give what a stable
// comparison sort gives.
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
    std::vector<Item> grouped = items;
    GroupedCountingSort(grouped, bits, key);
    EXPECT_EQ(grouped, expected) << bits << " bits";
  }
}

}  // namespace
