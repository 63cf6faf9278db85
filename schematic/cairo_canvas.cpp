#include "schematic/cairo_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "schematic/cairo_colour.h"
#include "schematic/sheet_image.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr double kPi = std::numbers::pi;
// Wider pens show nothing more on any device.
constexpr int32_t kMaxPenWidth = 1 << 16;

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

// Appends the arc of the ellipse (cx, cy, rx, ry) from parameter a0 to a1
// (angles grow clockwise on a y-down device) as cubic Bézier pieces of at
// most a quarter turn; zero radii give a straight path.
void AppendEllipticArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1) {
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(a1 - a0) / (kPi / 2) - 1e-9)));
  const double step = (a1 - a0) / pieces;
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  cairo_line_to(cr, cx + rx * std::cos(a0), cy + ry * std::sin(a0));
  for (int i = 0; i < pieces; ++i) {
    const double t0 = a0 + i * step;
    const double t1 = t0 + step;
    const double c0 = std::cos(t0), s0 = std::sin(t0), c1 = std::cos(t1), s1 = std::sin(t1);
    cairo_curve_to(cr, cx + rx * (c0 - k * s0), cy + ry * (s0 + k * c0), cx + rx * (c1 + k * s1),
                   cy + ry * (s1 - k * c1), cx + rx * c1, cy + ry * s1);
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

// The pixels a box drawn at (x, y) of `width` x `height` touches with `pen`
// around it, right and bottom excluded.
DeviceRect TouchedPixels(const PendingBoxes::Box& box, const CanvasPen& pen) {
  const double half = pen.visible ? std::clamp(pen.width, 1, kMaxPenWidth) / 2.0 : 0.0;
  return {static_cast<int32_t>(std::floor(box.x - half)), static_cast<int32_t>(std::floor(box.y - half)),
          static_cast<int32_t>(std::ceil(box.x + box.width + half)),
          static_cast<int32_t>(std::ceil(box.y + box.height + half))};
}

}  // namespace

CairoCanvas::CairoCanvas(cairo_t* cr) : cr_(cairo_reference(cr)), text_(cr_) {
  cairo_save(cr_);
}

CairoCanvas::CairoCanvas(cairo_surface_t* image, cairo_t* cr) : image_(image), cr_(cr), text_(cr_) {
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
  for (const PendingBoxes::Group& group : boxes_.Groups()) {
    cairo_new_path(cr_);
    for (const PendingBoxes::Box& box : group.boxes) cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
    FillPath(group.brush, group.rop);
    StrokePath(group.pen, group.rop);
  }
  boxes_.Clear();
}

void CairoCanvas::FlushLines() {
  if (!linesPending_) return;
  linesPending_ = false;
  StrokePath(pendingPen_, pendingRop_);
}

cairo_surface_t* CairoCanvas::Image() {
  Flush();
  if (image_) cairo_surface_flush(image_);
  return image_;
}

bool CairoCanvas::WritePng(const std::string& path) {
  return Image() && cairo_surface_write_to_png(image_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void CairoCanvas::StrokePath(const CanvasPen& pen, int rop) {
  if (!pen.visible) {
    cairo_new_path(cr_);
    return;
  }
  cairo_set_line_width(cr_, std::clamp(pen.width, 1, kMaxPenWidth));
  // One pixel wide, square ends look as round ones do and let cairo fill
  // horizontal and vertical lines as plain boxes.
  const bool thin = pen.width <= 1;
  cairo_set_line_cap(cr_, pen.cosmetic ? CAIRO_LINE_CAP_BUTT : thin ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, pen.cosmetic || thin ? CAIRO_LINE_JOIN_MITER : CAIRO_LINE_JOIN_ROUND);
  const std::vector<double> dashes(pen.dashes.begin(), pen.dashes.end());
  // Flat-ended dashes start half a pixel early so that each covers whole
  // pixels from the pixel centre where the path starts.
  cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), pen.cosmetic ? 0.5 : 0.0);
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
  if (linesPending_ && (!(pen == pendingPen_) || state().rop2 != pendingRop_)) FlushLines();
  if (!linesPending_) {
    pendingPen_ = pen;
    pendingRop_ = state().rop2;
    linesPending_ = true;
  }
  cairo_move_to(cr_, Centre(from.x), Centre(from.y));
  cairo_line_to(cr_, Centre(to.x), Centre(to.y));
}

// Boxes whose pixels are known are written into an image's pixels at once
// (ImageBoxWriter); others wait to be drawn with those of their style
// that follow, except those whose pen's dashes would run on from box to box
// or whose hatch needs a clip of its own.
void CairoCanvas::Rectangle(const DeviceRect& box) {
  text_.FlushGlyphs();
  FlushLines();
  const DeviceRect r = Normalized(box);
  const double o = ShapeOffset();
  const PendingBoxes::Box shape{r.left + o, r.top + o, std::max(0.0, double(r.right) - r.left - 1),
                                std::max(0.0, double(r.bottom) - r.top - 1)};
  const CanvasPen& pen = *state().pen;
  const CanvasBrush& brush = *state().brush;
  if (state().rop2 == kRopCopyPen && pixels_.Writes(cr_, r, pen, brush)) {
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
  cairo_rectangle(cr_, shape.x, shape.y, shape.width, shape.height);
  FillPath(brush, state().rop2);
  StrokePath(pen, state().rop2);
}

void CairoCanvas::Ellipse(const DeviceRect& box) {
  Flush();
  const DeviceRect r = Normalized(box);
  const double o = ShapeOffset();
  const double x0 = r.left + o, y0 = r.top + o;
  const double rx = std::max(0.0, double(r.right) - r.left - 1) / 2;
  const double ry = std::max(0.0, double(r.bottom) - r.top - 1) / 2;
  cairo_new_path(cr_);
  AppendEllipticArc(cr_, x0 + rx, y0 + ry, rx, ry, 0.0, 2 * kPi);
  cairo_close_path(cr_);
  FillPath(*state().brush, state().rop2);
  StrokePath(*state().pen, state().rop2);
}

void CairoCanvas::RoundRect(const DeviceRect& box, int32_t cornerWidth, int32_t cornerHeight) {
  Flush();
  const DeviceRect r = Normalized(box);
  const double o = ShapeOffset();
  const double x0 = r.left + o, y0 = r.top + o;
  const double x1 = x0 + std::max(0.0, double(r.right) - r.left - 1);
  const double y1 = y0 + std::max(0.0, double(r.bottom) - r.top - 1);
  const double rx = std::min(std::fabs(double(cornerWidth)) / 2, (x1 - x0) / 2);
  const double ry = std::min(std::fabs(double(cornerHeight)) / 2, (y1 - y0) / 2);
  cairo_new_path(cr_);
  AppendEllipticArc(cr_, x1 - rx, y0 + ry, rx, ry, -kPi / 2, 0.0);
  AppendEllipticArc(cr_, x1 - rx, y1 - ry, rx, ry, 0.0, kPi / 2);
  AppendEllipticArc(cr_, x0 + rx, y1 - ry, rx, ry, kPi / 2, kPi);
  AppendEllipticArc(cr_, x0 + rx, y0 + ry, rx, ry, kPi, 3 * kPi / 2);
  cairo_close_path(cr_);
  FillPath(*state().brush, state().rop2);
  StrokePath(*state().pen, state().rop2);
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
