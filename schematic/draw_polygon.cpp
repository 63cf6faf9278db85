/*
 * Keeps a polygon as vertex offsets from point 1 and derives a flat point list, the outline, which
 * drawing and hit tests then read. BuildOutline must therefore run after a change to the vertices,
 * and Normalize when the bounding box has to follow too. While the user draws, mouse calls append
 * vertices under a mode held in a draw state shared between polygons, and CompletePlacement hands
 * a finished copy to the sheet. Later edits come in through grips, vertex commands or rotation.
 * The XML and binary readers fill the same vertices and end in Normalize.
 */
#include "schematic/draw_polygon.h"

#include <algorithm>
#include <cmath>

#include "document/colour_table.h"
#include "document/kestrolin_doc.h"
#include "document/sheet_owner.h"
#include "document/stream.h"
#include "document/stream_values.h"
#include "document/xml_children.h"
#include "document/xml_reader.h"
#include "document/xml_values.h"
#include "document/xml_writer.h"
#include "platform/format.h"
#include "schematic/context.h"
#include "schematic/grid_setting.h"
#include "schematic/line_utils.h"
#include "schematic/object_kinds.h"
#include "schematic/orientation.h"
#include "schematic/polygon_draw_state.h"
#include "schematic/property_panes.h"
#include "schematic/rect_tracker.h"

namespace {

constexpr int32_t kPolygonType = object_kinds::kPolygon.typeCode;

// A grip catches the pointer within this distance on both axes.
constexpr double kGripReach = 2.0;
// The selection tracker lies this far outside the box.
constexpr double kTrackerMargin = 5.0;
// Margin of the polygon's repaint rectangle.
constexpr int32_t kInvalidateMargin = 40;
// A click selects an unfilled polygon within this many pixels of a piece.
constexpr double kPickPixels = 10.0;

Point Plus(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point Minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

double SegmentDistance(Point p, Point a, Point b) {
  Point closest;
  return CLineUtils(a, b).Distance(p, closest);
}

// The reach is a square, not a circle: a pointer 2 units off on both axes still catches the grip,
// although it lies about 2.8 units away.
bool WithinGrip(Point p, Point grip) {
  return std::fabs(p.x - grip.x) <= kGripReach && std::fabs(p.y - grip.y) <= kGripReach;
}

double Truncated(double value) { return TruncateToInt(value); }

PENDATA PenOf(const ListOfStyles& entry) { return {entry.style, entry.thickness, entry.color}; }

FILLDATA FillOf(const ListOfFillStyles& entry) { return {entry.fillStyle, entry.color}; }

// Only straight pieces and the two arcs are stored as kinds; a curve needs
// its control point, so any other stored kind reads as a straight piece.
int32_t StoredArcKind(int32_t arc) { return arc == kArcInner || arc == kArcOuter ? arc : kArcLine; }

PolygonVertex StraightVertex(Point offset) {
  PolygonVertex vertex;
  vertex.x = offset.x;
  vertex.y = offset.y;
  return vertex;
}

// Reads a POINT child: a vertex without a position is dropped.
void ReadVertex(const CXMLReader& reader, std::vector<PolygonVertex>& vertices) {
  PolygonVertex vertex;
  if (!ReadPointAttribute(reader, L"pos", vertex.x, vertex.y)) return;
  int arc = kArcLine;
  ReadXmlIntAttribute(reader, L"arc", arc);
  vertex.arc = StoredArcKind(arc);
  // The presence of a control point, not the arc number, marks a curve. WriteXml stores a curve as
  // arc 0 plus `control`, so this test has to come after the arc has been read, or the 0 would
  // turn the curve into a straight piece.
  if (ReadPointAttribute(reader, L"control", vertex.controlX, vertex.controlY))
    vertex.arc = kArcCurve;
  vertices.push_back(vertex);
}

// The box (left, top)-(right, bottom) that grows by whole units, each
// running extreme truncated toward zero after every point.
class TruncatedBox {
 public:
  // Adding (1.5, 2) and then (7.9, -3.2) gives low = high = (1, 2) after the first point, and low
  // = (1, -3), high = (7, 2) after the second. The first point has to set both extremes, since
  // zeros as starting values would pull the box towards the origin.
  void Add(Point p) {
    if (empty) {
      low = high = {Truncated(p.x), Truncated(p.y)};
      empty = false;
      return;
    }
    low = {Truncated(std::min(low.x, p.x)), Truncated(std::min(low.y, p.y))};
    high = {Truncated(std::max(high.x, p.x)), Truncated(std::max(high.y, p.y))};
  }

  bool empty = true;
  Point low;
  Point high;
};

}  // namespace

// A null sheet is accepted and leaves style and fill at 0, as there are no options to take them
// from. Kind 33 starts with line style 1, which LoadBinaryTwoPoints does not replace because its
// record branches do not cover that kind.
CDrawPolygon::CDrawPolygon(CKestrolinDoc* sheet, int32_t polygonKind)
    : CDrawingObject(sheet), kind(polygonKind) {
  // A new object counts as complete until the first PlaceClick clears the flag, so one made by a
  // reader or by CommitCopy is ready for editing at once.
  awaitingFirstClick = true;
  if ((kind == 43 || kind == kPolygonType) && sheet != nullptr) {
    style = static_cast<int16_t>(sheet->options.typeStyles[kPolygonType]);
    fill = static_cast<int16_t>(sheet->options.typeFills[kPolygonType]);
  } else if (kind == 33) {
    style = 1;
  }
}

std::unique_ptr<CDrawingObject> CDrawPolygon::Clone() const {
  return std::make_unique<CDrawPolygon>(*this);
}

// --- Geometry ---

Point CDrawPolygon::SheetPosition(const PolygonVertex& vertex) const {
  return Plus(point1, {vertex.x, vertex.y});
}

// With no vertices yet, point 1 stands in, so the cursor constraint has a position to measure
// from.
Point CDrawPolygon::LastVertexPosition() const {
  return vertices.empty() ? point1 : SheetPosition(vertices.back());
}

std::vector<Point> CDrawPolygon::SheetOutline() const {
  std::vector<Point> points;
  points.reserve(outline.size());
  for (const Point& p : outline) points.push_back(Plus(point1, p));
  return points;
}

// Straight pieces add one point and curved ones 22, and outlineEnd records the running total.
// Vertices of kinds line, line, inner arc get outlineEnd 1, 2 and 24; FindNearest relies on these
// totals to get from an outline point back to its vertex.
void CDrawPolygon::BuildOutline() {
  outline.clear();
  Point previous{0.0, 0.0};
  for (PolygonVertex& vertex : vertices) {
    if (vertex.arc == kArcLine)
      outline.push_back({vertex.x, vertex.y});
    else
      AppendCurve(outline, previous, vertex, vertex.arc);
    vertex.outlineEnd = static_cast<int32_t>(outline.size());
    previous = {vertex.x, vertex.y};
  }
}

// `s` is taken by value because DrawRubberBand passes the last element of the same list that grows
// here; a reference would dangle once push_back reallocates. Callers pass offsets from point 1,
// but the arithmetic works in whatever system both ends share.
void CDrawPolygon::AppendCurve(std::vector<Point>& points, Point s, const PolygonVertex& end,
                               int32_t arc) {
  const Point e{end.x, end.y};
  const Point m{(s.x + e.x) / 2, (s.y + e.y) / 2};
  Point c1;
  Point c2;
  // The two arcs differ in the direction they leave the start. From (0, 0) to (10, 20) the
  // midpoint is (5, 10): the inner arc gets controls (5, 0) and (10, 10), leaving horizontally and
  // arriving vertically, while the outer arc gets (0, 10) and (5, 20), leaving vertically and
  // arriving horizontally.
  if (arc == kArcInner) {
    c1 = {m.x, s.y};
    c2 = {e.x, m.y};
  } else if (arc == kArcOuter) {
    c1 = {s.x, m.y};
    c2 = {m.x, e.y};
  } else {
    // The cubic form of the quadratic Bezier through the control point.
    const Point c{end.controlX, end.controlY};
    // With s.x = 0, c.x = 30 and e.x = 60 the cubic controls fall at x = 20 and x = 40.
    c1 = {s.x + 2.0 / 3.0 * (c.x - s.x), s.y + 2.0 / 3.0 * (c.y - s.y)};
    c2 = {e.x + 2.0 / 3.0 * (c.x - e.x), e.y + 2.0 / 3.0 * (c.y - e.y)};
  }
  points.push_back(s);
  // t accumulates 0.05 in double precision: twenty points, t = 0 to 0.95.
  for (double t = 0.0; t <= 1.0; t += 0.05) {
    const double u = 1.0 - t;
    const double b0 = u * u * u;
    const double b1 = 3.0 * u * u * t;
    const double b2 = 3.0 * u * t * t;
    const double b3 = t * t * t;
    points.push_back(
        {b0 * s.x + b1 * c1.x + b2 * c2.x + b3 * e.x, b0 * s.y + b1 * c1.y + b2 * c2.y + b3 * e.y});
  }
  // The loop stops short of t = 1, so the exact end is added here; the next piece starts from
  // precisely this vertex without a rounding gap.
  points.push_back(e);
}

// Works in sheet coordinates and then moves the offsets against the shift of point 1. With point 1
// at (100, 100) and vertices (0, 0) and (-20, 30), the box is (80, 100)-(100, 130), the shift is
// (-20, 0) and the vertices become (20, 0) and (0, 30), which are the same sheet positions as
// before.
void CDrawPolygon::Normalize() {
  // The box is measured on the outline, so a stale outline would give a wrong box; curves can also
  // reach beyond their vertices.
  BuildOutline();
  TruncatedBox box;
  for (const Point& p : SheetOutline()) box.Add(p);
  if (box.empty) {
    // Without points the box collapses onto point 1, which makes the shift zero and leaves point 2
    // equal to point 1.
    box.low = box.high = point1;
  } else {
    for (const PolygonVertex& vertex : vertices)
      if (vertex.arc == kArcCurve) box.Add(Plus(point1, {vertex.controlX, vertex.controlY}));
  }
  const Point shift = Minus(box.low, point1);
  for (PolygonVertex& vertex : vertices) {
    vertex.x -= shift.x;
    vertex.y -= shift.y;
    // For kinds without a control point these values are NaN and stay NaN through the subtraction,
    // so they need no test here.
    vertex.controlX -= shift.x;
    vertex.controlY -= shift.y;
  }
  point1 = box.low;
  point2 = box.high;
  // The offsets have changed relative to the new point 1, so the outline built at the top no
  // longer fits and must be built again.
  BuildOutline();
}

// Counts the edges that cross to the right of the point and answers whether the count is odd.
// Starting with `a` at the last point brings in the closing edge, so an open poly-line is tested
// as if its ends were joined.
bool CDrawPolygon::ContainsPoint(Point p) const {
  const std::vector<Point> points = SheetOutline();
  if (points.empty()) return false;
  bool inside = false;
  Point a = points.back();
  for (const Point& b : points) {
    // Horizontal edges are left out: they have no single crossing with a horizontal ray, and the
    // division by b.y - a.y below would be a division by zero.
    if (a.y != b.y) {
      double x = a.x;
      bool crosses;
      if (a.x == b.x) {
        crosses = p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
      } else {
        // The crossing is taken half a unit further along y than the point. For an edge from (0,
        // 0) to (10, 10) and p.y = 4 this gives x = 4.5. On a sloped edge, x lying between the
        // ends means the same as y lying between them, so the range test can use x.
        x = a.x + (p.y + 0.5 - a.y) * (b.x - a.x) / (b.y - a.y);
        crosses = x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x);
      }
      if (crosses && x > p.x) inside = !inside;
    }
    a = b;
  }
  return inside;
}

// --- Hit tests ---

double CDrawPolygon::DistanceTo(Point p) const {
  constexpr double kFar = 100.0;
  constexpr double kBoxReach = 10.0;
  if (p.x < std::min(point1.x, point2.x) - kBoxReach ||
      p.x > std::max(point1.x, point2.x) + kBoxReach ||
      p.y < std::min(point1.y, point2.y) - kBoxReach ||
      p.y > std::max(point1.y, point2.y) + kBoxReach)
    return kFar;
  if (fill != 0 && ContainsPoint(p)) return 0.0;
  const std::vector<Point> points = SheetOutline();
  double distance = kFar;
  for (size_t i = 1; i < points.size(); ++i)
    distance = std::min(distance, SegmentDistance(p, points[i - 1], points[i]));
  // The closing piece is not part of the outline and has to be measured separately. With two
  // points it would merely retrace the one existing piece.
  if ((fill != 0 || closed != 0) && points.size() > 2)
    distance = std::min(distance, SegmentDistance(p, points.back(), points.front()));
  return distance;
}

// Serves both a click, passed as a rectangle with equal sides, and a selection rectangle. A filled
// polygon or a real rectangle is tested against the pieces first and then by corners inside the
// shape; a click on an unfilled polygon falls through to the distance test at the end.
bool CDrawPolygon::IntersectsRect(double left, double right, double top, double bottom) const {
  if (!CDrawingObject::IntersectsRect(left, right, top, bottom)) return false;
  const bool single = left == right && top == bottom;
  const Point p{left, top};
  if (fill != 0 || !single) {
    const std::vector<Point> points = SheetOutline();
    for (size_t i = 1; i < points.size(); ++i) {
      if (CLineUtils::CrossesRect(points[i - 1], points[i], left, right, top, bottom)) return true;
      if (single && SegmentDistance(p, points[i - 1], points[i]) <= kOnSegmentTolerance)
        return true;
    }
    // A rectangle lying wholly inside an unfilled polygon does not touch it, unless the polygon is
    // the one shown in the property pane; then its interior counts as well.
    if (fill == 0 && paneShown == 0 && !single) return false;
    for (const Point corner :
         {Point{left, top}, Point{right, top}, Point{right, bottom}, Point{left, bottom}})
      if (ContainsPoint(corner)) return true;
    return false;
  }
  // An unfilled outline whose ends meet within half a unit is treated as a closed shape, so a
  // click in its interior hits it even when `closed` is not set.
  if (outline.size() > 2) {
    const Point gap = Minus(outline.back(), outline.front());
    if (std::hypot(gap.x, gap.y) <= 0.5 && ContainsPoint(p)) return true;
  }
  const double zoom = document != nullptr ? document->viewTransform.zoom : 1.0;
  // Dividing by the zoom turns the pixel reach into sheet units: at zoom 2 a click must land
  // within 5 units of a piece.
  return DistanceTo(p) < kPickPixels / zoom;
}

// Vertex and control grips are tried before the box grips, so they win where the two overlap.
// Among overlapping vertices the lowest index wins, and a vertex comes before its own control
// point.
int32_t CDrawPolygon::HandleAt(Point p) const {
  for (size_t i = 0; i < vertices.size(); ++i) {
    const PolygonVertex& vertex = vertices[i];
    if (WithinGrip(p, SheetPosition(vertex))) return kGripVertex + static_cast<int32_t>(i);
    if (vertex.arc == kArcCurve && WithinGrip(p, Plus(point1, {vertex.controlX, vertex.controlY})))
      return kGripControl + static_cast<int32_t>(i);
  }
  const RectTracker tracker(
      {TruncateToInt(point1.x - kTrackerMargin), TruncateToInt(point1.y - kTrackerMargin),
       TruncateToInt(point2.x + kTrackerMargin), TruncateToInt(point2.y + kTrackerMargin)},
      RectTracker::kDottedLine | RectTracker::kResizeOutside);
  const int hit = tracker.HitTest({TruncateToInt(p.x), TruncateToInt(p.y)});
  return hit == RectTracker::kHitMiddle ? kHitBody : hit;
}

// Folds the vertex and control codes of HandleAt into one grip code, as the caller needs no index
// here. A point that HandleAt does not catch can still hit the body through the outline test.
int32_t CDrawPolygon::HitCode(Point p) const {
  const int32_t handle = HandleAt(p);
  if (handle >= kGripVertex) return kHitGrip;
  if ((handle >= 0 && handle <= 7) || handle == kHitBody) return handle;
  return ContainsPoint(p) ? kHitBody : kHitNothing;
}

// Both indices are 0 for an empty polygon, so a caller must check the vertex count before using
// them as subscripts. The outline and the outlineEnd values must be up to date.
std::pair<int32_t, int32_t> CDrawPolygon::FindNearest(Point p) const {
  const std::vector<Point> points = SheetOutline();
  if (points.empty()) return {0, 0};
  // The piece that ends at outline point `end`; the closing piece first.
  double best = 1e10;
  size_t nearestEnd = 0;
  for (size_t end = 0; end < points.size(); ++end) {
    const Point start = end == 0 ? points.back() : points[end - 1];
    const double distance = SegmentDistance(p, start, points[end]);
    // With `<=` a later piece wins a tie. At a vertex shared by two pieces, both at distance 0,
    // the piece that leaves the vertex is therefore chosen over the one that arrives.
    if (distance <= best) {
      best = distance;
      nearestEnd = end;
    }
  }
  int32_t piece = 0;
  if (nearestEnd != 0) {
    for (size_t k = 0; k < vertices.size(); ++k) {
      // The first total above the index names the owner. With outlineEnd values 1, 2 and 24,
      // outline point 1 belongs to vertex 1 and point 5 to vertex 2.
      if (static_cast<size_t>(vertices[k].outlineEnd) > nearestEnd) {
        piece = static_cast<int32_t>(k);
        break;
      }
    }
  }
  best = 1e10;
  int32_t nearestVertex = 0;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Point d = Minus(SheetPosition(vertices[i]), p);
    // Squared distances order the vertices just as real distances do, so no root is needed.
    const double squared = d.x * d.x + d.y * d.y;
    if (squared < best) {
      best = squared;
      nearestVertex = static_cast<int32_t>(i);
    }
  }
  return {piece, nearestVertex};
}

// --- Kind constants and resources ---

bool CDrawPolygon::HasProperties() const { return object_kinds::kPolygon.hasProperties; }

std::wstring CDrawPolygon::GetDisplayName() const {
  return std::wstring(object_kinds::kPolygon.displayName);
}

int32_t CDrawPolygon::GetType() const { return kPolygonType; }

int32_t CDrawPolygon::GetContextMenuId() const { return object_kinds::kPolygon.contextMenu; }

int32_t CDrawPolygon::GetPlaceCommand() const { return object_kinds::kPolygon.placeCommand; }

bool CDrawPolygon::IsEmpty() const { return vertices.size() < 2; }

void CDrawPolygon::MarkResourcesUsed() const {
  document->options.styles.MarkUsed(style);
  document->options.fills.MarkUsed(fill);
}

void CDrawPolygon::SetLineStyleIndex(uint16_t index) { style = static_cast<int16_t>(index); }

void CDrawPolygon::SetFillStyleIndex(uint16_t index) { fill = static_cast<int16_t>(index); }

uint16_t CDrawPolygon::GetLineStyleIndex() const { return static_cast<uint16_t>(style); }

uint16_t CDrawPolygon::GetFillStyleIndex() const { return static_cast<uint16_t>(fill); }

// Answers ownAttributes, which ReadXml fills from the file, and not the list entry that `style`
// names; SetLineStyleIndex does not change this record.
bool CDrawPolygon::GetPenRecord(PENDATA& out) const {
  out = ownAttributes.pen;
  return true;
}

bool CDrawPolygon::GetBrushRecord(FILLDATA& out) const {
  out = ownAttributes.fill;
  return true;
}

// --- Files ---

void CDrawPolygon::WriteXml(CXMLWriter& writer) const {
  if (IsEmpty()) return;
  const DesignOptions& options = document->options;
  const ListOfStyles& pen = ResolveEntry(options.styles, style);
  const ListOfFillStyles& brush = ResolveEntry(options.fills, fill);
  writer.OpenTag(object_kinds::kPolygon.element);
  writer.AddAttribute(L"pos", XmlPointText(point1.x, point1.y));
  WriteXmlShortAttribute(writer, L"style", style);
  WriteXmlShortAttribute(writer, L"fill", fill);
  writer.AddAttribute(L"polygon", platform::FormatW(L"%d", closed));
  writer.AddAttribute(L"lstyle", platform::FormatW(L"%d", pen.style));
  writer.AddAttribute(L"lthickness", platform::FormatW(L"%d", pen.thickness));
  WriteXmlColorAttribute(writer, L"lcolor", pen.color);
  writer.AddAttribute(L"fstyle", platform::FormatW(L"%d", brush.fillStyle));
  WriteXmlColorAttribute(writer, L"fcolor", brush.color);
  for (const PolygonVertex& vertex : vertices) {
    writer.OpenTag(L"POINT");
    writer.AddAttribute(L"pos", XmlPointText(vertex.x, vertex.y));
    if (vertex.arc == kArcCurve) {
      // The curve is stored as a straight kind plus its control point; ReadVertex turns the pair
      // back into a curve.
      writer.AddAttribute(L"arc", L"0");
      writer.AddAttribute(L"control", XmlPointText(vertex.controlX, vertex.controlY));
    } else {
      writer.AddAttribute(L"arc", platform::FormatW(L"%d", vertex.arc));
    }
    writer.CloseTag();
  }
  writer.CloseTag();
}

void CDrawPolygon::ReadXml(CXMLReader& reader) {
  ReadPointAttribute(reader, L"pos", point1.x, point1.y);
  ReadXmlShortAttribute(reader, L"style", style);
  ReadXmlShortAttribute(reader, L"fill", fill);
  // A filled polygon is closed by definition here, so the stored flag matters for unfilled ones
  // alone. `fill` has to be read before this test.
  if (fill == 0)
    ReadXmlIntAttribute(reader, L"polygon", closed);
  else
    closed = 1;
  ReadXmlIntAttribute(reader, L"lstyle", ownAttributes.pen.style);
  ReadXmlIntAttribute(reader, L"lthickness", ownAttributes.pen.width);
  ReadXmlColorAttribute(reader, L"lcolor", ownAttributes.pen.color);
  ReadXmlIntAttribute(reader, L"fstyle", ownAttributes.fill.style);
  ReadXmlColorAttribute(reader, L"fcolor", ownAttributes.fill.color);
  vertices.clear();
  ReadXmlChildren(reader, [&](const std::wstring& name) {
    if (name == L"POINT") ReadVertex(reader, vertices);
  });

  DesignOptions& options = document->options;
  // The stored numbers are file indices and must be mapped to the sheet's lists before
  // AdoptStyleAsDefault looks up the entry. That call sets the sheet default from the mapped
  // index; the polygon's own style then comes from the pen values read above.
  style = options.styles.MapFileIndex(style);
  fill = options.fills.MapFileIndex(fill);
  AdoptStyleAsDefault();
  style = AddLineStyle(options.styles, ownAttributes.pen);
  if (ownAttributes.fill.style >= 0) fill = AddFillStyle(options.fills, ownAttributes.fill);
  Normalize();
}

int16_t CDrawPolygon::AdoptStyleAsDefault() {
  DesignOptions& options = document->options;
  const int16_t copy = AddLineStyle(options.styles, PenOf(ResolveEntry(options.styles, style)));
  options.typeStyles[kPolygonType] = static_cast<uint16_t>(copy);
  return copy;
}

// The record layout depends on the kind given to the constructor, so `kind` must be right before
// loading. Both readers leave `style` mapped to the sheet's list, which AdoptStyleAsDefault needs.
// The result is the byte count of the last read, not a total.
int CDrawPolygon::LoadBinary(CStream& stream) {
  const int got = kind == kPolygonType ? LoadBinaryVertices(stream) : LoadBinaryTwoPoints(stream);
  style = AdoptStyleAsDefault();
  Normalize();
  return got;
}

// Turns a two-point record into a polygon of two vertices: points (10, 20) and (50, 20) give the
// offsets (0, 0) and (40, 0). Kinds 42 and 46 make the piece an outer arc. Kinds 38 and 42 carry a
// line width byte, kinds 43 and 46 a style index; other kinds keep the constructor's style.
int CDrawPolygon::LoadBinaryTwoPoints(CStream& stream) {
  int got = CDrawingObject::LoadBinary(stream);
  vertices.assign({StraightVertex({0.0, 0.0}), StraightVertex(Minus(point2, point1))});
  if (kind == 42 || kind == 46) vertices.back().arc = kArcOuter;
  DesignOptions& options = document->options;
  if (kind == 38 || kind == 42) {
    uint8_t width = 0;
    got = stream.Read(&width, 1);
    style = AddLineStyle(options.styles, PENDATA{0, width, 0});
    fill = 0;
  } else if (kind == 43 || kind == 46) {
    uint16_t stored = 0;
    got = ReadStreamUInt16(stream, stored);
    style = options.styles.MapFileIndex(static_cast<int16_t>(stored));
    fill = 0;
  }
  return got;
}

int CDrawPolygon::LoadBinaryVertices(CStream& stream) {
  int32_t hasArcs = 0;
  uint32_t count = 0;
  int32_t x = 0;
  int32_t y = 0;
  ReadStreamInt32(stream, hasArcs);
  ReadStreamUInt32(stream, count);
  ReadStreamInt32(stream, x);
  int got = ReadStreamInt32(stream, y);
  point1 = {static_cast<double>(x), static_cast<double>(y)};
  vertices.clear();
  // The vertices are read one by one rather than sized by the stored count,
  // so a count larger than the stream ends with the stream.
  for (uint32_t i = 0; i < count && got == 4; ++i) {
    ReadStreamInt32(stream, x);
    got = ReadStreamInt32(stream, y);
    int32_t arc = kArcLine;
    if (hasArcs != 0 && got == 4) got = ReadStreamInt32(stream, arc);
    // A vertex that the stream cuts short is dropped whole, so no half-read position or arc enters
    // the list.
    if (got < 4) break;
    PolygonVertex vertex = StraightVertex({static_cast<double>(x), static_cast<double>(y)});
    vertex.arc = StoredArcKind(arc);
    vertices.push_back(vertex);
  }
  uint16_t storedStyle = 0;
  uint16_t storedFill = 0;
  ReadStreamUInt16(stream, storedStyle);
  got = ReadStreamUInt16(stream, storedFill);
  DesignOptions& options = document->options;
  style = options.styles.MapFileIndex(static_cast<int16_t>(storedStyle));
  fill = options.fills.MapFileIndex(static_cast<int16_t>(storedFill));
  return got;
}

// --- Drawing ---

void CDrawPolygon::Invalidate(int32_t flag) {
  if (document == nullptr) return;
  double left = std::min(point1.x, point2.x);
  double right = std::max(point1.x, point2.x);
  double top = std::min(point1.y, point2.y);
  double bottom = std::max(point1.y, point2.y);
  for (const Point& p : SheetOutline()) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  document->InvalidateRect(left, top, right, bottom, flag, kInvalidateMargin, false);
}

void CDrawPolygon::Draw(CContext& context, int32_t mode, int32_t, int32_t) {
  DesignOptions& options = document->options;
  context.SelectPen(PenOf(ResolveEntry(options.styles, style)), mode,
                    options.colours[ColourKey::SELECTED_COLOR],
                    options.colours[ColourKey::ID_SELECTABLE_COLOR]);
  context.SetROP2(kRopCopyPen);
  const Point origin = Plus(point1, offset);
  // The fill is drawn for a complete polygon; while it is being drawn or highlighted, the line
  // alone appears.
  if (awaitingFirstClick && fill != 0 && mode != kDrawHighlighted) {
    const FILLDATA brush = FillOf(ResolveEntry(options.fills, fill));
    context.Polygon(outline, origin, &brush);
    return;
  }
  if (closed != 0 && outline.size() > 2) {
    // The first point is repeated in a copy, because FindNearest and the other readers of
    // `outline` expect it without the extra point.
    std::vector<Point> loop = outline;
    loop.push_back(outline.front());
    context.Polygon(loop, origin, nullptr);
  } else {
    context.Polygon(outline, origin, nullptr);
  }
  if (!awaitingFirstClick) DrawRubberBand(context, origin);
}

// Previews the piece from the last vertex to the cursor. With an axis lock it goes around a
// corner: from (10, 10) to (40, 30), horizontal first, it passes (40, 10). PlaceClick commits just
// that first leg, and the second remains as the next preview.
void CDrawPolygon::DrawRubberBand(CContext& context, Point origin) const {
  const PolygonDrawState& state = SharedPolygonDrawState();
  const Point last = outline.empty() ? Point{0.0, 0.0} : outline.back();
  const Point cursor = Minus(point2, point1);
  std::vector<Point> band{last};
  if (state.axisLock == kAxisLockHorizontalFirst)
    band.push_back({cursor.x, last.y});
  else if (state.axisLock == kAxisLockVerticalFirst)
    band.push_back({last.x, cursor.y});
  if (state.nextArc == kArcLine) {
    band.push_back(cursor);
  } else {
    PolygonVertex end = StraightVertex(cursor);
    AppendCurve(band, band.back(), end, state.nextArc);
  }
  context.Polygon(band, origin, nullptr);
}

void CDrawPolygon::DrawSelection(CContext& context) {
  context.SelectPenEx(0, 1, 0, kDrawNormal, 0, 0);
  context.SelectHollowBrush();
  const auto mark = [&context](Point p) {
    context.Rectangle({p.x - 1, p.y - 1, p.x + 1, p.y + 1});
  };
  for (const PolygonVertex& vertex : vertices) {
    mark(SheetPosition(vertex));
    if (vertex.arc == kArcCurve) mark(Plus(point1, {vertex.controlX, vertex.controlY}));
  }
  // The tracker needs a current box, and MoveHandle leaves the box unadjusted after a vertex or
  // control point has moved. Painting the selection thus writes to the object: point 1, point 2
  // and the offsets may change, though the sheet positions marked above do not.
  Normalize();
  context.DrawTracker({point1.x - kTrackerMargin, point1.y - kTrackerMargin,
                       point2.x + kTrackerMargin, point2.y + kTrackerMargin});
}

// --- Properties ---

void CDrawPolygon::ShowProperties(int32_t flag) {
  awaitingFirstClick = true;
  DesignOptions& options = document->options;
  options.typeStyles[kPolygonType] = static_cast<uint16_t>(style);
  options.typeFills[kPolygonType] = static_cast<uint16_t>(fill);
  options.polygonClosed = closed;
  paneShown = flag;
  if (flag == 0) {
    SharedPolygonDrawState().axisLock = kAxisLockNone;
  } else if (IPropertyPanes* panes = GetPropertyPanes()) {
    panes->LoadLineAndFill(*document, *this);
  }
}

void CDrawPolygon::RefreshProperties() {
  Invalidate(1);
  IPropertyPanes* panes = GetPropertyPanes();
  if (paneShown != 0 && panes != nullptr && panes->HasToolWindow())
    panes->ShowEmptyPane(GetType());
  paneShown = 0;
}

void CDrawPolygon::ApplyDefaults() {
  Invalidate(1);
  DesignOptions& options = document->options;
  style = static_cast<int16_t>(options.typeStyles[kPolygonType]);
  fill = static_cast<int16_t>(options.typeFills[kPolygonType]);
  closed = options.polygonClosed;
  Invalidate(1);
}

// --- Drawing with the mouse ---

void CDrawPolygon::ConstrainCursor() {
  PolygonDrawState& state = SharedPolygonDrawState();
  const Point last = LastVertexPosition();
  Point& cursor = point2;
  if (state.mode == kPolygonModeOrthogonal) {
    // The lock changes when the cursor is level with the last vertex on an axis and otherwise
    // keeps its earlier value. Moving straight up or down and then sideways therefore gives a
    // vertical first leg. On the vertex itself both tests match and horizontal wins.
    if (cursor.x == last.x) state.axisLock = kAxisLockVerticalFirst;
    if (cursor.y == last.y || state.axisLock == kAxisLockNone)
      state.axisLock = kAxisLockHorizontalFirst;
    return;
  }
  state.axisLock = kAxisLockNone;
  if (state.mode != kPolygonModeOblique) return;
  const double dx = std::fabs(last.x - cursor.x);
  const double dy = std::fabs(last.y - cursor.y);
  // One axis wins when it is more than twice the other. From (0, 0), the cursor (10, 30) snaps to
  // (0, 30) and (30, 10) to (30, 0); (20, 15) is neither, so x takes the length of dy and the
  // result is the diagonal (15, 15).
  if (dy > dx && std::fabs(dx - dy) > dx)
    cursor.x = Truncated(last.x);
  else if (std::fabs(dx - dy) > dy)
    cursor.y = Truncated(last.y);
  else
    cursor.x = cursor.x > last.x ? Truncated(last.x + dy) : Truncated(last.x - dy);
}

void CDrawPolygon::PlaceMove(Point snapped, Point) {
  if (awaitingFirstClick) return;
  Invalidate(1);
  point2 = snapped;
  BuildOutline();
  ConstrainCursor();
  Invalidate(1);
}

// The first click fixes point 1 and stores a vertex at offset (0, 0); later clicks add the
// constrained position. The false result is the same on both paths.
bool CDrawPolygon::PlaceClick(Point snapped, Point) {
  if (document != nullptr) document->StartUndoStep();
  point2 = snapped;
  if (awaitingFirstClick) {
    point1 = snapped;
    awaitingFirstClick = false;
    vertices.push_back(StraightVertex({0.0, 0.0}));
    Invalidate(1);
    return false;
  }
  ConstrainCursor();
  Invalidate(1);
  const PolygonDrawState& state = SharedPolygonDrawState();
  const Point last = LastVertexPosition();
  Point position = point2;
  if (state.axisLock == kAxisLockHorizontalFirst)
    position = {Truncated(point2.x), Truncated(last.y)};
  else if (state.axisLock == kAxisLockVerticalFirst)
    position = {Truncated(last.x), Truncated(point2.y)};
  PolygonVertex vertex = StraightVertex(Minus(position, point1));
  vertex.arc = state.nextArc;
  // A click that yields the last vertex's position again adds nothing, which lets
  // CompletePlacement click twice without creating a piece of zero length.
  if (vertices.empty() || vertex.x != vertices.back().x || vertex.y != vertices.back().y)
    vertices.push_back(vertex);
  BuildOutline();
  Invalidate(1);
  awaitingFirstClick = false;
  // The new vertex is now the one to measure from. After the first leg from (10, 10) to (40, 10)
  // with the cursor at (40, 30), the lock turns to vertical first, so the preview runs straight
  // down x = 40.
  ConstrainCursor();
  Invalidate(1);
  return false;
}

void CDrawPolygon::PlaceClickFinish(Point snapped, Point) { CompletePlacement(snapped); }

bool CDrawPolygon::PlaceFinish(Point, Point) {
  if (document != nullptr && document->owner != nullptr)
    document->owner->ShowContextMenu(kMenuPolygonTool);
  return true;
}

CDrawingObject* CDrawPolygon::CommitCopy() {
  auto copy = std::make_unique<CDrawPolygon>(document, 43);
  // Set before CopyBaseState, so the tool already reads as complete whatever that call takes over
  // into the copy.
  awaitingFirstClick = true;
  copy->CopyBaseState(*this);
  copy->kind = kind;
  copy->paneShown = paneShown;
  copy->closed = closed;
  copy->style = style;
  copy->fill = fill;
  copy->vertices = vertices;
  copy->outline = outline;
  return CommitToSheet(std::move(copy));
}

void CDrawPolygon::CompletePlacement(Point p) {
  const Point snapped{SnapToGrid(document->grid, p.x), SnapToGrid(document->grid, p.y)};
  // In orthogonal mode a click commits one leg, so two are needed to reach the cursor: from (10,
  // 10) to (40, 30) the first adds (40, 10) and the second (40, 30). In any-angle mode the second
  // finds the same position and adds nothing.
  if (!awaitingFirstClick) PlaceClick(snapped, p);
  PlaceClick(snapped, p);
  CDrawingObject* copy = CommitCopy();
  vertices.clear();
  outline.clear();
  CKestrolinDoc* sheet = document;
  sheet->ClearSelection();
  sheet->Select(copy);
  // This tool is the sheet's current tool: the edit tracker replaces and
  // destroys it, so nothing of it is touched afterwards.
  sheet->SetEditTool();
}

// --- Editing a complete polygon ---

void CDrawPolygon::ApplyEditCommand(int32_t command, Point p) {
  if (!awaitingFirstClick) {
    PolygonDrawState& state = SharedPolygonDrawState();
    switch (command) {
      case kCommandPolygonOrthogonal:
        state = {kPolygonModeOrthogonal, kArcLine, state.axisLock};
        break;
      case kCommandPolygonOblique:
        state = {kPolygonModeOblique, kArcLine, state.axisLock};
        break;
      case kCommandPolygonAnyAngle:
        state = {kPolygonModeAnyAngle, kArcLine, state.axisLock};
        break;
      case kCommandPolygonInnerArc:
        // Arcs go with any-angle mode, in which ConstrainCursor leaves the cursor where it is, so
        // the arc ends at the clicked point.
        state = {kPolygonModeAnyAngle, kArcInner, state.axisLock};
        break;
      case kCommandPolygonOuterArc:
        state = {kPolygonModeAnyAngle, kArcOuter, state.axisLock};
        break;
      default:
        break;
    }
    return;
  }
  Invalidate(1);
  ApplyVertexCommand(command, p);
  Normalize();
  Invalidate(1);
}

void CDrawPolygon::ApplyVertexCommand(int32_t command, Point p) {
  const std::pair<int32_t, int32_t> found = FindNearest(p);
  const int32_t piece = found.first;
  const int32_t nearest = found.second;
  const Point snapped{SnapToGrid(document->grid, p.x), SnapToGrid(document->grid, p.y)};
  const Point offset = Minus(snapped, point1);
  const auto reshape = [&](int32_t arc) {
    // Piece 0 stands for the closing piece or the start vertex, neither of which has a stored kind
    // to change.
    if (piece > 0) vertices[static_cast<size_t>(piece)].arc = arc;
  };
  switch (command) {
    case kCommandPolygonAnyAngle:
      reshape(kArcLine);
      break;
    case kCommandPolygonInnerArc:
      reshape(kArcInner);
      break;
    case kCommandPolygonOuterArc:
      reshape(kArcOuter);
      break;
    case kCommandPolygonToCurve:
      if (piece > 0) {
        PolygonVertex& vertex = vertices[static_cast<size_t>(piece)];
        vertex.arc = kArcCurve;
        vertex.controlX = offset.x;
        vertex.controlY = offset.y;
      }
      break;
    case kCommandPolygonInsertVertex:
      // The new vertex goes before the one that ends the nearest piece, splitting that piece; the
      // part after it keeps the old kind. For the closing piece the vertex goes to the front of
      // the list. Normalize in the caller then corrects point 1.
      vertices.insert(vertices.begin() + piece, StraightVertex(offset));
      break;
    case kCommandPolygonDeleteVertex: {
      const int32_t handle = HandleAt(p);
      // On a control grip the command straightens the curve and keeps the vertex. Elsewhere it
      // removes the nearest vertex, provided at least two remain.
      if (handle >= kGripControl && handle < kGripControl + static_cast<int32_t>(vertices.size()))
        vertices[static_cast<size_t>(handle - kGripControl)].arc = kArcLine;
      else if (vertices.size() > 2)
        vertices.erase(vertices.begin() + nearest);
      break;
    }
    default:
      break;
  }
}

// Moves one control point, one vertex or the box, depending on the code range. Codes outside these
// ranges change nothing. Normalize is not called here, so point 1 and the offsets keep their
// meaning between two steps of a drag.
void CDrawPolygon::MoveHandle(int32_t handle, Point& delta) {
  Invalidate(1);
  const int32_t count = static_cast<int32_t>(vertices.size());
  if (handle >= kGripControl && handle < kGripControl + count) {
    PolygonVertex& vertex = vertices[static_cast<size_t>(handle - kGripControl)];
    vertex.controlX += delta.x;
    vertex.controlY += delta.y;
  } else if (handle >= kGripVertex && handle < kGripVertex + count) {
    PolygonVertex& vertex = vertices[static_cast<size_t>(handle - kGripVertex)];
    vertex.x += delta.x;
    vertex.y += delta.y;
  } else if ((handle >= 0 && handle <= 8) || handle == kHitBody) {
    ScaleToBox(handle, delta);
  }
  BuildOutline();
  Invalidate(1);
}

// Scaling offsets from point 1 holds the opposite side still, provided point 1 is the top-left
// corner. Dragging the left side of a 100-unit box by 20 moves point1.x by 20 and gives sx = 0.8;
// a vertex at offset 100 goes to 80 and so stays at its sheet position. The handle must be 0 to 8
// or kHitBody.
void CDrawPolygon::ScaleToBox(int32_t handle, Point delta) {
  // The sides each grip moves: left, top, right, bottom.
  static constexpr bool kMoves[9][4] = {
      {true, true, false, false},  {false, true, true, false},  {false, false, true, true},
      {true, false, false, true},  {false, true, false, false}, {false, false, true, false},
      {false, false, false, true}, {true, false, false, false}, {true, true, true, true}};
  const bool(&moves)[4] = kMoves[handle == kHitBody ? 8 : handle];
  const Point oldSize = Minus(point2, point1);
  if (moves[0]) point1.x += delta.x;
  if (moves[1]) point1.y += delta.y;
  if (moves[2]) point2.x += delta.x;
  if (moves[3]) point2.y += delta.y;
  const Point newSize = Minus(point2, point1);
  double sx = std::fabs(newSize.x) / std::fabs(oldSize.x);
  double sy = std::fabs(newSize.y) / std::fabs(oldSize.y);
  // A box of zero width or height divides by zero and gives infinity or NaN; factor 1 then leaves
  // the offsets on that axis as they are.
  if (!std::isfinite(sx)) sx = 1.0;
  if (!std::isfinite(sy)) sy = 1.0;
  for (PolygonVertex& vertex : vertices) {
    vertex.x *= sx;
    vertex.y *= sy;
    vertex.controlX *= sx;
    vertex.controlY *= sy;
  }
}

// Each position is turned on the sheet and stored as an offset from the old point 1, which is not
// turned itself; Normalize then finds the new corner. Swapping by kArcInner + kArcOuter - arc
// gives 1 + 2 - 1 = 2 and back, matching the exchange of horizontal and vertical starts in
// AppendCurve.
void CDrawPolygon::Rotate(Point centre, int32_t how) {
  if (how != kRotateCounterClockwise && how != kRotateClockwise && how != kRotateMirror) return;
  const auto turn = [&](double& x, double& y) {
    const Point turned = Minus(TurnPoint(Plus(point1, {x, y}), centre, how), point1);
    x = turned.x;
    y = turned.y;
  };
  for (PolygonVertex& vertex : vertices) {
    turn(vertex.x, vertex.y);
    turn(vertex.controlX, vertex.controlY);
    // A quarter turn makes an inner arc outer and back; a mirror keeps them.
    if (how != kRotateMirror && (vertex.arc == kArcInner || vertex.arc == kArcOuter))
      vertex.arc = kArcInner + kArcOuter - vertex.arc;
  }
  Normalize();
}
