// How the windows that keep their place beside the main frame follow it
// when it moves: the property window keeps its place relative to the
// frame's top-right corner, a floating component finder relative to its
// top-left corner. Nothing follows while the property window is hidden,
// and the frame's rectangle is then not recorded either, so the first move
// while it is shown carries the windows by the frame's whole displacement
// since the last recorded rectangle.
#pragma once

#include <optional>

#include "schematic/geometry.h"

struct FrameFollowing {
  // The frame's new rectangle becomes the recorded one.
  bool record = false;
  // How far each window moves.
  std::optional<DevicePoint> propertyWindow;
  std::optional<DevicePoint> finder;
};

// The frame moved from the recorded rectangle `saved` to `now` (screen
// pixels). The finder follows only when it is shown and floating, and not
// when it would jump 50000 pixels or more (|dx| + |dy|): the frame is being
// minimised.
FrameFollowing FollowFrameMove(const DeviceRect& saved, const DeviceRect& now, bool propertyWindowShown,
                               bool finderFloating);
