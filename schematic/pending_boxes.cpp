/*
 * Gathers boxes by style for drawing later, as long as no two can share a pixel. Add finds the
 * style's group, has Reserve check and advance the row bounds, then stores the box. Clear ends the
 * batch.
 */
#include "schematic/pending_boxes.h"

#include <algorithm>
#include <climits>

bool PendingBoxes::Add(const CanvasPen& pen, const CanvasBrush& brush, int rop, const Box& box,
                       const DeviceRect& touched) {
  size_t group = 0;
  while (group < used_ && !(groups_[group].rop == rop && groups_[group].brush == brush &&
                            groups_[group].pen == pen)) {
    ++group;
  }
  // Tested before Reserve, so that refusing a fifth style leaves the row bounds unchanged.
  if (group == kMaxGroups) return false;
  if (used_ == 0) {
    rowsAbove_ = INT32_MIN;
    rowBottom_ = touched.bottom;
    rowRight_ = touched.right;
  } else if (!Reserve(touched)) {
    return false;
  }
  if (group == used_) {
    if (groups_.size() == used_) groups_.emplace_back();
    Group& added = groups_[used_++];
    added.pen = pen;
    added.brush = brush;
    added.rop = rop;
  }
  groups_[group].boxes.push_back(box);
  return true;
}

bool PendingBoxes::Reserve(const DeviceRect& touched) {
  if (touched.top >= std::max(rowsAbove_, rowBottom_)) {
    rowsAbove_ = std::max(rowsAbove_, rowBottom_);
    rowBottom_ = touched.bottom;
  } else if (touched.top >= rowsAbove_ && touched.left >= rowRight_) {
    // After a box with right and bottom 10, one at left 10, top 5, bottom 15 joins the row, whose
    // bottom becomes 15.
    rowBottom_ = std::max(rowBottom_, touched.bottom);
  } else {
    return false;
  }
  rowRight_ = touched.right;
  return true;
}

void PendingBoxes::Clear() {
  for (size_t group = 0; group < used_; ++group) groups_[group].boxes.clear();
  used_ = 0;
}
