/*
 * Files, repaints and places marks that consist of a single point, and asks the derived class
 * through Kind, Margin, SnapsToWires and NewMark for what differs. During placing, SnapTo sets
 * both points and snapHit from the raw pointer position; a click then passes a fresh mark to the
 * sheet while this one stays with the tool.
 */
#include "schematic/draw_point_mark.h"

#include "document/kestrolin_doc.h"
#include "document/stream_values.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "schematic/context.h"

namespace {

// The selected colour of the marks.
constexpr COLORREF kMarkSelectedColour = 0x7F7FFF;

}  // namespace

CDrawPointMark::CDrawPointMark(CKestrolinDoc* sheet) : CDrawingObject(sheet) {}

int CDrawPointMark::LoadBinary(CStream& stream) {
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, x);
  const int got = ReadStreamInt32(stream, y);
  point1 = point2 = {static_cast<double>(x), static_cast<double>(y)};
  awaitingFirstClick = false;
  return got;
}

void CDrawPointMark::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(Kind().element);
  writer.AddAttribute(L"pos", XmlPointText(point1.x, point1.y));
  writer.CloseTag();
}

void CDrawPointMark::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"pos", point1.x, point1.y);
  point2 = point1;
}

bool CDrawPointMark::IntersectsRect(double left, double right, double top, double bottom) const {
  return point1.x >= left && point1.x <= right && point1.y >= top && point1.y <= bottom;
}

std::wstring CDrawPointMark::GetDisplayName() const { return std::wstring(Kind().displayName); }

int32_t CDrawPointMark::GetType() const { return Kind().typeCode; }

int32_t CDrawPointMark::GetPlaceCommand() const { return Kind().placeCommand; }

// The second rectangle covers the hotspot, which is larger than the mark. PlaceMove therefore
// calls this before SnapTo overwrites snapHit, or the old hotspot would remain on screen.
void CDrawPointMark::Invalidate(int32_t flag) {
  if (document == nullptr) return;
  document->InvalidateRect(point1.x, point1.y, point2.x, point2.y, flag, Margin(), false);
  if (snapHit != 0)
    document->InvalidateRect(point1.x - 10, point1.y - 10, point1.x + 10, point1.y + 10, flag, 3,
                             false);
}

// Needs a sheet, which does the snapping. Exactly one of the two flags passed is 1.
void CDrawPointMark::SnapTo(Point raw) {
  int32_t found = 0;
  int32_t junctionNeeded = 0;
  const bool wires = SnapsToWires();
  point1 = point2 = document->SnapToConnection(raw, wires ? 0 : 1, wires ? 1 : 0, found,
                                               junctionNeeded);
  snapHit = found;
}

void CDrawPointMark::PlaceMove(Point, Point raw) {
  Invalidate(1);
  awaitingFirstClick = false;
  SnapTo(raw);
  Invalidate(1);
}

bool CDrawPointMark::PlaceClick(Point, Point raw) {
  document->StartUndoStep();
  Invalidate(1);
  SnapTo(raw);
  CommitCopy();
  Invalidate(1);
  return false;
}

CDrawingObject* CDrawPointMark::CommitCopy() {
  // Cleared on the tool's mark, so the hotspot disappears after a click until the next move snaps
  // again.
  snapHit = 0;
  std::unique_ptr<CDrawPointMark> mark = NewMark();
  mark->CopyBaseState(*this);
  return CommitToSheet(std::move(mark));
}

COLORREF CDrawPointMark::SelectModePen(CContext& context, int32_t mode, COLORREF highlighted,
                                       COLORREF normal) const {
  const COLORREF colour = mode == kDrawSelected      ? kMarkSelectedColour
                          : mode == kDrawHighlighted ? highlighted
                                                     : normal;
  // The colour already reflects the mode, so the pen is selected as for normal drawing, with no
  // alternative colours.
  context.SelectPenEx(0, 1, colour, kDrawNormal, 0, 0);
  context.SetROP2(kRopCopyPen);
  return colour;
}

void CDrawPointMark::DrawSnapHotspot(CContext& context) const {
  if (snapHit != 0) context.DrawHotspot(point2);
}
