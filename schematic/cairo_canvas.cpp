#include "schematic/cairo_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "schematic/cairo_colour.h"
#include "schematic/cairo_file_output.h"
#include "schematic/canvas_shape.h"
#include "schematic/shape_stamps.h"
#include "schematic/sheet_image.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr double kPi = std::numbers::pi;

// Device point p addresses the centre of pixel p.
double Centre(int32_t v) {
  return v + 0.5;
}

// The raster operations become cairo operators: the inverting ones take the
// difference with the pen colour (or with white).
void SetPaint(cairo_t* cr, int rop, COLORREF colour) {
  switch (rop) {
    case kRopNot:
      cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
      SetSourceColour(cr, kWhite);
      return;
    case kRopXorPen:
      cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
      SetSourceColour(cr, colour);
      return;
    case kRopNotXorPen:
      cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
      SetSourceColour(cr, ~colour & kWhite);
      return;
    default:
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      SetSourceColour(cr, colour);
      return;
  }
}

bool HatchBit(int32_t hatch, int x, int y) {
  switch (hatch) {
    case 0:
      return y == 0;
    case 1:
      return x == 0;
    case 2:
      return x == y;
    case 3:
      return x + y == 7;
    case 4:
      return x == 0 || y == 0;
    default:
      return x == y || x + y == 7;
  }
}

// How far a pen's outline reaches out of the path it follows.
double HalfPenWidth(const CanvasPen& pen) {
  return pen.visible ? std::clamp(pen.width, 1, kMaxPenWidth) / 2.0 : 0.0;
}

// A box one pixel wide or high has no inside, and its outline path folds
// back on itself: a stroke of it paints its ends faintly or, for a single
// pixel, not at all. The pen paints the span it would cover instead.
bool Flat(const PendingBoxes::Box& box) {
  return box.width == 0 || box.height == 0;
}

// The pixels a box drawn at (x, y) of `width` x `height` touches with `pen`
// around it, right and bottom excluded.
DeviceRect TouchedPixels(const PendingBoxes::Box& box, const CanvasPen& pen) {
  const double half = HalfPenWidth(pen);
  return {static_cast<int32_t>(std::floor(box.x - half)), static_cast<int32_t>(std::floor(box.y - half)),
          static_cast<int32_t>(std::ceil(box.x + box.width + half)),
          static_cast<int32_t>(std::ceil(box.y + box.height + half))};
}

// Whether SetPaint draws over with the colour as it is.
bool DrawsOver(int rop) {
  return rop != kRopNot && rop != kRopXorPen && rop != kRopNotXorPen;
}

// Whether `inner` (empty when it covers nothing) lies within `outer`.
bool Contains(const DeviceRect& outer, const DeviceRect& inner) {
  return inner.left >= inner.right || inner.top >= inner.bottom ||
         (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
          inner.bottom <= outer.bottom);
}

// Stamps lie this far from the device origin at most, so that their pixels'
// coordinates stay in range.
constexpr int32_t kStampReach = 1 << 28;
// Lines waiting together are stamped when there are no more than these.
constexpr size_t kMostStampedLines = 64;

}  // namespace

CairoCanvas::CairoCanvas(cairo_t* cr) : CairoCanvas(nullptr, cairo_reference(cr)) {}

CairoCanvas::CairoCanvas(cairo_surface_t* image, cairo_t* cr)
    : image_(image), cr_(cr), text_(cr_, [this] { return Target(); }) {
  cairo_save(cr_);
}

std::unique_ptr<CairoCanvas> CairoCanvas::CreateImage(int32_t width, int32_t height) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(image);
  SetSourceColour(cr, kWhite);
  cairo_paint(cr);
  return std::unique_ptr<CairoCanvas>(new CairoCanvas(image, cr));
}

CairoCanvas::~CairoCanvas() {
  Flush();
  cairo_restore(cr_);
  for (cairo_pattern_t* hatch : hatches_) {
    if (hatch) cairo_pattern_destroy(hatch);
  }
  cairo_destroy(cr_);
  if (image_) cairo_surface_destroy(image_);
}

void CairoCanvas::Flush() {
  text_.FlushGlyphs();
  FlushLines();
  FlushBoxes();
}

void CairoCanvas::FlushBoxes() {
  pixels_.Announce();
  for (const PendingBoxes::Group& group : boxes_.Groups()) DrawBoxes(group.boxes, group.pen, group.brush, group.rop);
  boxes_.Clear();
}

void CairoCanvas::DrawBoxes(std::span<const PendingBoxes::Box> boxes, const CanvasPen& pen,
                            const CanvasBrush& brush, int rop) {
  cairo_new_path(cr_);
  bool flat = false;
  for (const PendingBoxes::Box& box : boxes) {
    if (pen.visible && Flat(box))
      flat = true;
    else
      cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
  }
  FillPath(brush, rop);
  StrokePath(pen, rop);
  if (flat) DrawFlatBoxes(boxes, pen, rop);
}

void CairoCanvas::DrawFlatBoxes(std::span<const PendingBoxes::Box> boxes, const CanvasPen& pen, int rop) {
  const double half = HalfPenWidth(pen);
  for (const PendingBoxes::Box& box : boxes) {
    if (Flat(box)) cairo_rectangle(cr_, box.x - half, box.y - half, box.width + 2 * half, box.height + 2 * half);
  }
  SetPaint(cr_, rop, pen.colour);
  cairo_fill(cr_);
}

void CairoCanvas::FlushLines() {
  if (pendingLines_.empty()) return;
  if (!FillLines() && !StampLines()) {
    cairo_new_path(cr_);
    for (const auto& [from, to] : pendingLines_) {
      cairo_move_to(cr_, Centre(from.x), Centre(from.y));
      cairo_line_to(cr_, Centre(to.x), Centre(to.y));
    }
    StrokePath(pendingPen_, pendingRop_);
  }
  pendingLines_.clear();
}

// One pixel wide solid lines, each horizontal or vertical, cover whole
// pixels from end to end (square ends, through pixel centres): the pixels
// take the pen's colour, as cairo's stroke of them all gives them.
bool CairoCanvas::FillLines() {
  const CanvasPen& pen = pendingPen_;
  if (!pen.visible || pen.width > 1 || pen.cosmetic || !pen.dashes.empty() || !DrawsOver(pendingRop_)) return false;
  for (const auto& [from, to] : pendingLines_) {
    if (from.x != to.x && from.y != to.y) return false;
  }
  const ImageTarget* target = Target();
  if (!target) return false;
  cairo_surface_flush(target->surface);
  const uint32_t pixel = OpaquePixel(pen.colour);
  for (const auto& [from, to] : pendingLines_) {
    FillPixels(*target, std::min(from.x, to.x), std::min(from.y, to.y), std::max<int64_t>(from.x, to.x) + 1,
               std::max<int64_t>(from.y, to.y) + 1, pixel);
  }
  cairo_surface_mark_dirty(target->surface);
  return true;
}

cairo_surface_t* CairoCanvas::Image() {
  Flush();
  if (image_) cairo_surface_flush(image_);
  return image_;
}

bool CairoCanvas::WritePng(const std::string& path, std::string* problem) {
  if (Image() == nullptr) {
    if (problem != nullptr) *problem = path + ": no image to write";
    return false;
  }
  return WriteSurfacePng(image_, path, problem);
}

void CairoCanvas::StrokePath(const CanvasPen& pen, int rop) {
  if (!pen.visible) {
    cairo_new_path(cr_);
    return;
  }
  SetPenStyle(cr_, pen);
  SetPaint(cr_, rop, pen.colour);
  cairo_stroke(cr_);
}

void CairoCanvas::FillPath(const CanvasBrush& brush, int rop) {
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  switch (brush.kind) {
    case CanvasBrush::Kind::kHollow:
      return;
    case CanvasBrush::Kind::kSolid:
      SetPaint(cr_, rop, brush.colour);
      cairo_fill_preserve(cr_);
      return;
    case CanvasBrush::Kind::kHatch:
      break;
  }
  cairo_save(cr_);
  cairo_clip_preserve(cr_);
  if (state().bkMode == kBkOpaque) {
    SetPaint(cr_, rop, kWhite);
    cairo_paint(cr_);
  }
  SetPaint(cr_, rop, brush.colour);
  cairo_pattern_t* pattern = Hatch(brush.hatch);
  cairo_matrix_t anchor;
  cairo_matrix_init_translate(&anchor, -state().brushOrigin.x, -state().brushOrigin.y);
  cairo_pattern_set_matrix(pattern, &anchor);
  cairo_mask(cr_, pattern);
  cairo_restore(cr_);
}

cairo_pattern_t* CairoCanvas::Hatch(int32_t hatch) {
  hatch = std::clamp(hatch, 0, 5);
  if (!hatches_[hatch]) {
    cairo_surface_t* cells = cairo_image_surface_create(CAIRO_FORMAT_A8, 8, 8);
    cairo_surface_flush(cells);
    unsigned char* data = cairo_image_surface_get_data(cells);
    const int stride = cairo_image_surface_get_stride(cells);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) data[y * stride + x] = HatchBit(hatch, x, y) ? 0xFF : 0;
    }
    cairo_surface_mark_dirty(cells);
    hatches_[hatch] = cairo_pattern_create_for_surface(cells);
    cairo_surface_destroy(cells);
    cairo_pattern_set_extend(hatches_[hatch], CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(hatches_[hatch], CAIRO_FILTER_NEAREST);
  }
  return hatches_[hatch];
}

double CairoCanvas::ShapeOffset() const {
  return state().pen->visible ? 0.5 : 0.0;
}

void CairoCanvas::DrawLine(DevicePoint from, DevicePoint to) {
  // A line leaves out its last pixel, so a line to its own start is nothing.
  if (from == to) return;
  text_.FlushGlyphs();
  FlushBoxes();
  const CanvasPen& pen = *state().pen;
  if (!pendingLines_.empty() && (!(pen == pendingPen_) || state().rop2 != pendingRop_)) FlushLines();
  if (pendingLines_.empty()) {
    pendingPen_ = pen;
    pendingRop_ = state().rop2;
  }
  pendingLines_.push_back({from, to});
}

// Boxes whose pixels are known are written into an image's pixels at once
// (ImageBoxWriter); others wait to be drawn with those of their style
// that follow, except those whose pen's dashes would run on from box to box
// or whose hatch needs a clip of its own.
void CairoCanvas::Rectangle(const DeviceRect& box) {
  text_.FlushGlyphs();
  FlushLines();
  const DeviceRect r = Normalized(box);
  const PendingBoxes::Box shape = Shape(r);
  const CanvasPen& pen = *state().pen;
  const CanvasBrush& brush = *state().brush;
  if (state().rop2 == kRopCopyPen && pixels_.Writes(cr_, pen, brush)) {
    // Written now, it must not share a pixel with a box drawn later.
    if (!boxes_.Empty() && !boxes_.Reserve(TouchedPixels(shape, pen))) FlushBoxes();
    pixels_.Write(r, pen, brush);
    return;
  }
  if (pen.dashes.empty() && brush.kind != CanvasBrush::Kind::kHatch) {
    const DeviceRect touched = TouchedPixels(shape, pen);
    if (boxes_.Add(pen, brush, state().rop2, shape, touched)) return;
    FlushBoxes();
    boxes_.Add(pen, brush, state().rop2, shape, touched);
    return;
  }
  FlushBoxes();
  DrawBoxes({&shape, 1}, pen, brush, state().rop2);
}

PendingBoxes::Box CairoCanvas::Shape(const DeviceRect& box) const {
  const DeviceRect r = Normalized(box);
  const double o = ShapeOffset();
  return {r.left + o, r.top + o, std::max(0.0, double(r.right) - r.left - 1),
          std::max(0.0, double(r.bottom) - r.top - 1)};
}

bool CairoCanvas::DrawnFlat(const PendingBoxes::Box& shape) {
  if (!state().pen->visible || !Flat(shape)) return false;
  DrawFlatBoxes({&shape, 1}, *state().pen, state().rop2);
  return true;
}

void CairoCanvas::Ellipse(const DeviceRect& box) {
  DrawShape(box, {CanvasShape::Kind::kEllipse});
}

void CairoCanvas::RoundRect(const DeviceRect& box, int32_t cornerWidth, int32_t cornerHeight) {
  DrawShape(box, {CanvasShape::Kind::kRoundRect, 0, 0, cornerWidth, cornerHeight});
}

void CairoCanvas::DrawShape(const DeviceRect& box, CanvasShape shape) {
  Flush();
  const DeviceRect r = Normalized(box);
  if (DrawnFlat(Shape(r))) return;
  shape.width = static_cast<int64_t>(r.right) - r.left;
  shape.height = static_cast<int64_t>(r.bottom) - r.top;
  shape.offset = ShapeOffset();
  if (StampShape(shape, {r.left, r.top})) return;
  shape.Append(cr_, r.left, r.top);
  FillPath(*state().brush, state().rop2);
  StrokePath(*state().pen, state().rop2);
}

// The target is looked up again only when the context's transform or
// drawing surface have changed: the canvas keeps its cairo context's clip
// between its own calls (what it clips, it restores before it returns).
// Only a clip of one rectangle will do: cairo draws a shape cut by the
// clip's edge a little differently.
const ImageTarget* CairoCanvas::Target() {
  TargetState now;
  cairo_get_matrix(cr_, &now.matrix);
  now.surface = cairo_get_group_target(cr_);
  if (!target_ || std::memcmp(&now, &targetState_, sizeof now) != 0) {
    targetState_ = now;
    target_ = InspectImageTarget(cr_);
  }
  return *target_ && (*target_)->OneRect() ? &**target_ : nullptr;
}

// A shape drawn with an opaque colour over the image, within the clip, is
// blended from the thread's stamps of its fill and outline once they are
// made.
bool CairoCanvas::StampShape(const CanvasShape& shape, DevicePoint corner) {
  const CanvasPen& pen = *state().pen;
  const CanvasBrush& brush = *state().brush;
  if (!DrawsOver(state().rop2) || brush.kind == CanvasBrush::Kind::kHatch || (pen.visible && !pen.dashes.empty()) ||
      std::abs(corner.x) > kStampReach || std::abs(corner.y) > kStampReach)
    return false;
  const ImageTarget* target = Target();
  if (!target) return false;
  ShapeStamps& stamps = ShapeStamps::ThreadShared();
  // Under an outline, only what shows of the fill is blended.
  ShapeStamps::Key key{shape, {}, false, 0, false, cairo_get_tolerance(cr_), cairo_get_antialias(cr_)};
  if (pen.visible) {
    key.penWidth = std::clamp(pen.width, 1, kMaxPenWidth);
    key.cosmetic = pen.cosmetic;
  }
  const ShapeStamp* fill = nullptr;
  const ShapeStamp* outline = nullptr;
  if (brush.kind == CanvasBrush::Kind::kSolid && !(fill = stamps.Find(key))) return false;
  if (pen.visible) {
    key.outline = true;
    if (!(outline = stamps.Find(key))) return false;
  }
  return BlendStamps(*target, corner, {{fill, brush.colour}, {outline, pen.colour}});
}

// Lines of a solid pen waiting together are blended from the stamp of the
// same lines drawn before elsewhere (a component's pins) once it is made.
bool CairoCanvas::StampLines() {
  const CanvasPen& pen = pendingPen_;
  const DevicePoint origin = pendingLines_.front().first;
  if (!pen.visible || !pen.dashes.empty() || !DrawsOver(pendingRop_) || pendingLines_.size() > kMostStampedLines ||
      std::abs(origin.x) > kStampReach || std::abs(origin.y) > kStampReach)
    return false;
  const ImageTarget* target = Target();
  if (!target) return false;
  ShapeStamps::Key key{{}, {}, true, std::clamp(pen.width, 1, kMaxPenWidth), pen.cosmetic,
                       cairo_get_tolerance(cr_), cairo_get_antialias(cr_)};
  key.lines.reserve(2 * pendingLines_.size());
  for (const auto& [from, to] : pendingLines_) {
    for (const DevicePoint end : {from, to}) {
      const int64_t x = int64_t{end.x} - origin.x, y = int64_t{end.y} - origin.y;
      if (std::abs(x) > kStampReach || std::abs(y) > kStampReach) return false;
      key.lines.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y)});
    }
  }
  const ShapeStamp* stamp = ShapeStamps::ThreadShared().Find(key);
  return stamp && BlendStamps(*target, origin, {{stamp, pen.colour}, {nullptr, 0}});
}

bool CairoCanvas::BlendStamps(const ImageTarget& target, DevicePoint corner,
                              std::initializer_list<std::pair<const ShapeStamp*, COLORREF>> stamps) {
  for (const auto& [stamp, colour] : stamps) {
    if (stamp && !Contains(*target.OneRect(), stamp->Extent(corner))) return false;
  }
  cairo_surface_flush(target.surface);
  unsigned char* data = cairo_image_surface_get_data(target.surface);
  const int stride = cairo_image_surface_get_stride(target.surface);
  const DevicePoint at{corner.x + target.dx, corner.y + target.dy};
  for (const auto& [stamp, colour] : stamps) {
    if (stamp) stamp->Blend(data, stride, at, OpaquePixel(colour), target.clip.front().right);
  }
  cairo_surface_mark_dirty(target.surface);
  return true;
}

void CairoCanvas::Polygon(std::span<const DevicePoint> points) {
  Flush();
  if (points.size() < 2) return;
  const double o = ShapeOffset();
  cairo_new_path(cr_);
  for (const DevicePoint& p : points) cairo_line_to(cr_, p.x + o, p.y + o);
  cairo_close_path(cr_);
  FillPath(*state().brush, state().rop2);
  StrokePath(*state().pen, state().rop2);
}

void CairoCanvas::Polyline(std::span<const DevicePoint> points) {
  Flush();
  if (points.size() < 2) return;
  cairo_new_path(cr_);
  for (const DevicePoint& p : points) cairo_line_to(cr_, Centre(p.x), Centre(p.y));
  StrokePath(*state().pen, state().rop2);
}

void CairoCanvas::Arc(const DeviceRect& box, DevicePoint start, DevicePoint end) {
  Flush();
  const DeviceRect r = Normalized(box);
  const double rx = std::max(0.0, double(r.right) - r.left - 1) / 2;
  const double ry = std::max(0.0, double(r.bottom) - r.top - 1) / 2;
  const double cx = Centre(r.left) + rx;
  const double cy = Centre(r.top) + ry;
  // The ellipse parameter where the ray from the centre through p meets it.
  auto parameter = [&](DevicePoint p) { return std::atan2((Centre(p.y) - cy) * rx, (Centre(p.x) - cx) * ry); };
  const double a0 = parameter(start);
  double a1 = parameter(end);
  // Counter-clockwise on the device is the decreasing parameter; equal rays
  // draw the whole ellipse.
  if (a1 >= a0) a1 -= 2 * kPi;
  cairo_new_path(cr_);
  AppendEllipticArc(cr_, cx, cy, rx, ry, a0, a1);
  StrokePath(*state().pen, state().rop2);
}

void CairoCanvas::PolyBezier(std::span<const DevicePoint> points) {
  Flush();
  if (points.size() < 4) return;
  cairo_new_path(cr_);
  cairo_move_to(cr_, Centre(points[0].x), Centre(points[0].y));
  for (size_t i = 1; i + 2 < points.size(); i += 3) {
    cairo_curve_to(cr_, Centre(points[i].x), Centre(points[i].y), Centre(points[i + 1].x), Centre(points[i + 1].y),
                   Centre(points[i + 2].x), Centre(points[i + 2].y));
  }
  StrokePath(*state().pen, state().rop2);
}

void CairoCanvas::SetPixel(DevicePoint p, COLORREF colour) {
  Flush();
  cairo_rectangle(cr_, p.x, p.y, 1, 1);
  SetPaint(cr_, kRopCopyPen, colour);
  cairo_fill(cr_);
}

void CairoCanvas::DrawPicture(CSheetImage* picture, DevicePoint corner1, DevicePoint corner2,
                              uint32_t orientation, bool printing) {
  Flush();
  const ImageRect rect{static_cast<double>(corner1.x), static_cast<double>(corner1.y),
                       static_cast<double>(corner2.x), static_cast<double>(corner2.y)};
  cairo_save(cr_);
  if (picture != nullptr)
    picture->Draw(cr_, rect, orientation, printing);
  else
    DrawInvalidImage(cr_, rect);
  cairo_restore(cr_);
}

std::unique_ptr<CanvasFont> CairoCanvas::CreateFont(const LogFont& font) {
  return text_.CreateFont(font);
}

DeviceSize CairoCanvas::TextExtent(std::wstring_view text) {
  return text_.Extent(state().font, text);
}

int32_t CairoCanvas::CharWidth(wchar_t c) {
  return text_.CharWidth(state().font, c);
}

double CairoCanvas::AverageCharWidth() {
  return text_.AverageCharWidth(state().font);
}

PangoText::Style CairoCanvas::TextStyle() const {
  return {state().textColour, state().textAlign, state().bkMode == kBkOpaque};
}

// Texts one after another wait so that their glyphs are shown together.
void CairoCanvas::TextOut(DevicePoint p, std::wstring_view text) {
  FlushLines();
  FlushBoxes();
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  text_.Show(state().font, p, text, {}, TextStyle());
}

void CairoCanvas::ExtTextOut(DevicePoint p, std::wstring_view text, std::span<const int32_t> advances) {
  FlushLines();
  FlushBoxes();
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  text_.Show(state().font, p, text, advances, TextStyle());
}

void CairoCanvas::DrawText(const DeviceRect& rect, std::wstring_view text, uint32_t flags, int32_t tabLength) {
  Flush();
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  text_.ShowInRect(state().font, rect, text, flags, tabLength, TextStyle());
}

DeviceRect CairoCanvas::PaintRect() const {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  return {TruncateToInt(std::floor(x1)), TruncateToInt(std::floor(y1)), TruncateToInt(std::ceil(x2)),
          TruncateToInt(std::ceil(y2))};
}
