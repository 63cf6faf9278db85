/*
 * Unpacks a byte into eight dot flags and draws the column from them through DrawLitOrDark.
 */
#include "models/common/dot_row_element.h"

namespace models {

void CDotRowElement::SetDots(uint32_t byte) {
  for (int k = 0; k < kDots; ++k) dot_flags[k] = (byte >> k) & 1;
}

void CDotRowElement::DrawDots(int dots) const {
  const INT group = square ? kSquareDotGroup : kRoundDotGroup;
  // The second test keeps a larger count inside the arrays.
  for (int k = 0; k < dots && k < kDots; ++k) {
    DrawLitOrDark(component, colours, group, dot_flags[k] != 0, x_shift + anchors[k].x,
                  anchors[k].y);
  }
}

}  // namespace models
