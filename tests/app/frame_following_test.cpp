/*
 * Checks how far the property window and the finder are to move when the main frame goes from a
 * saved rectangle to a new one. The function takes both rectangles and two flags, for a visible
 * property window and a floating finder, and returns optional offsets and whether to record the
 * new place.
 */
#include "app/frame_following.h"

#include <gtest/gtest.h>

namespace {

const DeviceRect kSaved{100, 50, 899, 649};

DeviceRect Moved(int dx, int dy) {
  return {kSaved.left + dx, kSaved.top + dy, kSaved.right + dx, kSaved.bottom + dy};
}

TEST(FrameFollowing, NothingFollowsOrIsRecordedWhileThePropertyWindowIsHidden) {
  const FrameFollowing following = FollowFrameMove(kSaved, Moved(30, 20), false, true);
  EXPECT_FALSE(following.record);
  EXPECT_FALSE(following.propertyWindow.has_value());
  EXPECT_FALSE(following.finder.has_value());
}

TEST(FrameFollowing, ThePropertyWindowFollowsTheTopRightCornerAndAFloatingFinderTheTopLeft) {
  // The frame moved by (-10, 30) and grew 40 pixels wider to the right.
  const DeviceRect now{kSaved.left - 10, kSaved.top + 30, kSaved.right + 30, kSaved.bottom + 30};
  const FrameFollowing following = FollowFrameMove(kSaved, now, true, true);
  EXPECT_TRUE(following.record);
  ASSERT_TRUE(following.propertyWindow.has_value());
  EXPECT_EQ(following.propertyWindow->x, 30);
  EXPECT_EQ(following.propertyWindow->y, 30);
  ASSERT_TRUE(following.finder.has_value());
  EXPECT_EQ(following.finder->x, -10);
  EXPECT_EQ(following.finder->y, 30);
  // A docked or hidden finder stays.
  EXPECT_FALSE(FollowFrameMove(kSaved, now, true, false).finder.has_value());
}

TEST(FrameFollowing, AFarJumpOfAFrameBeingMinimisedCarriesOnlyThePropertyWindow) {
  const FrameFollowing far = FollowFrameMove(kSaved, Moved(-32000, -32000), true, true);
  EXPECT_TRUE(far.propertyWindow.has_value());
  EXPECT_FALSE(far.finder.has_value());
  EXPECT_TRUE(FollowFrameMove(kSaved, Moved(49999, 0), true, true).finder.has_value());
  // Neither distance alone reaches the 49999 accepted above, but together they make 50000, which
  // is too far for the finder.
  EXPECT_FALSE(FollowFrameMove(kSaved, Moved(25000, 25000), true, true).finder.has_value());
}

}  // namespace
