#include "library/finder_layout.h"

#include <gtest/gtest.h>

namespace {

TEST(FinderLayout, TheListLeavesRoomForThePreview) {
  struct Case {
    int H, listHeight;
    int listBottom;
  };
  const Case cases[] = {
      {800, 300, 400},  // kept
      {800, 100, 252},  // at least 152 high
      {500, 300, 348},  // 152 left below it
      {300, 100, 148},  // the room below wins over the list's minimum
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.H);
    const FinderLayout layout = LayoutFinder(330, c.H, 6, 100, c.listHeight, 6);
    EXPECT_EQ(layout.list, (DeviceRect{6, 100, 324, c.listBottom}));
    EXPECT_EQ(layout.grip, (DeviceRect{6, c.listBottom, 324, c.listBottom + 6}));
    EXPECT_EQ(layout.preview, (DeviceRect{6, c.listBottom + 6, 324, c.H - 6}));
    EXPECT_EQ(layout.controlsRight, 324);
  }
}

}  // namespace
