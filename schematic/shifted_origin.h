// Drawing an object at its draw offset, for kinds whose drawing derives
// many points from its own: while a ShiftedOrigin lives, its context maps
// every world point as if the point were moved by the offset in the
// object's own frame, before the context's orientation and scale.
#pragma once

#include "schematic/geometry.h"

class CContext;

class ShiftedOrigin {
 public:
  ShiftedOrigin(CContext& context, Point offset);
  ~ShiftedOrigin();
  ShiftedOrigin(const ShiftedOrigin&) = delete;
  ShiftedOrigin& operator=(const ShiftedOrigin&) = delete;

 private:
  CContext& context_;
  Point previous_;
};
