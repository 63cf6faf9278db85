/*
 * Keeps wires, buses and graphic lines as straight segments of one class, told apart by `kind`,
 * and also serves as the tool that draws them. As a tool the object stays pending: PlaceMove
 * stretches it, PlaceClick commits copies of its legs, and PlaceFinish resets it for the next
 * line. As an object on the sheet, ShowProperties(1) prepares its two drag helpers, MoveHandle
 * moves one end, and RefreshProperties tidies the wire, which may end the line's life.
 */
#include "schematic/draw_line.h"

#include <algorithm>
#include <cmath>

#include "document/kestrolin_doc.h"
#include "document/multi_sheet_doc.h"
#include "document/sheet_owner.h"
#include "document/undo_step.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "schematic/context.h"
#include "schematic/junction_utils.h"
#include "schematic/line_utils.h"
#include "schematic/list_of_styles.h"
#include "schematic/net_list.h"
#include "schematic/object_kinds.h"
#include "schematic/point_index.h"
#include "schematic/property_panes.h"

// Shared by all lines, so Draw and Invalidate use the bend only for a line in progress; a
// committed line is one straight segment.
CDrawLine::Routing CDrawLine::routing;
CDrawLine::PaneOptions CDrawLine::paneOptions;

namespace {

// A press released within this many units of the start is a click.
constexpr double kDragThreshold = 10;
// Half the size of an end grip.
constexpr double kGripSize = 2;

const ObjectKind& KindOf(int32_t kind) {
  return kind == object_kinds::kWire.typeCode  ? object_kinds::kWire
         : kind == object_kinds::kBus.typeCode ? object_kinds::kBus
                                               : object_kinds::kLine;
}

bool NearEnd(Point p, Point end) {
  return std::fabs(p.x - end.x) <= kGripSize && std::fabs(p.y - end.y) <= kGripSize;
}

}  // namespace

CDrawLine::CDrawLine(CKestrolinDoc* sheet, int32_t lineKind)
    : CDrawingObject(sheet), kind(lineKind) {
  awaitingFirstClick = true;
  if (kind == object_kinds::kBus.typeCode)
    useColourTable = 1;
  else if (sheet != nullptr)
    styleIndex = static_cast<int16_t>(sheet->options.typeStyles[kind]);
}

std::wstring_view CDrawLine::XmlName(int32_t kind) { return KindOf(kind).element; }

bool CDrawLine::SegmentIntersectsRect(Point a, Point b, double left, double right, double top,
                                      double bottom) {
  // A rectangle shrunk to a point, as HitCode passes, would hardly ever lie exactly on the line,
  // so it is tested by distance. Zero width with some height still goes to CrossesRect.
  if (left == right && top == bottom) {
    Point closest;
    return CLineUtils(a, b).Distance({left, top}, closest) < kOnSegmentTolerance;
  }
  return CLineUtils::CrossesRect(a, b, left, right, top, bottom);
}

std::unique_ptr<CDrawLine> CDrawLine::NewPiece(Point a, Point b) const {
  auto piece = std::make_unique<CDrawLine>(document, kind);
  piece->useColourTable = useColourTable;
  piece->styleIndex = styleIndex;
  piece->point1 = a;
  piece->point2 = b;
  return piece;
}

std::unique_ptr<CDrawingObject> CDrawLine::Clone() const {
  return std::make_unique<CDrawLine>(*this);
}

int CDrawLine::LoadBinary(CStream& stream) {
  const int got = CDrawingObject::LoadBinary(stream);
  if (kind == object_kinds::kWire.typeCode || kind == object_kinds::kBus.typeCode)
    useColourTable = 1;
  return got;
}

void CDrawLine::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(XmlName(kind));
  // Leaving the attribute out carries meaning: ReadXml takes a wire or bus without it as drawn
  // from the colour table.
  if (kind == object_kinds::kLine.typeCode || useColourTable == 0)
    WriteXmlShortAttribute(writer, L"style", styleIndex);
  writer.AddAttribute(L"a", XmlPointText(point1.x, point1.y));
  writer.AddAttribute(L"b", XmlPointText(point2.x, point2.y));
  writer.CloseTag();
}

void CDrawLine::ReadXml(CXMLReader& reader) {
  const bool hasStyle = ReadXmlShortAttribute(reader, L"style", styleIndex);
  // A graphic line maps even the constructor's index like a stored one.
  if (hasStyle || XmlName(kind) == object_kinds::kLine.element) {
    styleIndex = document->options.styles.MapFileIndex(styleIndex);
    useColourTable = 0;
  } else {
    useColourTable = 1;
  }
  ReadPointAttribute(reader, L"a", point1.x, point1.y);
  ReadPointAttribute(reader, L"b", point2.x, point2.y);
}

double CDrawLine::DistanceTo(Point p) const {
  Point closest;
  return CLineUtils(point1, point2).Distance(p, closest);
}

bool CDrawLine::IntersectsRect(double left, double right, double top, double bottom) const {
  return SegmentIntersectsRect(point1, point2, left, right, top, bottom);
}

bool CDrawLine::HasProperties() const { return KindOf(kind).hasProperties; }

std::wstring CDrawLine::GetDisplayName() const { return std::wstring(KindOf(kind).displayName); }

int32_t CDrawLine::GetType() const { return kind; }

int32_t CDrawLine::GetPlaceCommand() const { return KindOf(kind).placeCommand; }

int32_t CDrawLine::GetContextMenuId() const { return KindOf(kind).contextMenu; }

bool CDrawLine::CanScaleAsBox() const { return false; }

void CDrawLine::MarkResourcesUsed() const {
  if (useColourTable == 0) document->options.styles.MarkUsed(styleIndex);
}

void CDrawLine::GetPen(int32_t& style, int32_t& width, COLORREF& colour) const {
  // A graphic line takes its style entry even while useColourTable is 1; a wire or bus does so
  // only when the flag is not 1.
  if (useColourTable == 1 && kind != object_kinds::kLine.typeCode) {
    const bool bus = kind == object_kinds::kBus.typeCode;
    style = 0;
    width = bus ? 5 : 1;
    colour = document->options.colours[bus ? ColourKey::BUS_COLOR : ColourKey::WIRE_COLOR];
    return;
  }
  const ListOfStyles& entry = ResolveEntry(document->options.styles, styleIndex);
  style = entry.style;
  width = entry.thickness;
  colour = entry.color;
}

// From (0, 0) to (30, 20), bend 1 goes along x first, with its corner at (30, 0), and bend 2 along
// y first, with its corner at (0, 20). For a straight line UpdateBend picks the bend whose corner
// falls on the end, so no stray leg appears.
bool CDrawLine::Corner(Point& corner) const {
  if (routing.bend == 1) {
    corner = {point2.x, point1.y};
    return true;
  }
  if (routing.bend == 2) {
    corner = {point1.x, point2.y};
    return true;
  }
  return false;
}

// The bend changes only while the line is straight or no bend is chosen yet, so the line keeps the
// direction it set out in: moving from (0, 0) to (0, 20) gives 2, and going on to (30, 20) leaves
// it at 2. With both points equal the second test wins and gives 1.
void CDrawLine::UpdateBend() {
  if (point1.x == point2.x) routing.bend = 2;
  if (point1.y == point2.y || routing.bend == 0) routing.bend = 1;
}

void CDrawLine::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  int32_t style = 0;
  int32_t width = 0;
  COLORREF colour = 0;
  GetPen(style, width, colour);
  ColourTable& colours = document->options.colours;
  context.SelectPenEx(style, width, colour, mode, colours[ColourKey::SELECTED_COLOR],
                      colours[ColourKey::ID_SELECTABLE_COLOR]);
  context.SetROP2(kRopCopyPen);
  // A line of a group that a model draws is drawn at the model's offset.
  const auto drawn = [this](Point p) { return Point{p.x + offset.x, p.y + offset.y}; };
  const Point end = drawn(point2);
  context.MoveTo(drawn(point1));
  Point corner;
  if (InProgress() && Corner(corner)) context.LineTo(drawn(corner));
  context.LineTo(end);
  if (endHits == 0) return;
  context.DrawHotspot(end);
  if (endNeedsJunction == 0) return;
  const COLORREF junction = colours[ColourKey::JUNCTION_COLOR];
  context.SelectPenEx(0, 1, junction, kDrawNormal, 0, 0);
  context.SelectBrushCached(junction, 0);
  context.EllipseInclusive({end.x - 3, end.y - 3, end.x + 3, end.y + 3});
}

void CDrawLine::DrawSelection(CContext& context) {
  const COLORREF colour = document->options.colours[ColourKey::WIRE_COLOR];
  context.SelectPenEx(0, 0, colour, kDrawNormal, 0, 0);
  context.SelectBrushCached(colour, 0);
  for (Point end : {point1, point2})
    context.Rectangle({end.x - kGripSize, end.y - kGripSize, end.x + kGripSize, end.y + kGripSize});
}

void CDrawLine::Invalidate(int32_t flag) {
  if (document == nullptr) return;
  const int32_t width = ResolveEntry(document->options.styles, styleIndex).thickness;
  const int margin = 2 * std::max(2, width);
  Point from = point1;
  Point corner;
  if (InProgress() && Corner(corner)) {
    CLineUtils(from, corner).InvalidateAlong(document, flag, margin);
    from = corner;
  }
  CLineUtils(from, point2).InvalidateAlong(document, flag, margin);
  if (endHits != 0)
    document->InvalidateRect(point2.x - 10, point2.y - 10, point2.x + 10, point2.y + 10, flag, 3,
                             false);
}

int32_t CDrawLine::HandleAt(Point p) const {
  if (NearEnd(p, point1)) return 1;
  if (NearEnd(p, point2)) return 2;
  return -1;
}

int32_t CDrawLine::HitCode(Point p) const {
  if (HandleAt(p) != -1) return kHitGrip;
  return IntersectsRect(p.x, p.x, p.y, p.y) ? kHitBody : kHitNothing;
}

Point CDrawLine::SnapEnd(Point raw) {
  return document->SnapToConnection(raw, 1, 1, endHits, endNeedsJunction);
}

void CDrawLine::PlaceMove(Point, Point raw) {
  if (!InProgress()) {
    Invalidate(1);
    point1 = point2 = SnapEnd(raw);
    Invalidate(1);
    return;
  }
  // The snap results go into locals because Invalidate must still see the old endHits, point 2 and
  // bend to cover what was drawn. An unchanged point returns before any repaint.
  int32_t hits = 0;
  int32_t needsJunction = 0;
  const Point p = document->SnapToConnection(raw, 1, 1, hits, needsJunction);
  if (PointsCoincide(p, point2)) return;
  Invalidate(1);
  endHits = hits;
  endNeedsJunction = needsJunction;
  point2 = p;
  UpdateBend();
  Invalidate(1);
}

void CDrawLine::CommitSegment() {
  // The tidy may merge the new line into another, so this pointer must not be used after it.
  CDrawingObject* line = CommitCopy();
  startDrag.Of(document).TidyWire(line);
}

bool CDrawLine::PlaceClick(Point snapped, Point raw) {
  document->StartUndoStep();
  const Point p = SnapEnd(raw);
  if (!InProgress()) {
    awaitingFirstClick = false;
    point1 = point2 = p;
    if (endNeedsJunction != 0) document->AddJunction(p);
    // A wire started on a line of its kind takes that line's pen.
    for (const auto& owned : document->objects) {
      if (owned->GetType() != kind || owned->DistanceTo(p) > kOnSegmentTolerance) continue;
      const auto& line = static_cast<const CDrawLine&>(*owned);
      useColourTable = line.useColourTable;
      styleIndex = line.styleIndex;
      break;
    }
    Invalidate(1);
    return false;
  }
  point2 = p;
  UpdateBend();
  Invalidate(1);
  const Point end = point2;
  Point corner;
  const bool bends = Corner(corner);
  if (bends) point2 = corner;
  const bool hit = endHits != 0;
  // A hit ends the line, so both legs are committed: from (0, 0) to (30, 20) with bend 1 these are
  // (0, 0)-(30, 0) here and (30, 0)-(30, 20) below. Without a hit only the first is committed and
  // the second stays pending. A straight line has its corner at the end, so its second leg has no
  // length and is skipped.
  if (hit && bends) {
    const int32_t needsJunction = endNeedsJunction;
    endHits = endNeedsJunction = 0;
    if (!PointsCoincide(corner, point1)) CommitSegment();
    endNeedsJunction = needsJunction;
    point1 = corner;
    point2 = end;
  }
  endHits = 0;
  if (!PointsCoincide(point1, point2)) CommitSegment();
  Invalidate(1);
  if (hit) {
    PlaceFinish(snapped, raw);
  } else {
    // CommitCopy has set this flag; clearing it lets the tool draw on, now from the corner to the
    // pointer.
    awaitingFirstClick = false;
    point1 = point2;
    point2 = end;
    UpdateBend();
  }
  return false;
}

void CDrawLine::PlaceClickFinish(Point snapped, Point raw) {
  PlaceClick(snapped, raw);
  PlaceFinish(snapped, raw);
}

bool CDrawLine::PlaceFinish(Point, Point) {
  // The junctions are updated while both end points are still known, since point 1 is overwritten
  // below. The return value is likewise read before the reset.
  CJunctionUtils junctions(document);
  junctions.UpdatePoint(point1, false);
  junctions.UpdatePoint(point2, false);
  Invalidate(1);
  const bool inProgress = InProgress();
  awaitingFirstClick = true;
  point1 = point2;
  clickMode = 0;
  endHits = 0;
  return inProgress;
}

void CDrawLine::PlaceDragRelease(Point snapped, Point raw) {
  // A release near the start makes the press a click and sets clickMode, so later releases are
  // ignored until PlaceFinish sets it back to 0. Both axes must be within the threshold: (10, 10)
  // from the start is a click, (11, 0) a drag.
  if (clickMode != 0) return;
  if (std::fabs(point1.x - point2.x) <= kDragThreshold &&
      std::fabs(point1.y - point2.y) <= kDragThreshold) {
    clickMode = 1;
    return;
  }
  // In free space one PlaceClick commits only the leg up to the corner, so a second one is needed
  // for the rest. When the end hits something, a single call commits both legs.
  if (InProgress() && endHits == 0) PlaceClick(snapped, raw);
  PlaceClick(snapped, raw);
  PlaceFinish(snapped, raw);
}

CDrawingObject* CDrawLine::CommitCopy() {
  auto line = std::make_unique<CDrawLine>(document, kind);
  line->point1 = point1;
  line->point2 = point2;
  line->useColourTable = useColourTable;
  line->styleIndex = styleIndex;
  line->clickMode = clickMode;
  line->editing = editing;
  line->netNumber = netNumber;
  awaitingFirstClick = true;
  return CommitToSheet(std::move(line));
}

void CDrawLine::MoveHandle(int32_t handle, Point& delta) {
  Invalidate(1);
  if (std::fabs(delta.x) < kEqualTolerance && std::fabs(delta.y) < kEqualTolerance) return;
  Point& end = handle == 1 ? point1 : point2;
  // The caller's delta is changed too, so it learns the step really made: for an end at 12 moved
  // by 5, with 17 snapping to 20, it becomes 8.
  if (document->grid.snap != 0)
    delta = {SnapToGrid(document->grid, end.x + delta.x) - end.x,
             SnapToGrid(document->grid, end.y + delta.y) - end.y};
  const bool controlDown = document->owner != nullptr && document->owner->IsControlKeyDown();
  // Control reverses the option: with AutoDrag 1 the attached wires follow unless the key is down,
  // otherwise only while it is down.
  const bool follow = (document->options.AutoDrag == 1) != controlDown;
  if (follow) {
    (handle == 1 ? startDrag : endDrag).Of(document).MoveBy(delta);
  } else {
    CJunctionUtils junctions(document);
    // Added before and after the move, so that Update covers the junctions at the old place as
    // well as at the new one.
    junctions.AddObject(*this);
    end = {end.x + delta.x, end.y + delta.y};
    junctions.AddObject(*this);
    junctions.Update(false);
  }
  Invalidate(1);
}

void CDrawLine::ShowProperties(int32_t flag) {
  editing = flag;
  // A line drawn by style makes that style the default, which the constructor gives to the next
  // line of its kind.
  if (useColourTable == 0) document->options.typeStyles[kind] = styleIndex;
  if (flag == 1) {
    startDrag.Of(document).Reset(point1, point1);
    endDrag.Of(document).Reset(point2, point2);
    paneOptions.normalStyle = useColourTable;
    if (IPropertyPanes* panes = GetPropertyPanes()) panes->LoadLine(*document, *this);
  } else if (flag == 0) {
    awaitingFirstClick = true;
    routing.bend = 0;
  }
}

void CDrawLine::RefreshProperties() {
  Invalidate(1);
  if (editing == 0) {
    PlaceFinish({}, {});
    return;
  }
  IPropertyPanes* panes = GetPropertyPanes();
  if (panes != nullptr && panes->HasToolWindow()) panes->ShowEmptyPane(kind);
  // The helpers are reset before the tidy, while this line is still sure to exist.
  startDrag.Of(document).Reset(point1, point1);
  endDrag.Of(document).Reset(point2, point2);
  // The tidy may merge this line away: nothing of it is used afterwards.
  CDragUtils(document).TidyWire(this);
}

void CDrawLine::ApplyDefaults() {
  Invalidate(1);
  if (editing == 1) {
    const int32_t option = paneOptions.normalStyle;
    const auto defaultStyle = static_cast<int16_t>(document->options.typeStyles[kind]);
    // A style index that differs from the default is enough to enter, but it is replaced only with
    // option 0. With option 1 the line keeps its index for later and draws from the colour table.
    if (option != useColourTable || styleIndex != defaultStyle) {
      useColourTable = option;
      if (option == 0) styleIndex = defaultStyle;
      if (paneOptions.applyToNet != 0 && kind == object_kinds::kWire.typeCode) ApplyPenToNet();
    }
  }
  Invalidate(1);
}

void CDrawLine::ApplyPenToNet() {
  // The nets are built anew so that the net numbers compared below are current. The build covers
  // the whole design, but only wires on this sheet get the pen.
  CNetList nets;
  // A sheet of no design makes up the design alone.
  auto* design = dynamic_cast<CMultiSheetDoc*>(document->owner);
  if (design != nullptr)
    nets.Build(*design);
  else
    nets.BuildSheets({document});
  for (const auto& owned : document->objects) {
    if (owned.get() == this || owned->GetType() != object_kinds::kWire.typeCode) continue;
    auto& wire = static_cast<CDrawLine&>(*owned);
    if (wire.netNumber != netNumber) continue;
    // Recorded before the pen changes, so that undo can bring back the old one.
    document->RecordUndo(UndoEntry::kModified, &wire);
    wire.useColourTable = useColourTable;
    wire.styleIndex = styleIndex;
    wire.Invalidate(1);
  }
}
