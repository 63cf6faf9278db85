// The view-update hints of the whole system. A sheet and its objects ask the
// views of their design document to repaint through the document's
// update-all-views call with one of these codes.
#pragma once

#include <cstdint>

// Repaint the whole window.
inline constexpr int32_t kHintRepaintAll = 100;
// Invalidate a doc_invalidrect, erasing the background.
inline constexpr int32_t kHintInvalidateErase = 101;
// Invalidate a doc_invalidrect without erasing.
inline constexpr int32_t kHintInvalidate = 102;
// Set the cursor from the current tool.
inline constexpr int32_t kHintSetCursor = 103;
// The sheet's origin point changed (the view takes no action).
inline constexpr int32_t kHintOriginChanged = 105;

// A world rectangle (internal units, corners in any order) and a margin by
// which the view grows it on every side.
struct doc_invalidrect {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  int32_t margin = 0;
};
