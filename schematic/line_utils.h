// One straight segment between (x1, y1) and (x2, y2), internal units, with
// the geometry every kind of line needs: the closest point to a given point,
// whether a segment meets a rectangle, and invalidating the views along the
// segment. Made as a local value around a segment's two points.
#pragma once

#include "schematic/geometry.h"

class CKestrolinDoc;

class CLineUtils {
 public:
  CLineUtils(Point first, Point second);
  virtual ~CLineUtils() = default;

  // The point of the segment closest to `p` goes to `closest`; answers the
  // distance between them.
  double Distance(Point p, Point& closest) const;
  // Whether the segment from `end1` to `end2` meets the rectangle, its
  // bounds included.
  static bool CrossesRect(Point end1, Point end2, double xMin, double xMax, double yMin,
                          double yMax);
  // Asks the sheet's views to invalidate the segment: a slanted segment as a
  // band of boxes of at most about 100 units each rather than its whole
  // bounding box.
  void InvalidateAlong(CKestrolinDoc* sheet, int erase, int margin) const;

  double x1;
  double y1;
  double x2;
  double y2;
};
