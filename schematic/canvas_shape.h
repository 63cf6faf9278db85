// The closed outlines the Cairo canvas fills and strokes for ellipses and
// rounded rectangles, built from a device box's size so that the same shape
// can be laid at any pixel corner.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "schematic/canvas.h"

// Appends the arc of the ellipse (cx, cy, rx, ry) from parameter a0 to a1
// (angles grow clockwise on a y-down device) as cubic Bézier pieces of at
// most a quarter turn; zero radii give a straight path.
void AppendEllipticArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1);

struct CanvasShape {
  enum class Kind : uint8_t { kEllipse, kRoundRect };
  Kind kind = Kind::kEllipse;
  // The device box's size, right and bottom edges excluded.
  int64_t width = 0;
  int64_t height = 0;
  // The corner ellipse's size of a rounded rectangle.
  int32_t cornerWidth = 0;
  int32_t cornerHeight = 0;
  // 0.5 when a pen outlines the shape (its path runs through pixel
  // centres), 0 when a brush only fills it (pixel edges).
  double offset = 0.0;

  // Starts a new path of the outline, the box's corner at (left, top).
  void Append(cairo_t* cr, int32_t left, int32_t top) const;
  friend bool operator==(const CanvasShape&, const CanvasShape&) = default;
};

// Wider pens show nothing more on any device.
inline constexpr int32_t kMaxPenWidth = 1 << 16;

// Sets cairo's line width, caps, joins and dashes for `pen`.
void SetPenStyle(cairo_t* cr, const CanvasPen& pen);
