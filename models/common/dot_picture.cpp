/*
 * Draws a grid of dot states as clones of one symbol group, leaving the choice of pen and fill to
 * DrawLitOrDark.
 */
#include "models/common/dot_picture.h"

namespace models {

void DotPicture::Draw(ICOMPONENT* component, const DisplayColours& colours, INT group,
                      POINT2D origin, double pitch_x, double pitch_y, bool dark_dots) const {
  for (int column = 0; column < columns_; ++column) {
    for (int row = 0; row < rows_; ++row) {
      const DotState dot = At(column, row);
      // A new picture holds kNone throughout, so dots never set are skipped here.
      if (dot == DotState::kNone || (dot == DotState::kDark && !dark_dots)) continue;
      DrawLitOrDark(component, colours, group, dot == DotState::kLit,
                    origin.x + pitch_x * column, origin.y + pitch_y * row);
    }
  }
}

}  // namespace models
