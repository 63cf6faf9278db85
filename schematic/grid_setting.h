// A sheet's grid and the snapping of coordinates to it.
#pragma once

#include <cstdint>

struct GridSetting {
  double spacing = 10.0;  // internal units
  int32_t snap = 1;       // non-zero: snapping on
};

// One coordinate snapped to the grid. A value exactly half-way between two
// grid lines goes to the lower one; with snapping off or a spacing of 0 the
// value is returned unchanged.
double SnapToGrid(const GridSetting& grid, double value);
