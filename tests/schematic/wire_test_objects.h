// Small objects for the wire tests: a pin with one connection point.
#pragma once

#include <memory>

#include "schematic/drawing_object.h"

namespace testing_support {

// An object whose box is its one connection point.
class TestPin : public CDrawingObject {
 public:
  TestPin(CKestrolinDoc* sheet, Point at) : CDrawingObject(sheet) { point1 = point2 = at; }

  bool NextConnectionPoint(ConnectionCursor& cursor) const override {
    if (cursor.count != 0) return false;
    cursor.point = point1;
    cursor.count = 1;
    return true;
  }
  int32_t GetType() const override { return 28; }
};

}  // namespace testing_support
