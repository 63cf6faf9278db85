// A drawing object that reports itself as a placed component (type code 50),
// so that the panes and the pre-set data dialog find it on a sheet; tests
// set its tables and pre-set records as a model and the file reader do.
#pragma once

#include "schematic/drawing_object.h"

namespace testing_support {

class PlacedComponent : public CDrawingObject {
 public:
  explicit PlacedComponent(CKestrolinDoc* sheet = nullptr) : CDrawingObject(sheet) {}
  int32_t GetType() const override { return 50; }
};

}  // namespace testing_support
