#include "schematic/line_utils.h"

#include <algorithm>
#include <cmath>

#include "document/kestrolin_doc.h"

namespace {

// Segments are invalidated in pieces of about this length.
constexpr double kPieceLength = 100;
// At most this many pieces: longer segments get longer pieces, so that huge
// coordinates cannot stall the view.
constexpr int kMaxPieces = 1000;

int Outcode(Point p, double xMin, double xMax, double yMin, double yMax) {
  int code = 0;
  if (p.x < xMin)
    code = 1;
  else if (p.x > xMax)
    code = 2;
  if (p.y > yMax)
    code += 4;
  else if (p.y < yMin)
    code += 8;
  return code;
}

bool Coincide(Point a, Point b) {
  return std::fabs(a.x - b.x) < kEqualTolerance && std::fabs(a.y - b.y) < kEqualTolerance;
}

}  // namespace

CLineUtils::CLineUtils(Point first, Point second)
    : x1(first.x), y1(first.y), x2(second.x), y2(second.y) {}

double CLineUtils::Distance(Point p, Point& closest) const {
  Point c;
  if (y1 != y2 && x1 != x2) {
    // The foot of the perpendicular from p on the line x = x2 + f (y - y2).
    const double f = (x2 - x1) / (y2 - y1);
    c.y = (f * p.x + p.y - (x2 - y2 * f) * f) / (f * f + 1);
    c.x = x2 - y2 * f + f * c.y;
  } else if (y1 != y2) {
    c = {x1, p.y};
  } else {
    c = {p.x, y1};
  }
  const Point smallerX = x1 < x2 ? Point{x1, y1} : Point{x2, y2};
  const Point largerX = x1 < x2 ? Point{x2, y2} : Point{x1, y1};
  if (c.x < smallerX.x)
    c = smallerX;
  else if (c.x > largerX.x)
    c = largerX;
  const Point smallerY = y1 < y2 ? Point{x1, y1} : Point{x2, y2};
  const Point largerY = y1 < y2 ? Point{x2, y2} : Point{x1, y1};
  if (c.y < smallerY.y)
    c = smallerY;
  else if (c.y > largerY.y)
    c = largerY;
  closest = c;
  return std::hypot(p.x - c.x, p.y - c.y);
}

bool CLineUtils::CrossesRect(Point end1, Point end2, double xMin, double xMax, double yMin,
                             double yMax) {
  // Halves the segment until a piece has an end inside, lies wholly on one
  // side, or shrinks to a point.
  for (;;) {
    const int code1 = Outcode(end1, xMin, xMax, yMin, yMax);
    const int code2 = Outcode(end2, xMin, xMax, yMin, yMax);
    if (code1 == 0 || code2 == 0) return true;
    if ((code1 & code2) != 0) return false;
    const Point middle{(end1.x + end2.x) / 2, (end1.y + end2.y) / 2};
    if (!Coincide(middle, end2) && CrossesRect(end1, middle, xMin, xMax, yMin, yMax)) return true;
    if (Coincide(middle, end1)) return false;
    end1 = middle;
  }
}

void CLineUtils::InvalidateAlong(CKestrolinDoc* sheet, int erase, int margin) const {
  if (sheet == nullptr) return;
  if (x1 == x2 || y1 == y2) sheet->InvalidateRect(x1, y1, x2, y2, erase, margin, false);
  const double span = std::max(std::fabs(y1 - y2), std::fabs(x1 - x2)) / kPieceLength;
  // NaN and tiny spans give one piece.
  const int pieces = span >= kMaxPieces ? kMaxPieces : span >= 1 ? static_cast<int>(span) : 1;
  Point from{x1, y1};
  for (int i = 1; i <= pieces; ++i) {
    const double t = static_cast<double>(i) / pieces;
    const Point to = i == pieces ? Point{x2, y2} : Point{x1 + (x2 - x1) * t, y1 + (y2 - y1) * t};
    sheet->InvalidateRect(from.x, from.y, to.x, to.y, erase, margin, false);
    from = to;
  }
}
