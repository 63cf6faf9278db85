// Where the finder pane puts its result list, the grip below it and the
// preview when the pane's size changes: the list keeps its top and its
// height but leaves at least 152 pixels below it, the grip is 6 pixels
// high, the preview takes the rest; the pane's left margin is also its right
// and bottom margin.
#pragma once

#include "schematic/geometry.h"

struct FinderLayout {
  DeviceRect list;
  DeviceRect grip;
  DeviceRect preview;
  // The right edge of the library choice and of the search text.
  int controlsRight = 0;
};

inline constexpr int kFinderMinListHeight = 152;
inline constexpr int kFinderMinPreviewSpace = 152;
inline constexpr int kFinderGripHeight = 6;

// The pane's client size is W x H, the list's left edge `margin`.
FinderLayout LayoutFinder(int W, int H, int margin, int listTop, int listHeight, int previewLeft);
