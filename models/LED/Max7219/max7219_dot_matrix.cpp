/*
 * Lays out, updates and draws a dot matrix whose columns are the digit positions of one driver.
 * Set-up must come first, as it gives each column the component, colours and places used later;
 * showing then copies segment bytes into the columns, and drawing reads only those.
 */
#include "models/LED/Max7219/max7219_dot_matrix.h"

#include "models/common/model_text.h"

namespace {

constexpr INT kSquareProperty = 105;
constexpr double kDotPitch = 18.0;

}  // namespace

void SetUpMax7219Columns(ICOMPONENT* component, const models::DisplayColours& colours,
                         const Max7219DotGeometry& geometry, Max7219Columns& columns) {
  const int32_t square = models::PropertyIsWord(component, kSquareProperty, "方形") ? 1 : 0;
  const POINT2D dots = component->GetGroupPosition(models::CDotRowElement::kRoundDotGroup);
  for (int n = 0; n < geometry.columns; ++n) {
    models::CDotRowElement& column = columns[n];
    column.component = component;
    column.colours = colours;
    column.square = square;
    // Columns differ only in this shift: with a first shift of 0, column 2 lies 36 to the right.
    column.x_shift = geometry.first_shift + kDotPitch * n;
    for (int k = 0; k < models::CDotRowElement::kDots; ++k) {
      column.anchors[k] = {dots.x + geometry.anchor_x, dots.y + geometry.anchor_y + kDotPitch * k};
    }
  }
}

void ShowMax7219Columns(const CMax7219Controller& core, const Max7219DotGeometry& geometry,
                        Max7219Columns& columns) {
  // The column number is used as the digit position, so a geometry may have at most 8 columns.
  for (int n = 0; n < geometry.columns; ++n) columns[n].SetDots(core.GetSegmentDataByDigit(n));
}

void* DrawMax7219Columns(ICOMPONENT* component, const models::DisplayColours& colours,
                         const Max7219DotGeometry& geometry, const Max7219Columns& columns) {
  component->BeginFrame();
  models::DrawBody(component, colours);
  for (int n = 0; n < geometry.columns; ++n) columns[n].DrawDots(geometry.dots);
  return component->EndFrame();
}
