// Colours of a model's drawing, read from hexadecimal component properties
// (COLORREF 0x00BBGGRR).
#pragma once

#include "sdk/icomponent.h"

namespace models {

// Reads the colour property `id` into `colour` and returns it; an absent
// property leaves `colour` as it was. Reading several ids in order through
// one variable therefore repeats the colour read before an absent one.
COLORREF ReadColour(ICOMPONENT* component, INT id, INT* colour);

// A fill colour becomes a solid fill, a pen colour a solid pen one unit wide.
inline FILLDATA FillOf(COLORREF colour) { return FILLDATA{0, colour}; }
inline PENDATA PenOf(COLORREF colour) { return PENDATA{0, 1, colour}; }

}  // namespace models
