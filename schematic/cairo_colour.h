#pragma once

#include <cairo.h>

#include "schematic/drawing_records.h"

// Makes a COLORREF the source colour of a cairo context.
inline void SetSourceColour(cairo_t* cr, COLORREF colour) {
  cairo_set_source_rgb(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                       ((colour >> 16) & 0xFF) / 255.0);
}
