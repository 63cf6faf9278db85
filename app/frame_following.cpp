/*
 * Turns two frame rectangles into displacements and leaves the recording and the moving of windows
 * to the caller.
 */
#include "app/frame_following.h"

#include <cstdlib>

namespace {

constexpr int32_t kFarJump = 50000;

}  // namespace

FrameFollowing FollowFrameMove(const DeviceRect& saved, const DeviceRect& now, bool propertyWindowShown,
                               bool finderFloating) {
  FrameFollowing following;
  if (!propertyWindowShown) return following;
  following.record = true;
  following.propertyWindow = DevicePoint{now.right - saved.right, now.top - saved.top};
  const DevicePoint finder{now.left - saved.left, now.top - saved.top};
  // A move by (-30000, -30000) sums to 60000: the finder stays, while the property window still
  // gets its displacement.
  if (finderFloating && std::abs(finder.x) + std::abs(finder.y) < kFarJump) following.finder = finder;
  return following;
}
