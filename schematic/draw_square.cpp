/*
 * Implements a box drawn as either a rectangle or an ellipse, chosen by a kind value that also
 * selects its element name, properties and default styles. Loading first reads the geometry and
 * style indices and then maps the indices to the sheet's own lists. Hit testing rejects areas
 * beside the box cheaply before it looks at the outline or fill. Placement is left to the base's
 * box protocol, which calls back to commit a copy.
 */
#include "schematic/draw_square.h"

#include <algorithm>
#include <cmath>

#include "document/kestrolin_doc.h"
#include "document/stream_values.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/line_utils.h"
#include "schematic/object_kinds.h"
#include "schematic/property_panes.h"

using platform::FormatW;

namespace {

// Any value other than the rectangle's is treated as an ellipse.
const ObjectKind& KindOf(int32_t kind) {
  return kind == CDrawSquare::kRectangle ? object_kinds::kRectangle : object_kinds::kEllipse;
}

}  // namespace

CDrawSquare::CDrawSquare(CKestrolinDoc* sheet, int32_t squareKind)
    : CDrawStyledBox(sheet), kind(squareKind) {
  awaitingFirstClick = true;
  // The defaults live in the sheet's options, so a tool without a sheet skips them.
  if (document != nullptr) TakeTypeDefaults(kind);
}

std::unique_ptr<CDrawingObject> CDrawSquare::Clone() const {
  return std::make_unique<CDrawSquare>(*this);
}

int CDrawSquare::LoadBinary(CStream& stream) {
  uint16_t ignored = 0;
  // The value is unused but has to be read to bring the stream to the points.
  ReadStreamUInt16(stream, ignored);
  CDrawingObject::LoadBinary(stream);
  uint16_t line = 0;
  uint16_t fill = 0;
  ReadStreamUInt16(stream, line);
  const int got = ReadStreamUInt16(stream, fill);
  // The cast restores the sign before mapping: 0xFFFF in the file becomes -1.
  lineStyleIndex = document->options.styles.MapFileIndex(static_cast<int16_t>(line));
  fillStyleIndex = document->options.fills.MapFileIndex(static_cast<int16_t>(fill));
  return got;
}

void CDrawSquare::WriteXml(CXMLWriter& writer) const {
  writer.OpenTag(KindOf(kind).element);
  writer.AddAttribute(L"a", XmlPointText(point1.x, point1.y));
  writer.AddAttribute(L"b", XmlPointText(point2.x, point2.y));
  // The indices are written along with the style's own values, and ReadXml uses both to find the
  // styles again.
  writer.AddAttribute(L"style", FormatW(L"%d", lineStyleIndex));
  writer.AddAttribute(L"fill", FormatW(L"%d", fillStyleIndex));
  WriteStyleAttributes(writer);
  writer.CloseTag();
}

void CDrawSquare::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"a", point1.x, point1.y);
  ReadPointAttribute(reader, L"b", point2.x, point2.y);
  ReadXmlShortAttribute(reader, L"style", lineStyleIndex);
  ReadXmlShortAttribute(reader, L"fill", fillStyleIndex);
  ReadStyleAttributes(reader);
  // Has to come last, as it combines the indices and the style values read above.
  ResolveReadStyles(kind);
}

double CDrawSquare::HalfWidth() const { return std::fabs(point1.x - point2.x) / 2; }

double CDrawSquare::HalfHeight() const { return std::fabs(point1.y - point2.y) / 2; }

Point CDrawSquare::Centre() const { return {(point1.x + point2.x) / 2, (point1.y + point2.y) / 2}; }

// Guards EllipseRadius, which divides by both half sizes.
bool CDrawSquare::HasArea() const { return HalfWidth() > 0 && HalfHeight() > 0; }

// Scales each axis by its half size, so the ellipse becomes a unit circle. With half sizes 10 and
// 5, a point 10 right of and 5 below the centre gives the root of 2, about 1.41, and lies outside.
double CDrawSquare::EllipseRadius(Point p) const {
  const Point c = Centre();
  const double u = (c.x - p.x) / HalfWidth();
  const double v = (c.y - p.y) / HalfHeight();
  return std::sqrt(u * u + v * v);
}

double CDrawSquare::EllipseDistance(Point p) const {
  double d = 0;
  bool inside = false;
  if (HasArea()) {
    const double r = EllipseRadius(p);
    inside = r <= 1;
    // A scaled measure, not the true distance: with half sizes 30 and 40, a point 36 to the right
    // of the centre has radius 1.2 and gives 50 * 0.2 = 10. It is 0 on the ellipse and grows away
    // from it on both sides.
    d = std::hypot(HalfWidth(), HalfHeight()) * std::fabs(r - 1);
  } else {
    // A box without width or height holds an ellipse flattened to a line.
    Point closest;
    d = CLineUtils(point1, point2).Distance(p, closest);
  }
  if (inside && IsFilled()) return 0;
  const int32_t width = LineWidth();
  return width <= 0 ? d - width : d;
}

double CDrawSquare::DistanceTo(Point p) const {
  if (!IsRectangle()) return EllipseDistance(p);
  // A rectangle shrunk to the point p asks whether p lies in the filled box.
  if (IsFilled() && IntersectsRect(p.x, p.x, p.y, p.y)) return 0;
  return SideDistance(p);
}

bool CDrawSquare::EllipseMeetsRect(double left, double right, double top, double bottom) const {
  // An area around the whole box may have no side that comes near the ellipse, so the side test
  // below would miss it.
  if (left <= std::min(point1.x, point2.x) && right >= std::max(point1.x, point2.x) &&
      top <= std::min(point1.y, point2.y) && bottom >= std::max(point1.y, point2.y))
    return true;
  if (!HasArea()) return CLineUtils::CrossesRect(point1, point2, left, right, top, bottom);
  const Point sides[4][2] = {{{left, top}, {right, top}},
                             {{right, top}, {right, bottom}},
                             {{right, bottom}, {left, bottom}},
                             {{left, bottom}, {left, top}}};
  // The sides are horizontal or vertical, so the point of a side nearest the centre also has that
  // side's smallest radius, and one test for each is enough.
  for (const auto& side : sides) {
    Point nearest;
    CLineUtils(side[0], side[1]).Distance(Centre(), nearest);
    if (EllipseRadius(nearest) <= 1) return true;
  }
  return false;
}

bool CDrawSquare::IntersectsRect(double left, double right, double top, double bottom) const {
  if (LiesBesideBox(left, right, top, bottom)) return false;
  if (!IsRectangle()) return EllipseMeetsRect(left, right, top, bottom);
  // Once the area is not beside the box, a fill or a point probe is a hit. An unfilled box needs
  // one of its sides crossed: an area wholly inside it, such as 20 to 40 in a box of 0 to 100,
  // misses.
  if (IsFilled() || (left == right && top == bottom)) return true;
  const Point corners[4] = {point1, {point2.x, point1.y}, point2, {point1.x, point2.y}};
  for (int i = 0; i < 4; ++i)
    if (CLineUtils::CrossesRect(corners[i], corners[(i + 1) % 4], left, right, top, bottom))
      return true;
  return false;
}

bool CDrawSquare::HasProperties() const { return KindOf(kind).hasProperties; }

std::wstring CDrawSquare::GetDisplayName() const { return std::wstring(KindOf(kind).displayName); }

int32_t CDrawSquare::GetType() const { return kind; }

void CDrawSquare::MarkResourcesUsed() const { MarkStylesUsed(); }

void CDrawSquare::ShowProperties(int32_t show) {
  awaitingFirstClick = true;
  // The defaults are stored even when the pane is not to be shown.
  StoreTypeDefaults(kind);
  paneShown = show;
  IPropertyPanes* panes = GetPropertyPanes();
  if (show != 0 && panes != nullptr) panes->LoadLineAndFill(*document, *this);
}

void CDrawSquare::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  SelectPenAndBrush(context, mode);
  context.SetROP2(kRopCopyPen);
  DrawShapeAt(context, offset);
}

void CDrawSquare::DrawShapeAt(CContext& context, Point at) const {
  // Adds the shift to the corners, so the context's origin is left alone.
  const WorldRect corners{point1.x + at.x, point1.y + at.y, point2.x + at.x, point2.y + at.y};
  if (IsRectangle())
    context.Rectangle(corners);
  else
    context.Ellipse(corners);
}

bool CDrawSquare::PlaceClick(Point snapped, Point raw) { return PlaceBoxClick(snapped, raw); }

bool CDrawSquare::PlaceFinish(Point, Point) { return PlaceBoxFinish(); }

void CDrawSquare::PlaceDragRelease(Point snapped, Point raw) { PlaceBoxDragRelease(snapped, raw); }

void CDrawSquare::ApplyDefaults() {
  Invalidate(1);
  TakeTypeDefaults(kind);
  Invalidate(1);
}

CDrawingObject* CDrawSquare::CommitCopy() {
  auto copy = std::make_unique<CDrawSquare>(*this);
  // Reset after the copy is made, so the copy is not left awaiting a click while the tool is ready
  // for a new box.
  awaitingFirstClick = true;
  return CommitToSheet(std::move(copy));
}

int32_t CDrawSquare::GetPlaceCommand() const { return KindOf(kind).placeCommand; }
