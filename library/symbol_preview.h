// The preview of a library component that the finder pane and the
// extra-graphic dialog show: a white box with a one-pixel frame and, in it,
// one part of the component's symbol centred, filling three quarters of the
// box's tighter dimension and never drawn larger than at zoom 1.
#pragma once

#include <cstdint>
#include <optional>

#include "schematic/geometry.h"

class Canvas;
struct LibraryNameRecord;

// Where a part of size (w, h) goes in a box of W x H pixels: the context's
// zoom, the world point at the box's top left corner and the orientation.
struct PreviewFit {
  double zoom = 1;
  Point origin;
  int32_t orientation = 0;
};

// `w`, `h` are the part's size as CSymbolRecord measures it (zero or
// negative), `rot` the symbol's default rotation (2 and 3 swap the sides).
// A side of the part of length 0 does not limit the zoom; a box without
// area has no fit.
std::optional<PreviewFit> FitPreview(double w, double h, int32_t rot, int32_t W, int32_t H);

// Draws the preview of part `part` of `record`'s symbol into `box`. Without
// a record, or when its symbol cannot be made, only the white box.
void DrawSymbolPreview(Canvas& canvas, const DeviceRect& box, LibraryNameRecord* record,
                       int32_t part);
