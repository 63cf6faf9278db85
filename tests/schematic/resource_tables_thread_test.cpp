// A sheet's style table read while a model's display thread adds to it:
// the view resolves indices holding the sheet's resource-table lock, as it
// does while painting, and a third thread resolves entries it knows were
// added without taking the lock. Run under ThreadSanitizer (label
// "threads"), an entry read before it is whole is reported as a data race.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "document/kestrolin_doc.h"
#include "schematic/list_of_styles.h"

namespace {

constexpr int kColours = 3000;

TEST(ResourceTablesThreads, EntriesAreFoundWhileAnotherThreadAddsThem) {
  CKestrolinDoc sheet(nullptr);
  ListOfStyles& styles = sheet.options.styles;
  // The head {0, 1, 0} and the default entry {1, 1, 0} come first; colour c
  // is then added at index c + 2.
  std::atomic<int> lastAdded{1};
  std::thread display([&] {
    for (int colour = 0; colour < kColours; ++colour) {
      int16_t index = 0;
      {
        const std::lock_guard<std::mutex> lock(sheet.resourceTableLock);
        index = AddLineStyle(styles, PENDATA{0, 1, static_cast<COLORREF>(colour)});
      }
      lastAdded.store(index, std::memory_order_release);
    }
  });
  std::thread reader([&] {
    for (int seen = 1; seen < kColours + 1;) {
      seen = lastAdded.load(std::memory_order_acquire);
      for (int index = 2; index <= seen; index += 7) {
        const ListOfStyles& entry = ResolveEntry(styles, static_cast<int16_t>(index));
        ASSERT_EQ(entry.color, static_cast<COLORREF>(index - 2));
      }
    }
  });
  // The view: an index not added yet resolves to the head.
  do {
    const std::lock_guard<std::mutex> lock(sheet.resourceTableLock);
    for (int16_t index = 0; index < kColours + 4; index += 5) {
      const ListOfStyles& entry = ResolveEntry(styles, index);
      EXPECT_TRUE(entry.index == index || entry.index == 0) << index;
    }
  } while (lastAdded.load(std::memory_order_acquire) < kColours + 1);
  display.join();
  reader.join();
  EXPECT_EQ(ResolveEntry(styles, kColours + 1).color, static_cast<COLORREF>(kColours - 1));
}

}  // namespace
