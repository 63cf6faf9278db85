// A player of enhanced metafiles onto a Cairo context, for the common
// records: the header and end, the mapping state (map mode, window and
// viewport, world transform, saved states), pens, brushes and fonts
// (created, selected, deleted, stock objects), lines, polylines, polygons,
// Bézier curves, rectangles, rounded rectangles and ellipses, paths, text,
// and stretched device-independent bitmaps.
//
// Not modelled, and reported as skipped: clipping, raster operations other
// than a plain copy, arcs, chords and pies, bitmap transfers other than
// StretchDIBits, palettes, and every other record. Hatched brushes fill
// solid. Text is laid out by Pango, so its metrics are not Windows'.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "schematic/sheet_image.h"

struct EmfPlayReport {
  int recordsPlayed = 0;
  // Types of the records that were not played, in the order met.
  std::vector<uint32_t> skippedTypes;
  // Playing stopped at a record whose size does not fit in the data.
  bool truncated = false;
};

class CEmfPlayer {
 public:
  // True when `data` begins with an enhanced-metafile header.
  static bool IsMetafile(const uint8_t* data, size_t size);
  // The absolute width and height of the header's picture frame; false
  // when `data` does not begin with a header.
  static bool FrameSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height);
  // Plays the metafile so that its picture frame fills `rect` of `cr`'s user
  // space. `cr` is left as it was.
  static EmfPlayReport Play(cairo_t* cr, const uint8_t* data, size_t size, const ImageRect& rect);
};
