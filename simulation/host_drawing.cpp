// A model's drawing on its placed component. From its Refresh on the display
// thread, a model fills frames of the component's dynamic display list:
// clones of the symbol's graphic groups in pens, fills and texts of its
// choice, and rectangles and ellipses in its current drawing attributes,
// each frame ended by a marker. The view draws one complete frame per paint
// (CDrawMethod::Draw). The styles the objects take are found or added in the
// sheet's tables under the sheet's resource-table lock, once a run for each
// (StyleIndexCache); the list is the component's, under its frame lock.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/symbol_record.h"
#include "schematic/draw_method.h"
#include "schematic/draw_polygon.h"
#include "schematic/draw_square.h"
#include "schematic/draw_text.h"
#include "schematic/list_of_fill_styles.h"
#include "schematic/list_of_styles.h"
#include "simulation/frame_call_log.h"
#include "simulation/host_services.h"

namespace {

// The marker that ends a frame: a rectangle of this size, never drawn, with
// a negative user value.
constexpr double kMarkerSize = 10;
void* const kFrameMarker = reinterpret_cast<void*>(intptr_t{-1});

// The kind of the poly-lines models add.
constexpr int32_t kModelPolylineKind = 51;

constexpr INT kBoldWeight = 700;
constexpr INT kNormalWeight = 400;

// a * b / c rounded to the nearest integer, halves away from zero.
INT MulDiv(INT a, INT b, INT c) {
  return static_cast<INT>(std::llround(static_cast<double>(a) * b / c));
}

// Gives `object` the pen and, when `fill` has a style of 0 or more, the
// fill, both found or added in the sheet's tables (through `indices`).
void TakeStyles(CKestrolinDoc* sheet, StyleIndexCache& indices, CDrawingObject& object,
                const PENDATA* pen, const FILLDATA* fill) {
  if (sheet == nullptr) return;
  if (pen != nullptr) object.SetLineStyleIndex(indices.LineStyle(*sheet, *pen));
  if (fill != nullptr && fill->style >= 0) {
    object.SetFillStyleIndex(indices.FillStyle(*sheet, *fill));
  }
}

// A new object of the sheet; its constructor takes its kind's defaults from
// the sheet's tables.
template <typename Object>
std::unique_ptr<Object> MakeOnSheet(CKestrolinDoc* sheet, int32_t kind) {
  std::unique_lock<std::mutex> lock;
  if (sheet != nullptr) lock = std::unique_lock<std::mutex>(sheet->resourceTableLock);
  return std::make_unique<Object>(sheet, kind);
}

// Gives a new object the current pen and, when its style is 0 or more, the
// current fill; it is unfilled otherwise.
void TakeCurrentStyles(CKestrolinDoc* sheet, CDrawingObject& object, HostState& host) {
  object.SetFillStyleIndex(0);
  TakeStyles(sheet, host.styleIndices, object, &host.drawAttributes.pen,
             &host.drawAttributes.fill);
}

// A rectangle or an ellipse in the box of the two corners, at `offset`, in
// the current attributes.
std::unique_ptr<CDrawSquare> NewBox(CKestrolinDoc* sheet, int32_t kind, HostState& host,
                                    Point corner1, Point corner2, Point offset) {
  std::unique_ptr<CDrawSquare> box = MakeOnSheet<CDrawSquare>(sheet, kind);
  box->awaitingFirstClick = false;
  box->point1 = corner1;
  box->point2 = corner2;
  box->offset = offset;
  TakeCurrentStyles(sheet, *box, host);
  return box;
}

// A finished poly-line through `vertices` (offsets from `first`) in the
// current attributes.
std::unique_ptr<CDrawPolygon> NewPolyline(CKestrolinDoc* sheet, HostState& host, Point first,
                                          const std::vector<Point>& vertices, Point offset) {
  std::unique_ptr<CDrawPolygon> line = MakeOnSheet<CDrawPolygon>(sheet, kModelPolylineKind);
  line->point1 = first;
  line->point2 = first;
  for (const Point& vertex : vertices) {
    PolygonVertex added;
    added.x = vertex.x;
    added.y = vertex.y;
    line->vertices.push_back(added);
    line->point2 = {std::max(line->point2.x, first.x + vertex.x),
                    std::max(line->point2.y, first.y + vertex.y)};
  }
  line->BuildOutline();
  line->offset = offset;
  TakeCurrentStyles(sheet, *line, host);
  return line;
}

// The object has a text (texts, labels, bus names, note texts).
bool CarriesText(const CDrawingObject& object) {
  TEXTDATA own{};
  if (!object.GetTextAndColor(own)) return false;
  std::free(const_cast<wchar_t*>(own.text));
  return true;
}

POINT2D Difference(const double a[2], const double b[2]) { return {a[0] - b[0], a[1] - b[1]}; }

void Write(const POINT2D& point, double out[2]) {
  out[0] = point.x;
  out[1] = point.y;
}

}  // namespace

// Frames.

void* CDrawMethod::EndFrame() {
  std::unique_ptr<CDrawSquare> marker = NewBox(document, CDrawSquare::kRectangle, Host(),
                                               {0, 0}, {kMarkerSize, kMarkerSize}, {0, 0});
  marker->userData = kFrameMarker;
  CDrawSquare* node = marker.get();
  AppendFrameMarker(std::move(marker));
  if (frameCallLog) frameCallLog->EndFrame();
  // While the view does not paint, frames would pile up for good.
  const std::lock_guard<std::mutex> lock(frameLock);
  while (Host().frameCount > kQueuedFrameLimit) DropOldestFrame();
  return node;
}

// A group graphic that carries a text takes the model's text in a copy of
// its own; every other graphic is drawn as its group holds it, in the pen
// and fill given, or else in its own.
void CDrawMethod::DrawGroup(INT group, const PENDATA* pen, const FILLDATA* fill,
                            const TEXTDATA* text, double dx, double dy) {
  if (frameCallLog) frameCallLog->Record(group, pen, fill, text, dx, dy);
  HostState& host = Host();
  const auto found = host.graphicGroups.find(group);
  if (found == host.graphicGroups.end()) return;
  host.currentGroup = group;
  for (const CDrawingObject* source : found->second) {
    PENDATA ownPen{};
    FILLDATA ownFill{};
    const PENDATA* usePen = pen != nullptr ? pen : source->GetPenRecord(ownPen) ? &ownPen : nullptr;
    const FILLDATA* useFill =
        fill != nullptr ? fill : source->GetBrushRecord(ownFill) ? &ownFill : nullptr;
    if (text != nullptr && CarriesText(*source)) {
      std::unique_ptr<CDrawingObject> copy = source->Clone();
      copy->offset = {dx, dy};
      TakeStyles(document, host.styleIndices, *copy, usePen, useFill);
      copy->SetTextAndColor(*text);
      AppendFrameGraphic(std::move(copy));
      continue;
    }
    FrameGraphic graphic{nullptr, source, {dx, dy}, source->GetLineStyleIndex(),
                         source->GetFillStyleIndex()};
    if (document != nullptr && usePen != nullptr) {
      graphic.lineStyle = host.styleIndices.LineStyle(*document, *usePen);
    }
    if (document != nullptr && useFill != nullptr && useFill->style >= 0) {
      graphic.fillStyle = host.styleIndices.FillStyle(*document, *useFill);
    }
    AppendGroupGraphic(graphic);
  }
}

void CDrawMethod::DrawGroupWithText(INT group, const TEXTDATA* text, double dx, double dy) {
  DrawGroup(group, nullptr, nullptr, text, dx, dy);
}

void CDrawMethod::DrawGroupFilled(INT group, const FILLDATA* fill, double dx, double dy) {
  DrawGroup(group, nullptr, fill, nullptr, dx, dy);
}

void CDrawMethod::DrawGroupWithPen(INT group, const PENDATA* pen, double dx, double dy) {
  DrawGroup(group, pen, nullptr, nullptr, dx, dy);
}

void CDrawMethod::DrawGroupAt(INT group, double dx, double dy) {
  DrawGroup(group, nullptr, nullptr, nullptr, dx, dy);
}

// The current drawing attributes.

// Texts added later take the colour too.
void CDrawMethod::SetLineColor(COLORREF color) {
  Host().drawAttributes.pen.color = color;
  Host().drawAttributes.textColor = color;
}

void CDrawMethod::SetLineWidth(INT width) { Host().drawAttributes.pen.width = width; }

void CDrawMethod::SetLineStyle(INT style) {
  if (style >= 0 && style <= 4) Host().drawAttributes.pen.style = style;
}

void CDrawMethod::SetFillColor(COLORREF color) { Host().drawAttributes.fill.color = color; }

void CDrawMethod::SetFillStyle(INT style) {
  if (style >= -1 && style <= 6) Host().drawAttributes.fill.style = style;
}

void CDrawMethod::SetFont(const LOGFONTW* font) {
  if (font != nullptr) static_cast<LOGFONTW&>(Host().drawAttributes.font) = *font;
}

// Longer names are cut to the 31 characters the record holds.
void CDrawMethod::SetFontFace(LPCWSTR face) {
  Host().drawAttributes.font.SetFaceName(face != nullptr ? face : L"");
}

void CDrawMethod::SetFontSize(INT points) {
  const int32_t dpi = Host().hostServices != nullptr ? Host().hostServices->screenDpiY : HostServices{}.screenDpiY;
  Host().drawAttributes.font.lfHeight = -MulDiv(points, dpi, 72);
}

void CDrawMethod::SetFontBold(BOOL bold) {
  Host().drawAttributes.font.lfWeight = bold != 0 ? kBoldWeight : kNormalWeight;
}

void CDrawMethod::SetFontItalic(BOOL italic) { Host().drawAttributes.font.lfItalic = italic != 0; }

void CDrawMethod::SetFontUnderline(BOOL underline) {
  Host().drawAttributes.font.lfUnderline = underline != 0;
}

void CDrawMethod::SetFontHeight(INT height) { Host().drawAttributes.font.lfHeight = height; }

void CDrawMethod::SetFontWidth(INT width) { Host().drawAttributes.font.lfWidth = width; }

// Single objects in the current attributes.

void* CDrawMethod::AddRectangle(const double corners[4], const double offset[2]) {
  return AddRectangleAt(corners[0], corners[1], corners[2], corners[3], offset[0], offset[1]);
}

void* CDrawMethod::AddRectangleAt(double x1, double y1, double x2, double y2, double dx,
                                  double dy) {
  std::unique_ptr<CDrawSquare> box = NewBox(document, CDrawSquare::kRectangle, Host(),
                                            {x1, y1}, {x2, y2}, {dx, dy});
  CDrawSquare* node = box.get();
  AppendFrameGraphic(std::move(box));
  return node;
}

void* CDrawMethod::AddEllipse(const double corners[4], const double offset[2]) {
  return AddEllipseAt(corners[0], corners[1], corners[2], corners[3], offset[0], offset[1]);
}

void* CDrawMethod::AddEllipseAt(double x1, double y1, double x2, double y2, double dx,
                                double dy) {
  std::unique_ptr<CDrawSquare> box = NewBox(document, CDrawSquare::kEllipse, Host(),
                                            {x1, y1}, {x2, y2}, {dx, dy});
  CDrawSquare* node = box.get();
  AppendFrameGraphic(std::move(box));
  return node;
}

void* CDrawMethod::AddLine(const double ends[4], const double offset[2]) {
  return AddLineAt(ends[0], ends[1], ends[2], ends[3], offset[0], offset[1]);
}

void* CDrawMethod::AddLineAt(double x1, double y1, double x2, double y2, double dx, double dy) {
  std::unique_ptr<CDrawPolygon> line =
      NewPolyline(document, Host(), {x1, y1}, {{0, 0}, {x2 - x1, y2 - y1}}, {dx, dy});
  line->point2 = {x2, y2};
  CDrawPolygon* node = line.get();
  AppendFrameGraphic(std::move(line));
  return node;
}

// The points are the vertices, offsets from the first corner at `position`;
// their storage is released.
void CDrawMethod::AddPolygon(POINT2DVECTOR points, const double position[2]) {
  std::vector<Point> vertices;
  for (const POINT2D* point = points.first; point != nullptr && point != points.last; ++point) {
    vertices.push_back({point->x, point->y});
  }
  VectorFree(&points);
  AppendFrameGraphic(
      NewPolyline(document, Host(), {position[0], position[1]}, vertices, {0, 0}));
}

// The text takes the current text colour and font; unlike the sheet's own
// texts, it does not make that font the sheet's default for texts.
void* CDrawMethod::AddText(double x, double y, double dx, double dy, LPCWSTR text,
                           INT direction) {
  std::unique_ptr<CDrawText> added = MakeOnSheet<CDrawText>(document, CDrawText::kText);
  added->awaitingFirstClick = false;
  added->point1 = {x, y};
  added->point2 = added->point1;
  added->offset = {dx, dy};
  added->direction = direction > 2 ? DirectionRight : DirectionUp;
  added->color = Host().drawAttributes.textColor;
  added->text = text != nullptr ? text : L"";
  if (document != nullptr) {
    const std::lock_guard<std::mutex> lock(document->resourceTableLock);
    added->font = document->options.AddFont(Host().drawAttributes.font);
  }
  CDrawText* node = added.get();
  AppendFrameGraphic(std::move(added));
  return node;
}

// Geometry of the graphic groups: a group's size is the absolute width and
// height of its part drawing. Parts lie with the lower right corner of their
// drawing at the symbol's origin, so a group's position relative to the top
// left corner of group 0 is its size minus group 0's.

BOOL CDrawMethod::GetGroupRect(INT group, double size[2]) {
  const auto found = groupSizes.find(group);
  if (size == nullptr || found == groupSizes.end()) return FALSE;
  size[0] = std::fabs(found->second.x);
  size[1] = std::fabs(found->second.y);
  return TRUE;
}

BOOL CDrawMethod::GetCurrentGroupRect(double size[2]) { return GetGroupRect(Host().currentGroup, size); }

POINT2D CDrawMethod::GetGroupPosition(INT group) {
  double body[2];
  double part[2];
  if (!GetGroupRect(0, body)) return {0, 0};
  if (group == 0) return {-body[0], -body[1]};
  if (!GetGroupRect(group, part)) return {0, 0};
  return Difference(part, body);
}

void CDrawMethod::GetGroupPositionOf(INT group, double position[2]) {
  Write(GetGroupPosition(group), position);
}

// Unlike GetGroupPosition, the current group 0 gives (0, 0).
POINT2D CDrawMethod::GetCurrentGroupPosition() {
  double body[2];
  double part[2];
  if (!GetGroupRect(Host().currentGroup, part) || !GetGroupRect(0, body)) return {0, 0};
  return Difference(part, body);
}

void CDrawMethod::GetCurrentGroupPositionOf(double position[2]) {
  Write(GetCurrentGroupPosition(), position);
}

BOOL CDrawMethod::GetLastChildCorners(double first[2], double second[2], BOOL withOffset) {
  const std::lock_guard<std::mutex> lock(frameLock);
  if (Host().dynamicGraphics.empty()) return FALSE;
  const FrameGraphic& graphic = Host().dynamicGraphics.back();
  const CDrawingObject& last = graphic.object != nullptr ? *graphic.object : *graphic.source;
  const Point offset = graphic.object != nullptr ? last.offset : graphic.offset;
  const Point shift = withOffset != 0 ? offset : Point{0, 0};
  first[0] = last.point1.x + shift.x;
  first[1] = last.point1.y + shift.y;
  second[0] = last.point2.x + shift.x;
  second[1] = last.point2.y + shift.y;
  return TRUE;
}

// The group map.

void CDrawMethod::PrepareForRun() {
  CDrawingObject::PrepareForRun();
  BuildGraphicGroups();
}

void CDrawMethod::BuildGraphicGroups() {
  std::map<int32_t, std::list<CDrawingObject*>> groups;
  std::map<int32_t, Point> sizes;
  if (CSymbolRecord* symbol = GetSymbol()) {
    for (int32_t part = 0; part < symbol->partsPerPackage; ++part) {
      DrawingObjectList drawing;
      if (!symbol->GetPartGraphics(part, showPower != 0, drawing)) continue;
      std::list<CDrawingObject*>& group = groups[part];
      for (const CDrawingObject* object : drawing) {
        std::unique_ptr<CDrawingObject> copy = object->Clone();
        copy->document = document;
        group.push_back(copy.release());
      }
      sizes[part] = symbol->GetPartSize(part, showPower != 0);
    }
  }
  Host().styleIndices.Clear();
  const std::lock_guard<std::mutex> lock(frameLock);
  Host().DetachFrameGraphics();
  for (auto& [part, group] : Host().graphicGroups) {
    for (CDrawingObject* object : group) delete object;
  }
  Host().graphicGroups.swap(groups);
  groupSizes.swap(sizes);
}
