/*
 * Handles the mark that sets a sheet's origin and keeps options.sheetOrigin in step with it. A
 * position of NaN means that there is no origin, and most methods test for that first. A click
 * moves the mark already on the sheet or, if there is none, commits a copy of the tool. When a
 * mark is added, removed or replaced, OnDocumentChange works out the sheet's origin again and
 * tells the views. Reading sets only the points of the mark, not the sheet's origin.
 */
#include "schematic/draw_origin.h"

#include <cmath>
#include <limits>

#include "document/doc_invalidrect.h"
#include "document/kestrolin_doc.h"
#include "document/sheet_owner.h"
#include "document/stream_values.h"
#include "document/undo_step.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "schematic/context.h"
#include "schematic/object_kinds.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr Point kMissing{kNaN, kNaN};

// NaN is unequal even to itself, so comparing with kMissing would never match; isnan is the test
// that works.
bool IsValid(Point p) { return !std::isnan(p.x) && !std::isnan(p.y); }

bool IsValidOrigin(const CDrawingObject& object) {
  return object.IsOrigin() && IsValid(object.point1);
}

// Colours of the mark.
constexpr COLORREF kGuideColour = 0x808080;
constexpr COLORREF kCircleColour = 0x7F7FFF;
constexpr COLORREF kHighlightColour = 0x8080C0;
constexpr COLORREF kNormalColour = 0xD0D0D0;

}  // namespace

CDrawOrigin::CDrawOrigin(CKestrolinDoc* sheet) : CDrawingObject(sheet) {
  point1 = kMissing;
  point2 = kMissing;
  awaitingFirstClick = true;
}

std::unique_ptr<CDrawingObject> CDrawOrigin::Clone() const {
  return std::make_unique<CDrawOrigin>(*this);
}

int CDrawOrigin::LoadBinary(CStream& stream) {
  const int got = ReadStreamPoint(stream, point1);
  point2 = point1;
  return got;
}

void CDrawOrigin::WriteXml(CXMLWriter& writer) const {
  // A mark without a position leaves no element in the file.
  if (!HasPoint()) return;
  writer.OpenTag(object_kinds::kOrigin.element);
  writer.AddAttribute(L"pos", XmlPointText(point1.x, point1.y));
  writer.CloseTag();
}

void CDrawOrigin::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"pos", point1.x, point1.y);
  point2 = point1;
}

double CDrawOrigin::DistanceTo(Point p) const {
  // hypot would give NaN here, so a large distance stands for "nowhere near" and keeps HitCode
  // from reporting a hit.
  if (!HasPoint()) return 100000;
  const double d = std::hypot(p.x - point1.x, p.y - point1.y);
  return d < 4 ? 0 : d;
}

bool CDrawOrigin::IntersectsRect(double left, double right, double top, double bottom) const {
  // Needs no check for a missing point: each comparison with NaN is false.
  return left <= point1.x && point1.x <= right && top <= point1.y && point1.y <= bottom;
}

std::wstring CDrawOrigin::GetDisplayName() const {
  return std::wstring(object_kinds::kOrigin.displayName);
}

int32_t CDrawOrigin::GetType() const { return object_kinds::kOrigin.typeCode; }

void CDrawOrigin::OnDocumentChange(int32_t event) {
  switch (event) {
    case kDocumentAdded: {
      if (!HasPoint()) return;
      // An origin counts only on a symbol sheet. Elsewhere the added mark stays an object but
      // loses its position, so it is not written to the file.
      if (!document->IsSymbolSheet()) {
        point1 = kMissing;
        return;
      }
      // The origin already there wins and the newcomer is cleared. The mark has to skip itself, as
      // it may be in the list by now.
      for (const auto& object : document->objects) {
        if (object.get() != this && IsValidOrigin(*object)) {
          point1 = kMissing;
          return;
        }
      }
      document->options.sheetOrigin = point1;
      NotifyViews(kHintOriginChanged);
      return;
    }
    case kDocumentRemoved: TakeFirstOriginOfSheet(false); return;
    case kDocumentReplaced: TakeFirstOriginOfSheet(true); return;
    default: return;
  }
}

// Takes the first mark with a position, in list order, or no origin if there is none. On removal
// countSelf is false, so the mark that is going cannot be chosen even if it is still in the list.
void CDrawOrigin::TakeFirstOriginOfSheet(bool countSelf) const {
  Point origin = kMissing;
  for (const auto& object : document->objects) {
    if ((countSelf || object.get() != this) && IsValidOrigin(*object)) {
      origin = object->point1;
      break;
    }
  }
  document->options.sheetOrigin = origin;
  NotifyViews(kHintOriginChanged);
}

void CDrawOrigin::Invalidate(int32_t) {
  NotifyViews(kHintOriginChanged);
  // Repaints everything and not just a rectangle, since the guide lines of a selected mark run
  // across the whole view.
  NotifyViews(kHintRepaintAll);
}

void CDrawOrigin::NotifyViews(int32_t hint) const {
  if (document != nullptr) document->UpdateAllViews(hint);
}

void CDrawOrigin::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  const double x = point1.x;
  const double y = point1.y;
  context.SelectHollowBrush();
  context.SetROP2(kRopCopyPen);
  if (mode == kDrawSelected) {
    const ViewTransform& view = context.transform;
    const SheetSettings& page = document->settings;
    context.SelectPenEx(0, 1, kGuideColour, kDrawNormal, 0, 0);
    // From the view's left edge and from 20 pixels below its top edge.
    context.MoveTo({(view.originX - view.deviceOffsetX / view.zoom) / view.scaleX, y});
    // The guides end 150 units past the page's right and bottom edges.
    context.LineTo({page.width + 150.0, y});
    // Turns a pixel position back into sheet units. With origin and device offset 0, zoom 2 and
    // scale 1, pixel 20 gives y = 10.
    context.MoveTo({x, (view.originY + (20 - view.deviceOffsetY) / view.zoom) / view.scaleY});
    context.LineTo({x, page.height + 150.0});
    context.SelectPenEx(0, 1, kCircleColour, kDrawNormal, 0, 0);
    context.EllipseInclusive({x - 4, y - 4, x + 4, y + 4});
    return;
  }
  const COLORREF colour = mode == kDrawHighlighted ? kHighlightColour : kNormalColour;
  context.SelectPenEx(0, 1, colour, kDrawNormal, 0, 0);
  context.MoveTo({x - 6, y});
  context.LineTo({x + 6, y});
  context.MoveTo({x, y - 6});
  context.LineTo({x, y + 6});
}

void CDrawOrigin::Move(Point delta) {
  CDrawingObject::Move(delta);
  // The base class moves only the points, so the sheet's copy of the origin has to follow here.
  if (HasPoint()) document->options.sheetOrigin = point1;
}

void CDrawOrigin::SnapTo(Point p) {
  int32_t junctionNeeded = 0;
  // The call also reports whether a junction is needed; an origin has no use for that.
  const Point snapped = document->SnapToConnection(p, 1, 0, snapCount, junctionNeeded);
  point1 = snapped;
  point2 = snapped;
}

void CDrawOrigin::PlaceMove(Point snapped, Point) {
  Invalidate(1);
  SnapTo(snapped);
  awaitingFirstClick = false;
  Invalidate(1);
}

bool CDrawOrigin::PlaceClick(Point snapped, Point) {
  document->StartUndoStep();
  Invalidate(1);
  SnapTo(snapped);
  CDrawingObject* existing = nullptr;
  for (const auto& object : document->objects)
    if (IsValidOrigin(*object)) existing = object.get();
  // The existing mark is recorded before it is overwritten, so that undo can bring back its old
  // position. The undo step has to be open by then, which is why it is started first.
  if (existing != nullptr) {
    document->RecordUndo(UndoEntry::kModified, existing);
    existing->CopyBaseState(*this);
  } else {
    CommitCopy();
  }
  if (HasPoint()) document->options.sheetOrigin = point1;
  Invalidate(1);
  return false;
}

// Reaches further than DistanceTo's own 4 units: a point 7 away still hits the mark, one 12 away
// does not.
int32_t CDrawOrigin::HitCode(Point p) const { return DistanceTo(p) < 10 ? kHitBody : kHitNothing; }

CDrawingObject* CDrawOrigin::CommitCopy() { return CommitToSheet(Clone()); }

bool CDrawOrigin::IsOrigin() const { return true; }

int32_t CDrawOrigin::GetPlaceCommand() const { return object_kinds::kOrigin.placeCommand; }

bool CDrawOrigin::HasPoint() const { return IsValid(point1); }
