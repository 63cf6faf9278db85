/*
 * Draws the junction dot and measures how far a point lies from it. The overrides at the end give
 * CDrawPointMark the dot's kind, its margin, its wish to snap onto wires and a fresh mark when one
 * is needed.
 */
#include "schematic/draw_junction.h"

#include <cmath>

#include "document/kestrolin_doc.h"
#include "schematic/context.h"
#include "schematic/shifted_origin.h"

namespace {

constexpr COLORREF kJunctionHighlight = 0x808080;
// Half the dot's diameter.
constexpr double kDotRadius = 3;

}  // namespace

CDrawJunction::CDrawJunction(CKestrolinDoc* sheet) : CDrawPointMark(sheet) {
  awaitingFirstClick = true;
}

std::unique_ptr<CDrawingObject> CDrawJunction::Clone() const {
  return std::make_unique<CDrawJunction>(*this);
}

double CDrawJunction::DistanceTo(Point p) const {
  // Two steps widen the target: 0.5 units away gives 0 and 4 units away gives 1, but 4.5 gives 4.5
  // again, so a near miss still ranks behind a direct hit.
  const double d = std::hypot(p.x - point1.x, p.y - point1.y);
  return d < 1 ? 0 : d < 4.5 ? 1 : d;
}

void CDrawJunction::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  const ShiftedOrigin atOffset(context, offset);
  const COLORREF colour = SelectModePen(context, mode, kJunctionHighlight,
                                        document->options.colours[ColourKey::JUNCTION_COLOR]);
  context.SelectBrushCached(colour, 0);
  context.EllipseInclusive({point1.x - kDotRadius, point1.y - kDotRadius, point1.x + kDotRadius,
                            point1.y + kDotRadius});
  DrawSnapHotspot(context);
}

const ObjectKind& CDrawJunction::Kind() const { return object_kinds::kJunction; }

int32_t CDrawJunction::Margin() const { return 4; }

bool CDrawJunction::SnapsToWires() const { return true; }

std::unique_ptr<CDrawPointMark> CDrawJunction::NewMark() const {
  return std::make_unique<CDrawJunction>(document);
}
