// The colour displays draw each pixel as the symbol's dot group with a solid
// pen and a solid fill of the pixel's colour (0x00BBGGRR).
#pragma once

#include "models/common/model_colour.h"
#include "sdk/icomponent.h"

namespace models {

inline void DrawColourPixel(ICOMPONENT* component, INT group, COLORREF colour, double x,
                            double y) {
  const PENDATA pen = PenOf(colour);
  const FILLDATA fill = FillOf(colour);
  component->DrawGroup(group, &pen, &fill, NULL, x, y);
}

}  // namespace models
