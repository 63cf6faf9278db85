// Rectangles written straight into the pixels of an image, for dot
// matrices: where cairo's result is known, setting the pixels costs a
// fraction of building and filling a path. That is a box outlined by a solid
// pen one pixel wide through pixel centres (square corners: whole pixels of
// the pen's colour) and filled with a solid colour or not at all, or a box
// filled without an outline, drawn as is (raster operation copy) on a 32-bit
// image at a whole-pixel translation whose clip is a list of whole-pixel
// rectangles. A box one pixel wide or high is all outline. The canvas keeps its cairo context's
// clip and matrix between its own calls, so the target found first is
// checked again only by its surface and matrix.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>

#include "schematic/canvas.h"
#include "schematic/geometry.h"
#include "schematic/image_target.h"

class ImageBoxWriter {
 public:
  // Boxes drawn on `cr` with `pen` and `brush` can be written; false when
  // cairo must draw them.
  bool Writes(cairo_t* cr, const CanvasPen& pen, const CanvasBrush& brush);
  // Writes the box `r` (normalised; right and bottom are the ends of the
  // outline, excluded) with what Writes accepted, on the same context.
  void Write(const DeviceRect& r, const CanvasPen& pen, const CanvasBrush& brush);
  // Tells cairo of the pixels written since the last call, before it draws
  // on the image again.
  void Announce();

 private:
  // The target of `cr` when its pixels may be written: found on the first
  // call, else checked by surface and matrix.
  const ImageTarget* TargetOf(cairo_t* cr);
  // Sets the pixels of `area` (image pixels, right and bottom excluded)
  // that lie in the clip to `colour`.
  void Fill(const ImageTarget& target, DeviceRect area, COLORREF colour);

  // Inspected once: the target, or none when it cannot be written.
  bool inspected_ = false;
  std::optional<ImageTarget> target_;
  // What was written since the last announcement.
  bool written_ = false;
  DeviceRect dirty_;
};
