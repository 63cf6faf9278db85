#include "library/finder_layout.h"

#include <algorithm>

FinderLayout LayoutFinder(int W, int H, int margin, int listTop, int listHeight,
                          int previewLeft) {
  FinderLayout layout;
  const int right = W - margin;
  // The space left for the preview wins over the list's own minimum.
  // A pane still too small for the list leaves it empty rather than upside
  // down.
  const int bottom = std::max(
      listTop,
      std::min(listTop + std::max(listHeight, kFinderMinListHeight), H - kFinderMinPreviewSpace));
  layout.list = {margin, listTop, right, bottom};
  layout.grip = {margin, bottom, right, bottom + kFinderGripHeight};
  layout.preview = {previewLeft, bottom + kFinderGripHeight, right,
                    std::max(H - margin, bottom + kFinderGripHeight)};
  layout.controlsRight = right;
  return layout;
}
