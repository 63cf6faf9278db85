/*
 * Keeps a net label's box in step with its connection point and text, draws it plain or outlined,
 * and reads, writes and places it. The connection is the position that counts: Move, Rotate and
 * the loaders change it and then call Layout, which derives points 1 and 2, so a change to those
 * points alone is lost. While placing, PlaceMove snaps the connection, and PlaceClick commits a
 * copy to the sheet while the tool itself stays pending.
 */
#include "schematic/draw_label.h"

#include <cmath>
#include <limits>

#include "document/kestrolin_doc.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/list_of_fonts.h"
#include "schematic/object_kinds.h"
#include "schematic/property_panes.h"
#include "schematic/shifted_origin.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Record kinds of the older binary files.
constexpr int32_t kLegacyPlainLabel = 18;
constexpr int32_t kLegacyLabel = 25;

bool ConnectionEndPointed(int32_t style) { return (style & 1) != 0; }
bool FarEndPointed(int32_t style) { return (style & 2) != 0; }

}  // namespace

CDrawLabel::CDrawLabel(CKestrolinDoc* sheet) : CDrawTextBase(sheet), connection{kNaN, kNaN} {
  if (sheet == nullptr) return;
  // During construction GetType resolves to this class's version, so a class derived from this one
  // also starts with the font stored for labels.
  font = static_cast<int16_t>(sheet->options.typeFonts[GetType()]);
  color = sheet->options.colours[ColourKey::NET_NAME_COLOR];
}

// The plain box and the outline lie on opposite sides of the connection: with DirectionRight, cx =
// 100 and w = 50, plain text spans x from 100 to 150, while an outline ends at 100.
void CDrawLabel::Layout() {
  const WorldSize size = document->GetTextExtent(font, text);
  const double w = size.cx;
  const double h = size.cy;
  const double cx = connection.x;
  const double cy = connection.y;
  if (style == 0) {
    switch (direction) {
      case DirectionUp: point2 = {cx - h, cy - w}; break;
      case DirectionDown: point2 = {cx - h, cy + w}; break;
      case DirectionLeft: point2 = {cx - w, cy - h}; break;
      case DirectionRight: point2 = {cx + w, cy - h}; break;
      default: break;  // point 2 stays; the text still starts at the connection
    }
    point1 = connection;
    return;
  }
  // A pointed end takes h of the length and a flat end h / 5: with w = 50 and h = 10 that makes 70
  // for style 3 and 62 for style 1 or 2. DrawOutline and the text's gap in Draw count on the same
  // split.
  const double length = w + (style == 3 ? 2 * h : h + h / 5);
  switch (direction) {
    case DirectionUp:
      point1 = {cx + h / 2, cy + length};
      point2 = {cx - h / 2, cy};
      break;
    case DirectionDown:
      point1 = {cx + h / 2, cy - length};
      point2 = {cx - h / 2, cy};
      break;
    case DirectionLeft:
      point1 = {cx, cy + h / 2};
      point2 = {cx + length, cy - h / 2};
      break;
    case DirectionRight:
      point1 = {cx - length, cy + h / 2};
      point2 = {cx, cy - h / 2};
      break;
    default:
      break;
  }
}

std::unique_ptr<CDrawingObject> CDrawLabel::Clone() const {
  return std::make_unique<CDrawLabel>(*this);
}

// Kind 18 ends after the text, kind 25 adds a font, and other kinds add a font and a colour, so
// the reads must keep this order. What a record lacks falls back to font 0 and the text colour.
// Layout comes last because it needs the position, direction, text and font.
int CDrawLabel::LoadBinaryKind(CStream& stream, int32_t recordKind) {
  style = 0;
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, x);
  int got = ReadStreamInt32(stream, y);
  connection = {static_cast<double>(x), static_cast<double>(y)};
  got = stream.Read(&direction, 1);
  stream.ReadString(text);
  font = 0;
  color = document->options.colours[ColourKey::TEXT_TEXT_COLOR];
  if (recordKind != kLegacyPlainLabel) {
    uint16_t stored = 0;
    got = ReadStreamUInt16(stream, stored);
    font = document->options.fonts.MapFileIndex(static_cast<int16_t>(stored));
  }
  if (recordKind != kLegacyPlainLabel && recordKind != kLegacyLabel) {
    uint32_t colour = 0;
    got = ReadStreamUInt32(stream, colour);
    color = colour;
  }
  awaitingFirstClick = false;
  Layout();
  return got;
}

Point CDrawLabel::GetConnectionPoint() const { return connection; }

void CDrawLabel::WriteXml(CXMLWriter& writer) const {
  if (IsEmpty()) return;
  writer.OpenTag(object_kinds::kLabel.element);
  writer.AddAttribute(L"pos", XmlPointText(connection.x, connection.y));
  writer.AddAttribute(L"direction", platform::FormatW(L"%d", direction));
  writer.AddAttribute(L"font", platform::FormatW(L"%d", font));
  WriteXmlColorAttribute(writer, L"color", color);
  writer.AddAttribute(L"style", platform::FormatW(L"%d", style));
  writer.AddEscapedText(text);
  writer.CloseTag();
}

void CDrawLabel::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"pos", connection.x, connection.y);
  ReadXmlByteAttribute(reader, L"direction", direction);
  ReadXmlShortAttribute(reader, L"font", font);
  ReadXmlColorAttribute(reader, L"color", color);
  int value = 0;
  style = ReadXmlIntAttribute(reader, L"style", value) ? value : 0;
  ReadXmlElementText(reader, text);
  // The stored number counts in the file's font list and must be mapped to the sheet's list before
  // Layout measures the text with it.
  font = document->options.fonts.MapFileIndex(font);
  awaitingFirstClick = false;
  Layout();
}

bool CDrawLabel::NextConnectionPoint(ConnectionCursor& cursor) const {
  if (style == 0 || cursor.count != 0) return false;
  cursor.point = connection;
  cursor.count = 1;
  return true;
}

bool CDrawLabel::HasProperties() const { return object_kinds::kLabel.hasProperties; }

std::wstring CDrawLabel::GetDisplayName() const {
  return std::wstring(object_kinds::kLabel.displayName);
}

int32_t CDrawLabel::GetType() const { return object_kinds::kLabel.typeCode; }

int32_t CDrawLabel::GetPlaceCommand() const { return object_kinds::kLabel.placeCommand; }

bool CDrawLabel::IsEmpty() const { return style == 0 && text.empty(); }

void CDrawLabel::ShowProperties(int32_t) {
  if (IPropertyPanes* panes = GetPropertyPanes()) panes->ShowLabel(*document, *this);
  // The label's font becomes the default for its type, which the constructor and ApplyDefaults
  // read back.
  document->options.typeFonts[GetType()] = static_cast<uint16_t>(font);
  TakeScaleBase();
}

void CDrawLabel::RefreshProperties() {
  PlaceFinish({}, {});
  IPropertyPanes* panes = GetPropertyPanes();
  if (panes != nullptr && panes->HasToolWindow()) panes->ShowEmptyPane(GetType());
}

void CDrawLabel::Invalidate(int32_t flag) {
  if (document == nullptr) return;
  document->InvalidateRect(point1.x, point1.y, point2.x, point2.y, flag, 8, false);
  // The snap hotspot can reach outside the box, so it needs an area of its own while a snap is
  // shown.
  if (snapCount != 0)
    document->InvalidateRect(connection.x - 10, connection.y - 10, connection.x + 10,
                             connection.y + 10, flag, 3, false);
}

// Works in positions along and across the text, so one set of lines serves all four directions.
// For DirectionRight with the connection at x = 100, w = 50, h = 10 and style 1, near is 100, far
// is 38 and inward is -1: the long sides run from 38 to 90, and two slanted lines meet at 100.
void CDrawLabel::DrawOutline(CContext& context, double h) {
  const bool horizontal = IsHorizontal();
  // Positions along the text of the connection end and the far end, and
  // across it of the two long sides.
  const double near = horizontal ? (direction == DirectionRight ? point2.x : point1.x) : point2.y;
  const double far = horizontal ? (direction == DirectionRight ? point1.x : point2.x) : point1.y;
  const double side1 = horizontal ? point1.y : point1.x;
  const double side2 = horizontal ? point2.y : point2.x;
  // Layout centres the box on the connection, so with the same h this is the connection's own
  // coordinate across the text, and a pointed connection end has its tip there.
  const double middle = side1 - h / 2;
  const double inward = near > far ? -1 : 1;  // from an end into the box
  const auto at = [horizontal](double along, double across) {
    return horizontal ? Point{along, across} : Point{across, along};
  };
  const auto line = [&context](Point a, Point b) {
    context.MoveTo(a);
    context.LineTo(b);
  };
  const double nearIn = ConnectionEndPointed(style) ? near + inward * h : near;
  const double farIn = FarEndPointed(style) ? far - inward * h : far;
  line(at(farIn, side1), at(nearIn, side1));
  line(at(farIn, side2), at(nearIn, side2));
  for (auto [end, in, pointed] : {std::tuple{near, nearIn, ConnectionEndPointed(style)},
                                  std::tuple{far, farIn, FarEndPointed(style)}}) {
    if (pointed) {
      line(at(in, side1), at(end, middle));
      line(at(in, side2), at(end, middle));
    } else {
      line(at(end, side1), at(end, side2));
    }
  }
}

void CDrawLabel::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  const ShiftedOrigin atOffset(context, offset);
  // Laid out again because the connection can have changed without it, as when MoveHandle moves
  // the whole label.
  Layout();
  if (charWidthBase == 0) TakeScaleBase();
  context.SelectFont(ResolveEntry(document->options.fonts, font).font, direction);
  const WorldSize size = context.GetTextExtent(text);
  context.SetTextColor(color);
  if (style == 0) {
    context.DrawSpacedText(text, point1, direction);
  } else if (direction <= DirectionRight) {
    context.SelectPenEx(0, 1, 0x000000, mode, 0x7F7FFF, 0xC8C8C8);
    context.SelectHollowBrush();
    DrawOutline(context, size.cy);
    // The text starts after the far end's share and runs towards the connection. In the example at
    // DrawOutline the gap is 2, so 50 units of text fill 40 to 90, just where the point begins.
    const double gap = FarEndPointed(style) ? size.cy : size.cy / 5;
    const Point at = direction == DirectionRight  ? Point{point1.x + gap, point1.y}
                     : direction == DirectionLeft ? Point{point2.x - gap, point1.y}
                     : direction == DirectionUp   ? Point{point1.x, point1.y - gap}
                                                  : Point{point1.x, point1.y + gap};
    context.DrawSpacedText(text, at, direction);
  }
  context.SelectHollowBrush();
  context.SelectPenEx(0, 1, 0x0000FF, kDrawNormal, 0, 0);
  context.Rectangle({connection.x - 2, connection.y - 2, connection.x + 2, connection.y + 2});
  if (snapCount == 0) return;
  context.DrawHotspot(connection);
  if (onWire == 0) return;
  const COLORREF junction = document->options.colours[ColourKey::JUNCTION_COLOR];
  context.SetROP2(kRopCopyPen);
  context.SelectPenEx(0, 1, junction, kDrawNormal, 0, 0);
  context.SelectBrushCached(junction, 0);
  context.Ellipse({connection.x - 3, connection.y - 3, connection.x + 3, connection.y + 3});
}

void CDrawLabel::Move(Point delta) {
  CDrawingObject::Move(delta);
  connection = {connection.x + delta.x, connection.y + delta.y};
  Layout();
}

Point CDrawLabel::SnapTo(Point raw) {
  const Point snapped = document->SnapToConnection(raw, 0, 1, snapCount, onWire);
  if (style == 0) onWire = 0;
  return snapped;
}

void CDrawLabel::PlaceMove(Point, Point raw) {
  // Called before the change as well as after it, because the area depends on the box, the
  // connection and snapCount, which are about to be replaced.
  Invalidate(1);
  connection = SnapTo(raw);
  Layout();
  awaitingFirstClick = false;
  Invalidate(1);
}

bool CDrawLabel::PlaceClick(Point, Point raw) {
  if (text.empty()) {
    LoadPaneText();
    return false;
  }
  document->StartUndoStep();
  Invalidate(1);
  // CommitCopy uses both results of this step: point 1 is where it adds a junction, and onWire
  // decides whether it does.
  point1 = SnapTo(raw);
  CommitCopy();
  Invalidate(1);
  CountUp();
  Invalidate(1);
  return false;
}

int32_t CDrawLabel::HandleAt(Point p) const {
  const int32_t hit = CDrawRectOutline::HandleAt(p);
  return hit == kHitBody ? kHitNothing : hit;
}

void CDrawLabel::MoveHandle(int32_t handle, Point& delta) {
  Invalidate(1);
  if (handle == kHitGrip || handle == kHitBody) {
    connection = {connection.x + delta.x, connection.y + delta.y};
    return;
  }
  const Edges e = ResizeEdges(handle, delta);
  const bool horizontal = IsHorizontal();
  // A plain label's connection is a corner of its box and must follow the resized edges; a styled
  // label keeps its connection.
  if (style == 0) connection = {horizontal ? e.left : e.right, e.bottom};
  lengthNow = horizontal ? e.right - e.left : e.top - e.bottom;
  DeriveScaledFont(horizontal ? -delta.y : delta.x);
  Layout();
  Invalidate(1);
}

void CDrawLabel::ApplyDefaults() {
  // The old extent is invalidated before the font changes, or a larger old text would leave
  // remains. The zeroed charWidthBase makes Draw take the scale base anew.
  Layout();
  Invalidate(1);
  font = static_cast<int16_t>(document->options.typeFonts[GetType()]);
  charWidthBase = 0;
  Layout();
  Invalidate(1);
}

CDrawingObject* CDrawLabel::CommitCopy() {
  // A fresh label instead of a Clone leaves snapCount and onWire at 0, so the committed label does
  // not show the hotspot and junction dot of the placing.
  auto copy = std::make_unique<CDrawLabel>(document);
  copy->CopyBaseState(*this);
  copy->CopyTextFields(*this);
  copy->style = style;
  copy->connection = connection;
  CDrawingObject* committed = CommitToSheet(std::move(copy));
  if (onWire != 0) document->AddJunction(point1);
  return committed;
}

void CDrawLabel::Rotate(Point centre, int32_t how) {
  // A centre within the tolerance of the origin on both axes means a turn in place: the connection
  // stays and only the direction changes.
  if (std::fabs(centre.x) >= kEqualTolerance || std::fabs(centre.y) >= kEqualTolerance)
    connection = TurnPoint(connection, centre, how);
  direction = static_cast<uint8_t>(TurnDirection(direction, how));
  Layout();
}
