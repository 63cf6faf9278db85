// The colour scheme most LED and LCD display models share: the body fill and
// the fill and pen of a lit and of a dark segment or dot, read from the
// component's hexadecimal properties in the order body fill, lit fill, lit
// pen, dark fill, dark pen.
#pragma once

#include "sdk/icomponent.h"

namespace models {

struct DisplayColours {
  FILLDATA body_fill{};
  FILLDATA lit_fill{};
  PENDATA lit_pen{};
  FILLDATA dark_fill{};
  PENDATA dark_pen{};
};

// Reads the five colours from the properties first_id .. first_id + 4
// through one variable that starts at 0, so an absent colour repeats the one
// read before it (the body fill defaults to black).
DisplayColours ReadDisplayColours(ICOMPONENT* component, INT first_id = 100);

// Draws the symbol's graphic group at (x, y) in the lit or the dark pen and
// fill, without a text record.
void DrawLitOrDark(ICOMPONENT* component, const DisplayColours& colours, INT group, bool lit,
                   double x, double y);

// Draws the body, group 1, at its own position moved down by `dy`, in the
// body fill, without a pen.
void DrawBody(ICOMPONENT* component, const DisplayColours& colours, double dy = 0.0);

}  // namespace models
