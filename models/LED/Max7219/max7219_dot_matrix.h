// The dot matrices behind a MAX7219-class driver: column n of the matrix
// shows the segment byte of digit position n, dot k lit by bit k.
#pragma once

#include <array>

#include "models/LED/Max7219/max7219_controller.h"
#include "models/common/display_colours.h"
#include "models/common/dot_row_element.h"
#include "sdk/icomponent.h"

struct Max7219DotGeometry {
  int columns;
  // Dots drawn per column, from dot 0.
  int dots;
  // Dot k of every column is anchored at the position of the dot group
  // plus (anchor_x, anchor_y + 18 k); column n is shifted by
  // first_shift + 18 n.
  double anchor_x;
  double anchor_y;
  double first_shift;
};

using Max7219Columns = std::array<models::CDotRowElement, CMax7219Controller::kDigits>;

// Initialize's part: the colours, the dot shape of property 105 ("方形":
// square dots) and the places of the columns and dots. Every dot is lit
// until the first record.
void SetUpMax7219Columns(ICOMPONENT* component, const models::DisplayColours& colours,
                         const Max7219DotGeometry& geometry, Max7219Columns& columns);

// Each column's dots from its position's segment byte.
void ShowMax7219Columns(const CMax7219Controller& core, const Max7219DotGeometry& geometry,
                        Max7219Columns& columns);

// The body, then every column from column 0.
void* DrawMax7219Columns(ICOMPONENT* component, const models::DisplayColours& colours,
                         const Max7219DotGeometry& geometry, const Max7219Columns& columns);
