/*
 * Builds closed cairo paths for ellipses and rounded rectangles and sets the stroke style of pens.
 * CanvasShape::Append makes both outlines from AppendEllipticArc; filling and stroking are left to
 * the caller.
 */
#include "schematic/canvas_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

void AppendEllipticArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1) {
  // Taking off 1e-9 keeps rounding error from adding a piece: a full turn gives 4, not 5. The
  // minimum of one keeps the division below defined when a0 equals a1.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (kPi / 2) - 1e-9)));
  const double step = (a1 - a0) / pieces;
  // Control-point distance as a fraction of the radius; a quarter turn gives 4/3 * tan(22.5
  // degrees), about 0.552.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  // With no current point this starts the path; otherwise it draws the straight edge from the
  // previous corner.
  cairo_line_to(cr, cx + rx * std::cos(a0), cy + ry * std::sin(a0));
  for (int i = 0; i < pieces; ++i) {
    const double t0 = a0 + i * step;
    const double t1 = t0 + step;
    const double c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
    cairo_curve_to(cr, cx + rx * (c0 - k * s0), cy + ry * (s0 + k * c0), cx + rx * (c1 + k * s1),
                   cy + ry * (s1 - k * c1), cx + rx * c1, cy + ry * s1);
  }
}

void CanvasShape::Append(cairo_t* cr, int32_t left, int32_t top) const {
  const double x0 = left + offset, y0 = top + offset;
  // A width of 10 spans 9, so with offset 0.5 the path runs from the centre of the first pixel to
  // that of the tenth. Widths of 0 and 1 both span nothing.
  const double spanX = std::max(0.0, double(width) - 1);
  const double spanY = std::max(0.0, double(height) - 1);
  cairo_new_path(cr);
  if (kind == Kind::kEllipse) {
    AppendEllipticArc(cr, x0 + spanX / 2, y0 + spanY / 2, spanX / 2, spanY / 2, 0.0, 2 * kPi);
  } else {
    const double x1 = x0 + spanX, y1 = y0 + spanY;
    // The cap at half the span keeps opposite corners from overlapping.
    const double rx = std::min(std::fabs(double(cornerWidth)) / 2, (x1 - x0) / 2);
    const double ry = std::min(std::fabs(double(cornerHeight)) / 2, (y1 - y0) / 2);
    AppendEllipticArc(cr, x1 - rx, y0 + ry, rx, ry, -kPi / 2, 0.0);
    AppendEllipticArc(cr, x1 - rx, y1 - ry, rx, ry, 0.0, kPi / 2);
    AppendEllipticArc(cr, x0 + rx, y1 - ry, rx, ry, kPi / 2, kPi);
    AppendEllipticArc(cr, x0 + rx, y0 + ry, rx, ry, kPi, 3 * kPi / 2);
  }
  cairo_close_path(cr);
}

void SetPenStyle(cairo_t* cr, const CanvasPen& pen) {
  cairo_set_line_width(cr, std::clamp(pen.width, 1, kMaxPenWidth));
  // One pixel wide, square ends look as round ones do and let cairo fill
  // horizontal and vertical lines as plain boxes.
  const bool thin = pen.width <= 1;
  cairo_set_line_cap(cr, pen.cosmetic ? CAIRO_LINE_CAP_BUTT : thin ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, pen.cosmetic || thin ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
  const std::vector<double> dashes(pen.dashes.begin(), pen.dashes.end());
  // Flat-ended dashes start half a pixel early so that each covers whole
  // pixels from the pixel centre where the path starts.
  cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), pen.cosmetic ? 0.5 : 0.0);
}
