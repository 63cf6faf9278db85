// Where the objects of a sheet draw, filed by square cells of the sheet, so
// that repainting a small area of a large sheet draws only the objects that
// reach into it instead of walking every object.
//
// Trusted until the sheet says its drawing changed (an invalidated area, an
// added object, a paint of the whole view) or until any drawing object is
// destroyed, which keeps it from ever naming an object that is gone. After
// a change the first paint of an area walks every object, as repaints that
// each follow an edit (a highlight that follows the pointer) must anyway;
// a second paint with no change between builds the index, and the paints
// after it find their objects through it.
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
  // Not current any more.
  void Invalidate() {
    built_ = false;
    askedSinceChange_ = false;
  }

 private:
  void Build(CKestrolinDoc& sheet);

  bool built_ = false;
  // A paint asked since the last change, and walked.
  bool askedSinceChange_ = false;
  // What the index was built from: the number of objects and the count of
  // destroyed drawing objects then.
  size_t objectCount_ = 0;
  uint64_t destroyedCount_ = 0;
  // The objects in drawing order; the cells name them by position here.
  std::vector<CDrawingObject*> order_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
  // Objects over too many cells or with no known area: always offered.
  std::vector<uint32_t> everywhere_;
  std::vector<uint32_t> found_;
  std::vector<CDrawingObject*> result_;
};
