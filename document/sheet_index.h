// Where the objects of a sheet draw, filed by square cells of the sheet, so
// that repainting a small area of a large sheet draws only the objects that
// reach into it instead of walking every object.
//
// Kept current through edits: an edit changes an object's drawing only
// where the sheet is told to repaint (the object's old place and its new
// one), so the sheet notes each such area and, before the next query, the
// objects filed in the noted cells are filed again where they draw now, and
// objects added at the end of the list are filed too. It is built again
// from scratch when that cannot be trusted: a drawing object was destroyed
// anywhere (so that it never names an object that is gone), objects were
// inserted before the end, the sheet reordered its objects (it says so
// through Invalidate), the noted areas are large, or a whole paint walked
// every object (which covers what changed without telling the sheet).
// After such a change the first query walks every object, as repaints that
// each follow a rebuild would anyway; a second query with no such change
// between builds the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "schematic/geometry.h"

class CDrawingObject;
class CKestrolinDoc;

class CSheetIndex {
 public:
  // The objects of `sheet` whose drawing may reach into `area`, in drawing
  // order: a superset of those that do, which the caller tests. Null when
  // the index is not current: the caller walks every object.
  const std::vector<CDrawingObject*>* ObjectsIn(CKestrolinDoc& sheet, const WorldRect& area);
  // The drawing inside `area` may have changed.
  void NoteChange(const WorldRect& area);
  // Not current any more: built again from scratch.
  void Invalidate();

 private:
  // The cells an object is filed in, inclusive; none (x1 > x2) when it is
  // offered for every area instead.
  struct CellSpan {
    int32_t x1 = 1, y1 = 0, x2 = 0, y2 = 0;
    bool Filed() const { return x1 <= x2; }
    int64_t Count() const { return Filed() ? int64_t{x2 - x1 + 1} * (y2 - y1 + 1) : 0; }
  };

  static CellSpan SpanOf(const WorldRect& area);
  // Brings a built index up to date with the edits since; false when it has
  // to be built again instead.
  bool Update(CKestrolinDoc& sheet);
  bool FileAdded(CKestrolinDoc& sheet);
  bool FileNotedAgain(CKestrolinDoc& sheet);
  void Build(CKestrolinDoc& sheet);
  // Appends to found_ the objects filed in the cells of `span`.
  void Gather(const CellSpan& span);
  void File(CKestrolinDoc& sheet, uint32_t position);
  void Unfile(uint32_t position);
  // Whether `count` objects are few enough to file one by one.
  bool Few(size_t count) const;

  bool built_ = false;
  // A query came since the last rebuild was asked for, and walked.
  bool askedSinceChange_ = false;
  // The count of destroyed drawing objects when the index was built or
  // last walked, and the number of objects walked.
  uint64_t destroyedCount_ = 0;
  size_t walkedCount_ = 0;
  // The objects in drawing order; the cells name them by position here.
  std::vector<CDrawingObject*> order_;
  std::vector<CellSpan> spans_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
  // Objects over too many cells or with no known area: always offered.
  std::vector<uint32_t> everywhere_;
  // The areas noted since the last query, and their count of cells.
  std::vector<CellSpan> noted_;
  int64_t notedCells_ = 0;
  // The objects filed again for the last noted areas: filed again once
  // more at the next, in case one was changed after a query came between
  // the repaint of its old place and the change.
  std::vector<uint32_t> refiled_;
  std::vector<uint32_t> found_;
  std::vector<CDrawingObject*> result_;
};
