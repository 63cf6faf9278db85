/*
 * Loads, saves, draws, picks and turns a short slanted stroke. Only the first point and the
 * direction byte are stored; RecalcSecondPoint works out the other end, and Draw and Rotate call
 * it. After a read and until one of those runs, picking, repainting and connection points see both
 * ends at the same place.
 */
#include "schematic/draw_bus_slash.h"

#include <cmath>

#include "document/kestrolin_doc.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "schematic/context.h"
#include "schematic/draw_line.h"
#include "schematic/line_utils.h"
#include "schematic/object_kinds.h"
#include "schematic/shifted_origin.h"

namespace {

constexpr COLORREF kSelectedColour = 0x7F7FFF;
constexpr COLORREF kHighlightColour = 0x8080C0;
// The stroke's extent on each axis.
constexpr double kSpan = 20;

}  // namespace

CDrawBusSlash::CDrawBusSlash(CKestrolinDoc* sheet) : CDrawingObject(sheet) {
  awaitingFirstClick = true;
}

std::unique_ptr<CDrawingObject> CDrawBusSlash::Clone() const {
  return std::make_unique<CDrawBusSlash>(*this);
}

void CDrawBusSlash::RecalcSecondPoint() {
  // From (100, 100), direction 0 gives (80, 120) and any other value gives (80, 80).
  point2 = {point1.x - kSpan, direction == 0 ? point1.y + kSpan : point1.y - kSpan};
}

int CDrawBusSlash::LoadBinary(CStream& stream) {
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, x);
  ReadStreamInt32(stream, y);
  point1 = {static_cast<double>(x), static_cast<double>(y)};
  // The result of this last read is what the method returns, so 0 tells the caller that the
  // direction byte was missing; the stroke then takes direction 0.
  const int got = stream.Read(&direction, 1);
  if (got == 0) direction = 0;
  awaitingFirstClick = false;
  point2 = point1;
  return got;
}

void CDrawBusSlash::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(object_kinds::kBusSlash.element);
  writer.AddAttribute(L"pos", XmlPointText(point1.x, point1.y));
  WriteXmlByteAttribute(writer, L"direction", direction);
  writer.CloseTag();
}

void CDrawBusSlash::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"pos", point1.x, point1.y);
  ReadXmlByteAttribute(reader, L"direction", direction);
  point2 = point1;
}

// `count` is the number of points already given, so the third call answers false and leaves the
// cursor as it was.
bool CDrawBusSlash::NextConnectionPoint(ConnectionCursor& cursor) const {
  if (cursor.count == 0) {
    cursor.point = point1;
  } else if (cursor.count == 1) {
    cursor.point = point2;
  } else {
    return false;
  }
  ++cursor.count;
  return true;
}

double CDrawBusSlash::DistanceTo(Point p) const {
  Point closest;
  return CLineUtils(point1, point2).Distance(p, closest);
}

bool CDrawBusSlash::IntersectsRect(double left, double right, double top, double bottom) const {
  return CDrawLine::SegmentIntersectsRect(point1, point2, left, right, top, bottom);
}

std::wstring CDrawBusSlash::GetDisplayName() const {
  return std::wstring(object_kinds::kBusSlash.displayName);
}

int32_t CDrawBusSlash::GetType() const { return object_kinds::kBusSlash.typeCode; }

int32_t CDrawBusSlash::GetPlaceCommand() const { return object_kinds::kBusSlash.placeCommand; }

void CDrawBusSlash::Invalidate(int32_t flag) {
  if (document != nullptr)
    document->InvalidateRect(point1.x, point1.y, point2.x, point2.y, flag, 2, false);
}

void CDrawBusSlash::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  const ShiftedOrigin atOffset(context, offset);
  const COLORREF colour = mode == kDrawSelected ? kSelectedColour
                          : mode == kDrawHighlighted
                              ? kHighlightColour
                              : document->options.colours[ColourKey::PIN_COLOR];
  context.SelectPenEx(0, 1, colour, kDrawNormal, 0, 0);
  context.SetROP2(kRopCopyPen);
  // Needed before the stroke is drawn, as both readers leave the second point on the first.
  RecalcSecondPoint();
  context.MoveTo(point2);
  context.LineTo(point1);
}

CDrawingObject* CDrawBusSlash::CommitCopy() {
  auto copy = std::make_unique<CDrawBusSlash>(document);
  copy->CopyBaseState(*this);
  // The direction is this class's own field and is copied apart from the base state; without this
  // the copy would start with 0.
  copy->direction = direction;
  return CommitToSheet(std::move(copy));
}

void CDrawBusSlash::Rotate(Point centre, int32_t how) {
  // A centre at the origin is a signal to flip in place, not a point to turn about: the first
  // point stays where it is.
  const bool inPlace =
      std::fabs(centre.x) < kEqualTolerance && std::fabs(centre.y) < kEqualTolerance;
  if (!inPlace) {
    CDrawingObject::Rotate(centre, how);
    // Point 1 becomes the right-hand end of the turned stroke.
    const bool down = direction == 0;
    // The turned first point becomes the left-hand end here. If a mirrored stroke of direction 0
    // has it at (80, 100), the anchor moves to (100, 120); with the direction then 1, the second
    // point comes out at (80, 100).
    if ((how == kRotateCounterClockwise && down) || (how == kRotateMirror && down))
      point1 = {point1.x + kSpan, point1.y + kSpan};
    else if ((how == kRotateClockwise && !down) || (how == kRotateMirror && !down))
      point1 = {point1.x + kSpan, point1.y - kSpan};
  }
  // A quarter turn or a mirroring swaps the slope of a 45-degree stroke, so the direction changes
  // in each case.
  direction = direction == 0 ? 1 : 0;
  RecalcSecondPoint();
}
