/*
 * Draws, hit-tests, stores and places a net-name symbol whose whole shape is derived from one
 * connection point, a direction and a mark style. The stem, mark and name box are computed from
 * small vector helpers rather than stored, except the name box, which is cached and stays NaN
 * until a layout. Drawing refreshes that cache, and hit testing and repainting then read it. While
 * the object serves as a placing tool, each move or click snaps it to the sheet first, and a click
 * then commits a copy from the snapped state.
 */
#include "schematic/draw_power.h"

#include <cmath>
#include <limits>

#include "document/kestrolin_doc.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/line_utils.h"
#include "schematic/list_of_fonts.h"
#include "schematic/object_kinds.h"
#include "schematic/orientation.h"
#include "schematic/property_panes.h"
#include "schematic/shifted_origin.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The stem's length, the mark's reach and the bar's half length.
constexpr double kStem = 14;
constexpr double kReach = 28;
constexpr double kHalfBar = 7;
// The net name is always drawn in this font of the sheet.
constexpr int16_t kNameFont = 1;

Point Plus(Point p, Point v, double k) { return {p.x + v.x * k, p.y + v.y * k}; }

// Tests both x values because ReadXml fills in x1 and y1 alone; a freshly read box still has a NaN
// x2 and counts as missing until LayoutText runs.
bool HasBox(const WorldRect& r) { return !std::isnan(r.x1) && !std::isnan(r.x2); }

}  // namespace

CDrawPower::CDrawPower(CKestrolinDoc* sheet)
    : CDrawingObject(sheet), textBox{kNaN, kNaN, kNaN, kNaN} {
  awaitingFirstClick = true;
  // Narrowed to a byte, so the option must lie in 0 to 255 to survive; without a sheet the
  // thickness keeps its initial 1.
  if (sheet != nullptr) thickness = static_cast<uint8_t>(sheet->options.PowerThickness);
}

// World y grows downwards, so up is -1. An unknown direction gives a zero vector, which collapses
// the stem and mark onto point 1 instead of failing.
Point CDrawPower::Along() const {
  switch (direction) {
    case DirectionUp: return {0, -1};
    case DirectionDown: return {0, 1};
    case DirectionLeft: return {-1, 0};
    case DirectionRight: return {1, 0};
    default: return {0, 0};
  }
}

// Swaps the components of Along and drops the sign: up (0, -1) gives (1, 0), so a positive step
// across is to the right or downwards whichever way the symbol points.
Point CDrawPower::Across() const { return {std::fabs(Along().y), std::fabs(Along().x)}; }

Point CDrawPower::StemEnd() const { return Plus(point1, Along(), kStem); }

// Needs a sheet to measure the text. An unknown direction leaves the old box untouched.
void CDrawPower::LayoutText() {
  const WorldSize size = document->GetTextExtent(kNameFont, text);
  const double w = size.cx;
  const double h = size.cy;
  // Leaves 3 units between mark and name: a bar ends at 14 and the name starts at 17, while the
  // other marks reach 28 and the name starts at 31.
  const double gap = which == kBar ? 17 : 31;
  const Point p = point1;
  Point corner;
  // The corner is the bottom left one, so a name below the point must add its own height: with y
  // 100, gap 17 and height 8 its bottom is at 125 and its top at 117.
  switch (direction) {
    case DirectionUp: corner = {p.x - w / 2, p.y - gap}; break;
    case DirectionDown: corner = {p.x - w / 2, p.y + gap + h}; break;
    case DirectionLeft: corner = {p.x - w - gap, p.y + h / 2}; break;
    case DirectionRight: corner = {p.x + gap, p.y + h / 2}; break;
    default: return;
  }
  textBox = {corner.x, corner.y, corner.x + w, corner.y - h};
}

std::unique_ptr<CDrawingObject> CDrawPower::Clone() const {
  return std::make_unique<CDrawPower>(*this);
}

// The fields must be read in this order: x, y, the mark and direction bytes, then the name. The
// result is that of the two-byte read, not of the name that follows.
int CDrawPower::LoadBinary(CStream& stream) {
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, x);
  ReadStreamInt32(stream, y);
  point1 = point2 = {static_cast<double>(x), static_cast<double>(y)};
  uint8_t bytes[2] = {};
  const int got = stream.Read(bytes, 2);
  which = bytes[0];
  direction = bytes[1];
  stream.ReadString(text);
  awaitingFirstClick = false;
  return got;
}

void CDrawPower::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(object_kinds::kPower.element);
  writer.AddAttribute(L"pos", XmlPointText(point1.x, point1.y));
  writer.AddAttribute(L"which", platform::FormatW(L"%d", which));
  writer.AddAttribute(L"direction", platform::FormatW(L"%d", direction));
  writer.AddAttribute(L"thickness", platform::FormatW(L"%d", thickness));
  writer.AddAttribute(L"show", platform::FormatW(L"%d", show));
  writer.AddEscapedText(text);
  writer.CloseTag();
}

void CDrawPower::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"pos", point1.x, point1.y);
  ReadXmlByteAttribute(reader, L"which", which);
  ReadXmlByteAttribute(reader, L"direction", direction);
  ReadXmlByteAttribute(reader, L"thickness", thickness);
  ReadXmlByteAttribute(reader, L"show", show);
  ReadXmlElementText(reader, text);
  point2 = point1;
  // Only one corner can be set here, as the size needs the font; LayoutText completes the box when
  // the object is first drawn.
  textBox.x1 = point1.x;
  textBox.y1 = point1.y;
}

bool CDrawPower::NextConnectionPoint(ConnectionCursor& cursor) const {
  if (cursor.count != 0) return false;
  cursor.point = point1;
  cursor.count = 1;
  return true;
}

double CDrawPower::DistanceTo(Point p) const {
  // The box's y1 is its larger y, hence the reversed comparisons. With a NaN box each comparison
  // is false and the stem decides.
  if (p.x > textBox.x1 && p.x < textBox.x2 && p.y < textBox.y1 && p.y > textBox.y2) return 0;
  Point closest;
  return CLineUtils(point1, StemEnd()).Distance(p, closest);
}

bool CDrawPower::IntersectsRect(double left, double right, double top, double bottom) const {
  // A rectangle of no size is a click at a point. The tolerance shrinks in world units as the zoom
  // grows: 10 units at zoom 1, 5 at zoom 2.
  if (left == right && top == bottom) {
    const double zoom = document != nullptr ? document->viewTransform.zoom : 1;
    return DistanceTo({left, top}) < 10 / zoom;
  }
  // An overlap test in which touching edges count.
  const bool boxMeets = HasBox(textBox) && textBox.x1 <= right && textBox.x2 >= left &&
                        textBox.y2 <= bottom && textBox.y1 >= top;
  return boxMeets || CLineUtils::CrossesRect(point1, StemEnd(), left, right, top, bottom);
}

bool CDrawPower::HasProperties() const { return object_kinds::kPower.hasProperties; }

std::wstring CDrawPower::GetDisplayName() const {
  return std::wstring(object_kinds::kPower.displayName);
}

int32_t CDrawPower::GetType() const { return object_kinds::kPower.typeCode; }

int32_t CDrawPower::GetPlaceCommand() const { return object_kinds::kPower.placeCommand; }

void CDrawPower::MarkResourcesUsed() const { document->options.fonts.MarkUsed(kNameFont); }

// The match is case-sensitive and returns the whole name, not the part found. An empty search
// finds any name; an empty result means no match.
std::wstring CDrawPower::MatchText(const std::wstring& searched) const {
  return text.find(searched) != std::wstring::npos ? text : std::wstring();
}

void CDrawPower::ShowProperties(int32_t) {
  if (IPropertyPanes* panes = GetPropertyPanes()) panes->ShowPower(*document, *this);
}

void CDrawPower::RefreshProperties() {
  PlaceFinish({}, {});
  IPropertyPanes* panes = GetPropertyPanes();
  if (panes != nullptr && panes->HasToolWindow()) panes->ShowEmptyPane(GetType());
}

void CDrawPower::Invalidate(int32_t flag) {
  if (document == nullptr) return;
  // Points 1 and 2 coincide, so the margin does the work: 30 covers the farthest mark, 28 from the
  // point, in whatever direction it stands.
  document->InvalidateRect(point1.x, point1.y, point2.x, point2.y, flag, 30, false);
  if (HasBox(textBox))
    document->InvalidateRect(textBox.x1, textBox.y1, textBox.x2, textBox.y2, flag, 5, false);
  // The hotspot and junction dot are drawn only while a snap has candidates, so their area is
  // added only then.
  if (snapCount != 0)
    document->InvalidateRect(point2.x - 10, point2.y - 10, point2.x + 10, point2.y + 10, flag, 3,
                             false);
}

void CDrawPower::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  // Has to stay a named local: it lives until Draw returns, so the name, mark and hotspot are all
  // drawn under the same shift.
  const ShiftedOrigin atOffset(context, offset);
  // Must come before the name is drawn, and brings the cached box up to date after a change of
  // text, mark or direction.
  LayoutText();
  ColourTable& colours = document->options.colours;
  context.SelectFont(ResolveEntry(document->options.fonts, kNameFont).font, DirectionLeft);
  context.SetROP2(kRopCopyPen);
  context.SetTextColor(colours[ColourKey::POWER_COLOR]);
  if ((show & 1) != 0) context.DrawSpacedText(text, {textBox.x1, textBox.y1}, DirectionRight);
  const COLORREF pen = mode == kDrawSelected      ? colours[ColourKey::SELECTED_COLOR]
                       : mode == kDrawHighlighted ? colours[ColourKey::ID_SELECTABLE_COLOR]
                                                  : colours[ColourKey::POWER_COLOR];
  context.SelectPenEx(0, thickness, pen, kDrawNormal, 0, 0);
  context.SelectHollowBrush();
  const Point u = Along();
  const Point v = Across();
  const Point s = StemEnd();
  const Point f = Plus(point1, u, kReach);
  const auto line = [&context](Point a, Point b) {
    context.MoveTo(a);
    context.LineTo(b);
  };
  switch (which) {
    case kBar:
      line(Plus(s, v, -kHalfBar), Plus(s, v, kHalfBar));
      break;
    case kCircle: {
      // Opposite corners of the circle's square, 14 to 28 along the direction and 7 to either
      // side, which gives a diameter of 14.
      const Point a = Plus(s, v, -kHalfBar);
      const Point b = Plus(f, v, kHalfBar);
      context.Ellipse({a.x, a.y, b.x, b.y});
      break;
    }
    case kTriangle:
      line(Plus(s, v, -kHalfBar), Plus(s, v, kHalfBar));
      line(Plus(s, v, -kHalfBar), f);
      line(f, Plus(s, v, kHalfBar));
      line(f, s);
      break;
    case kEarth: {
      // The bars stand at 14, 21 and 28, and each is half as long as the one before: half lengths
      // 7, 3.5 and 1.75.
      const Point middle = Plus(point1, u, 21);
      line(Plus(s, v, -kHalfBar), Plus(s, v, kHalfBar));
      line(Plus(middle, v, -3.5), Plus(middle, v, 3.5));
      line(Plus(f, v, -1.75), Plus(f, v, 1.75));
      break;
    }
    default:
      break;
  }
  // Drawn for any style, so an unknown mark still shows its stem.
  line(point1, s);
  // Committed copies have a count of 0 and stop here; what follows is feedback for the placing
  // tool.
  if (snapCount == 0) return;
  context.DrawHotspot(point2);
  if (onWire == 0) return;
  const COLORREF junction = colours[ColourKey::JUNCTION_COLOR];
  context.SetROP2(kRopCopyPen);
  context.SelectPenEx(0, 1, junction, kDrawNormal, 0, 0);
  context.SelectBrushCached(junction, 0);
  context.Ellipse({point2.x - 3, point2.y - 3, point2.x + 3, point2.y + 3});
}

// Sets both points together, keeping them equal, and refreshes the snap count and wire flag that
// Draw and CommitCopy rely on.
void CDrawPower::SnapTo(Point raw) {
  point1 = point2 = document->SnapToConnection(raw, 1, 1, snapCount, onWire);
}

void CDrawPower::PlaceMove(Point, Point raw) {
  // The old place has to be invalidated before the snap moves the points, and the new one after
  // it.
  Invalidate(1);
  SnapTo(raw);
  awaitingFirstClick = false;
  Invalidate(1);
}

bool CDrawPower::PlaceClick(Point, Point raw) {
  document->StartUndoStep();
  Invalidate(1);
  // Snaps again so that the copy and its junction use the click's own position, not that of the
  // last move.
  SnapTo(raw);
  CommitCopy();
  Invalidate(1);
  return false;
}

CDrawingObject* CDrawPower::CommitCopy() {
  auto copy = std::make_unique<CDrawPower>(*this);
  // The copy drops the snap state, or the placed symbol would go on drawing the hotspot. The tool
  // keeps its own, which the junction test below still needs.
  copy->snapCount = 0;
  copy->onWire = 0;
  CDrawingObject* committed = CommitToSheet(std::move(copy));
  if (onWire != 0) document->AddJunction(point1);
  return committed;
}

void CDrawPower::Rotate(Point centre, int32_t how) {
  // A centre within the tolerance of the origin on both axes skips the base rotation: only the
  // direction turns.
  if (std::fabs(centre.x) >= kEqualTolerance || std::fabs(centre.y) >= kEqualTolerance)
    CDrawingObject::Rotate(centre, how);
  direction = static_cast<uint8_t>(TurnDirection(direction, how));
  // The name stands on the side the mark points to, so its box must follow the new direction.
  LayoutText();
}
