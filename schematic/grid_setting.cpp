/*
 * Takes the grid line at or below a coordinate, then the next if nearer.
 */
#include "schematic/grid_setting.h"

#include <cmath>

double SnapToGrid(const GridSetting& grid, double value) {
  if (grid.snap == 0 || grid.spacing == 0.0) return value;
  const double lower = std::floor(value / grid.spacing) * grid.spacing;
  // Spacing 10, value -14: lower is -20 and 10 < 12, giving -10.
  return grid.spacing < 2.0 * (value - lower) ? lower + grid.spacing : lower;
}
