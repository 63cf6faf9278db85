/*
 * Draws and hit-tests a small diagonal cross around point1, and answers the questions
 * CDrawPointMark leaves to its kinds of mark: the kind, the margin, whether wires are snapped to,
 * and how to make a fresh mark.
 */
#include "schematic/draw_no_connect.h"

#include <cmath>

#include "document/kestrolin_doc.h"
#include "schematic/context.h"
#include "schematic/shifted_origin.h"

namespace {

constexpr COLORREF kNoConnectHighlight = 0x202020;
// Half the length of each stroke of the cross on either axis.
constexpr double kArm = 4;

}  // namespace

CDrawNoConnect::CDrawNoConnect(CKestrolinDoc* sheet) : CDrawPointMark(sheet) {
  awaitingFirstClick = true;
}

std::unique_ptr<CDrawingObject> CDrawNoConnect::Clone() const {
  return std::make_unique<CDrawNoConnect>(*this);
}

double CDrawNoConnect::DistanceTo(Point p) const {
  const double d = std::hypot(p.x - point1.x, p.y - point1.y);
  // A point 3 right and 2 down is about 3.6 away and counts as 0. The tips of the strokes are
  // about 5.7 away and return that distance.
  return d < kArm ? 0 : d;
}

void CDrawNoConnect::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  const ShiftedOrigin atOffset(context, offset);
  SelectModePen(context, mode, kNoConnectHighlight,
                document->options.colours[ColourKey::NOCONNECT_COLOR]);
  const Point p = point1;
  // With the centre at (100, 50) the strokes run from (96, 46) to (104, 54) and from (96, 54) to
  // (104, 46).
  context.MoveTo({p.x - kArm, p.y - kArm});
  context.LineTo({p.x + kArm, p.y + kArm});
  context.MoveTo({p.x - kArm, p.y + kArm});
  context.LineTo({p.x + kArm, p.y - kArm});
  DrawSnapHotspot(context);
}

const ObjectKind& CDrawNoConnect::Kind() const { return object_kinds::kNoConnect; }

int32_t CDrawNoConnect::Margin() const { return 6; }

bool CDrawNoConnect::SnapsToWires() const { return false; }

std::unique_ptr<CDrawPointMark> CDrawNoConnect::NewMark() const {
  return std::make_unique<CDrawNoConnect>(document);
}
