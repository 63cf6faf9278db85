// Keeps the junction dots of a sheet consistent after an edit. The editing
// code hands it the objects about to change and the same objects after the
// change; Update then looks at every collected point and segment: it adds a
// junction where three or more connections meet at a point and at least one
// of them ends there, removes a junction that lost that reason, and, when
// wire changes are allowed, splits a wire that another connection ends on
// and merges two straight wire pieces that a removed junction separated.
// Everything here does nothing unless the sheet's AutoJunc option is 1.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "schematic/geometry.h"
#include "schematic/point_index.h"

class CContext;
class CDrawingObject;
class CKestrolinDoc;

class CJunctionUtils {
 public:
  explicit CJunctionUtils(CKestrolinDoc* sheet);
  CJunctionUtils(const CJunctionUtils& other);
  CJunctionUtils& operator=(const CJunctionUtils& other);
  virtual ~CJunctionUtils();

  // Collects the object's points: a junction its point, a wire its segment,
  // any other object its connection points.
  void AddObject(const CDrawingObject& object);
  // Processes every collected point and segment, then forgets them; with
  // wire changes allowed, deletes the wires merged away.
  void Update(bool allowWireChanges);
  // Draws once each junction of the sheet that lies on what was collected.
  void DrawMarks(CContext& context);
  // Adds or removes the junction at `p` and, when allowed, merges or splits
  // the wires there.
  void UpdatePoint(Point p, bool allowWireChanges);
  // UpdatePoint for every connection lying on the segment from `a` to `b`.
  void UpdateSegment(Point a, Point b, bool allowWireChanges);

  CKestrolinDoc* sheet;

 private:
  struct Segment {
    Point first;
    Point second;
  };
  // The sheet's objects filed by the cells their boxes cover, while Update
  // runs.
  class BoxGrid;

  bool Enabled() const;
  void Collect(Point first, Point second);
  // The collected segments in ascending order of first point, then second.
  std::vector<Segment> SortedSegments() const;
  // Merges `other` into `first` when both are horizontal or both vertical.
  void MergeWires(CDrawingObject& first, CDrawingObject& other);
  // Splits `wire` at `p`: a new wire from its first point to `p`, and the
  // wire itself then starts at `p`.
  void SplitWire(CDrawingObject& wire, Point p);

  // Collected segments in the order they came; a point is a segment whose
  // two ends coincide. Segments whose ends both coincide count as one.
  std::vector<Segment> segments;
  PointIndex segmentIndex;
  // The objects of the sheet whose boxes, grown by the on-segment
  // tolerance, may meet the box of `a` and `b`, in drawing order: found
  // through the grid while Update runs, else every object.
  const std::vector<CDrawingObject*>& ObjectsNear(Point a, Point b);

  // Wires merged away, deleted at the end of Update.
  std::set<CDrawingObject*> wiresToRemove;
  std::unique_ptr<BoxGrid> grid;
  // Wires this object reshaped, so that a grid built before is stale.
  uint64_t reshaped = 0;
  std::vector<CDrawingObject*> near;
};
