/*
 * Draws an enhanced metafile held in memory onto a cairo context, scaled so that its frame fills a
 * given rectangle. The header is checked first, then a Playback object walks through the records
 * in file order, each one changing the drawing state, the object table or the path, or painting
 * with what earlier records set up. Coordinates go from logical units through the world and page
 * mappings to the rectangle, and from there through the caller's own matrix. A record that cannot
 * be played is listed by type in the report and playback goes on, while a record with an
 * impossible size ends it.
 */
#include "schematic/emf_player.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <variant>

#include "platform/text_convert.h"
#include "schematic/bmp_reader.h"
#include "schematic/little_endian.h"
#include "schematic/pixel_image.h"

namespace {

// Record types.
enum : uint32_t {
  EMR_HEADER = 1,
  EMR_POLYBEZIER = 2,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYBEZIERTO = 5,
  EMR_POLYLINETO = 6,
  EMR_POLYPOLYLINE = 7,
  EMR_POLYPOLYGON = 8,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_SETVIEWPORTORGEX = 12,
  EMR_SETBRUSHORGEX = 13,
  EMR_EOF = 14,
  EMR_SETMAPPERFLAGS = 16,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETROP2 = 20,
  EMR_SETSTRETCHBLTMODE = 21,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SETWORLDTRANSFORM = 35,
  EMR_MODIFYWORLDTRANSFORM = 36,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ROUNDRECT = 44,
  EMR_LINETO = 54,
  EMR_SETMITERLIMIT = 58,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_CLOSEFIGURE = 61,
  EMR_FILLPATH = 62,
  EMR_STROKEANDFILLPATH = 63,
  EMR_STROKEPATH = 64,
  EMR_ABORTPATH = 68,
  EMR_GDICOMMENT = 70,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTA = 83,
  EMR_EXTTEXTOUTW = 84,
  EMR_POLYBEZIER16 = 85,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_POLYBEZIERTO16 = 88,
  EMR_POLYLINETO16 = 89,
  EMR_POLYPOLYLINE16 = 90,
  EMR_POLYPOLYGON16 = 91,
  EMR_EXTCREATEPEN = 95,
  EMR_SETICMMODE = 98,
};

constexpr uint32_t kSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kHeaderMinSize = 88;
constexpr uint32_t kStockObject = 0x80000000;
constexpr uint32_t kCopyPen = 13;  // R2_COPYPEN
constexpr int kOpaque = 2;         // background mode OPAQUE
constexpr int kWinding = 2;        // fill mode WINDING
constexpr double kDefaultFontHeight = 12;
constexpr double kMaxFontPixels = 2000;
// Bézier circle quadrant handle length.
constexpr double kKappa = 0.5522847498307936;

// The values run on from 1 without gaps because LogicalToRect uses them as indexes into its table
// of unit sizes.
enum MapMode {
  MM_TEXT = 1,
  MM_LOMETRIC,
  MM_HIMETRIC,
  MM_LOENGLISH,
  MM_HIENGLISH,
  MM_TWIPS,
  MM_ISOTROPIC,
  MM_ANISOTROPIC
};

enum PenStyle { PS_SOLID = 0, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL };
constexpr uint32_t kPenStyleMask = 0xF;
constexpr uint32_t kPenEndCapMask = 0xF00, kPenEndCapSquare = 0x100, kPenEndCapFlat = 0x200;
constexpr uint32_t kPenJoinMask = 0xF000, kPenJoinBevel = 0x1000, kPenJoinMiter = 0x2000;
constexpr uint32_t kPenGeometric = 0x10000;
constexpr uint32_t kBrushNull = 1;  // BS_NULL

struct EmfHeader {
  int32_t bounds[4];
  int32_t frame[4];
  uint32_t handleCount;
  int32_t deviceSize[2];
  int32_t millimetres[2];
};

std::optional<EmfHeader> ReadHeader(const uint8_t* data, size_t size) {
  // The size test comes first, since the fixed offsets read below reach up to byte 88.
  if (size < kHeaderMinSize || ReadU32(data) != EMR_HEADER) return std::nullopt;
  const uint32_t recordSize = ReadU32(data + 4);
  // The first record must itself fit into the data, because playback later steps over it by this
  // size.
  if (recordSize < kHeaderMinSize || recordSize > size || ReadU32(data + 40) != kSignature)
    return std::nullopt;
  EmfHeader h;
  for (int i = 0; i < 4; ++i) {
    h.bounds[i] = ReadI32(data + 8 + 4 * i);
    h.frame[i] = ReadI32(data + 24 + 4 * i);
  }
  // The handle count is a 16-bit field, so the object table made from it stays below 65536 entries
  // whatever the file says.
  h.handleCount = ReadU16(data + 56);
  h.deviceSize[0] = ReadI32(data + 72);
  h.deviceSize[1] = ReadI32(data + 76);
  h.millimetres[0] = ReadI32(data + 80);
  h.millimetres[1] = ReadI32(data + 84);
  // The constructor of Playback divides by the millimetres, and a device size of zero would
  // flatten the mapping, so neither is accepted.
  if (h.deviceSize[0] <= 0 || h.deviceSize[1] <= 0 || h.millimetres[0] <= 0 ||
      h.millimetres[1] <= 0)
    return std::nullopt;
  return h;
}

// One record: every read is checked against its size.
struct Record {
  const uint8_t* p;
  uint32_t size;

  // The sum is made in 64 bits, so a large count from the file cannot wrap round and pass:
  // 0xFFFFFFFF points of 8 bytes stay far above the record size.
  bool Has(uint64_t offset, uint64_t count) const { return offset + count <= size; }
  // The readers do not check anything themselves; a Has call that covers the offset must come
  // first.
  int32_t I32(uint32_t offset) const { return ReadI32(p + offset); }
  uint32_t U32(uint32_t offset) const { return ReadU32(p + offset); }
};

struct Pen {
  bool null = false;
  // Holds the dash kind in its low four bits and the end cap and join in higher bits, to be taken
  // apart with the masks above.
  uint32_t style = PS_SOLID;
  double width = 0;  // logical units; 0 is one device pixel
  uint32_t colour = 0;
};

struct Brush {
  bool null = false;
  uint32_t colour = 0xFFFFFF;
};

struct Font {
  // The sign is dropped when text is drawn, so -12 and 12 give the same size.
  double height = -kDefaultFontHeight;
  int weight = 400;
  bool italic = false;
  int escapement = 0;  // tenths of a degree, counter-clockwise
  std::string face = "Sans";
};

using GdiObject = std::variant<std::monostate, Pen, Brush, Font>;

// What SaveDC saves.
struct DcState {
  cairo_matrix_t world;
  int mapMode = MM_TEXT;
  double windowOrg[2] = {0, 0};
  double windowExt[2] = {1, 1};
  double viewportOrg[2] = {0, 0};
  double viewportExt[2] = {1, 1};
  Pen pen;
  Brush brush;
  Font font;
  uint32_t textColour = 0;
  uint32_t backColour = 0xFFFFFF;
  int backMode = kOpaque;
  int fillMode = 1;
  uint32_t textAlign = 0;
  double position[2] = {0, 0};

  // The cairo matrix is a plain C struct without initial values, and a state that starts with
  // garbage in it would misplace everything drawn.
  DcState() { cairo_matrix_init_identity(&world); }
};

void SetColour(cairo_t* cr, uint32_t colorref) {
  // The lowest byte is red and the third is blue, so 0x0000FF is pure red and 0xFF0000 pure blue.
  cairo_set_source_rgb(cr, (colorref & 0xFF) / 255.0, ((colorref >> 8) & 0xFF) / 255.0,
                       ((colorref >> 16) & 0xFF) / 255.0);
}

// The length a unit becomes under `m` (the root of its area scale).
double LinearScale(const cairo_matrix_t& m) {
  // Rotation and shifting do not affect the result. Scales of 2 across and 8 down give the root of
  // 16, so a unit counts as 4.
  return std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
}

// A point of a record: two 16-bit or two 32-bit coordinates.
ImagePoint PointAt(const uint8_t* q, bool small) {
  // A point takes 4 bytes in the small form and 8 in the other. The caller has already checked
  // that they lie within the record.
  return small ? ImagePoint{double(ReadI16(q)), double(ReadI16(q + 2))}
               : ImagePoint{double(ReadI32(q)), double(ReadI32(q + 4))};
}

bool Invertible(const cairo_matrix_t& m) {
  // The inversion overwrites its argument, so it is tried on a copy.
  cairo_matrix_t copy = m;
  return cairo_matrix_invert(&copy) == CAIRO_STATUS_SUCCESS;
}

GdiObject StockObject(uint32_t index) {
  // Clearing the top bit leaves the stock number: 0x80000005 becomes 5, the brush that paints
  // nothing. Numbers without an entry give the empty alternative, which SelectObject refuses.
  switch (index & ~kStockObject) {
    case 0:
      return Brush{false, 0xFFFFFF};
    case 1:
      return Brush{false, 0xC0C0C0};
    case 2:
      return Brush{false, 0x808080};
    case 3:
      return Brush{false, 0x404040};
    case 4:
      return Brush{false, 0x000000};
    case 5:
      return Brush{true, 0};
    case 6:
      return Pen{false, PS_SOLID, 0, 0xFFFFFF};
    case 7:
      return Pen{false, PS_SOLID, 0, 0};
    case 8:
      return Pen{true, PS_NULL, 0, 0};
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 16:
    case 17:
      return Font{};
    default:
      return std::monostate{};
  }
}

class Playback {
 public:
  Playback(cairo_t* cr, const EmfHeader& header, const ImageRect& rect)
      : cr_(cr), objects_(std::max<uint32_t>(header.handleCount, 1)) {
    // The caller's matrix is kept because drawing replaces the context's matrix again and again,
    // and each mapping has to be built on this one.
    cairo_get_matrix(cr, &outer_);
    // The picture frame (hundredths of a millimetre) in reference-device
    // pixels, or the bounds when the frame is empty.
    pixelsPerMm_[0] = double(header.deviceSize[0]) / header.millimetres[0];
    // A device of 1920 pixels over 480 mm has 4 pixels per mm, so a frame edge at 2500 hundredths
    // of a millimetre falls on 2500 * 4 / 100 = pixel 100.
    pixelsPerMm_[1] = double(header.deviceSize[1]) / header.millimetres[1];
    double left = header.frame[0] * pixelsPerMm_[0] / 100,
           right = header.frame[2] * pixelsPerMm_[0] / 100;
    double top = header.frame[1] * pixelsPerMm_[1] / 100,
           bottom = header.frame[3] * pixelsPerMm_[1] / 100;
    if (right <= left || bottom <= top) {
      left = header.bounds[0], top = header.bounds[1];
      // The bounds include their last pixel, so one is added to get the edge: bounds 0 to 99 are
      // 100 pixels wide.
      right = header.bounds[2] + 1.0, bottom = header.bounds[3] + 1.0;
    }
    // An empty frame gives a mapping without inverse: nothing is drawn.
    const double sx = right != left ? (rect.right - rect.left) / (right - left) : 0;
    const double sy = bottom != top ? (rect.bottom - rect.top) / (bottom - top) : 0;
    // The shift takes the frame's left top corner to that of the rectangle. With a frame from 10
    // to 110 and a rectangle from 0 to 200, sx is 2 and the shift is -20, so 10 lands on 0 and 110
    // on 200.
    cairo_matrix_init(&frameToRect_, sx, 0, 0, sy, rect.left - left * sx, rect.top - top * sy);
  }

  // False when the record is not played.
  bool Play(uint32_t type, const Record& r);

 private:
  // Logical units to the space of the play rectangle, and on to the space
  // of `cr` (which may be scaled or turned).
  cairo_matrix_t LogicalToRect() const;
  // Used for the geometry of shapes; LogicalToRect alone serves for pen widths and text sizes,
  // which are then applied under the caller's matrix.
  cairo_matrix_t LogicalToOuter() const;
  bool UseLogicalSpace();
  void UseOuterSpace() { cairo_set_matrix(cr_, &outer_); }

  bool BeginShape();
  void EndShape(bool fill, bool stroke);
  void Fill();
  void Stroke();

  bool Points(const Record& r, uint32_t type);
  bool PolyPoints(const Record& r, bool small, bool closed);
  bool Box(const Record& r, uint32_t type);
  bool LineTo(const Record& r);
  bool SaveRestore(uint32_t type, const Record& r);
  bool WorldTransform(uint32_t type, const Record& r);
  bool CreateObject(uint32_t type, const Record& r);
  bool SelectObject(const Record& r);
  bool DeleteObject(const Record& r);
  bool PathRecord(uint32_t type);
  bool Text(uint32_t type, const Record& r);
  bool StretchDiBits(const Record& r);
  void AddRoundedRect(double l, double t, double r, double b, double rx, double ry);
  void ShowText(const std::string& utf8, double x, double y);

  cairo_t* cr_;
  cairo_matrix_t outer_;
  // Fixed for the whole playback, unlike the world and page mappings, which records can change at
  // any time.
  cairo_matrix_t frameToRect_;
  double pixelsPerMm_[2];
  // Holds copies of the selected pen, brush and font, so deleting or replacing a table entry does
  // not alter what is selected.
  DcState dc_;
  std::vector<DcState> saved_;
  // Indexed by the handle numbers of the file. Entry 0 exists but creation and deletion refuse it,
  // so it stays empty.
  std::vector<GdiObject> objects_;
  bool inPath_ = false;
  // The finished path in the coordinates of the outer space; null when none is waiting to be
  // filled or stroked.
  std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> path_{nullptr, cairo_path_destroy};
};

cairo_matrix_t Playback::LogicalToRect() const {
  double sx = 1, sy = 1;
  // Millimetres per logical unit of the metric and English map modes.
  static constexpr double kUnitMm[] = {0, 0, 0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
  if (dc_.mapMode >= MM_LOMETRIC && dc_.mapMode <= MM_TWIPS) {
    // In these modes y grows upward while the device's y grows downward, hence the minus sign. In
    // MM_LOMETRIC at 4 pixels per mm, 10 units are 1 mm, so they give 4 pixels to the right or 4
    // pixels up.
    sx = kUnitMm[dc_.mapMode] * pixelsPerMm_[0];
    sy = -kUnitMm[dc_.mapMode] * pixelsPerMm_[1];
  } else if (dc_.mapMode == MM_ISOTROPIC || dc_.mapMode == MM_ANISOTROPIC) {
    // A window extent of zero gives a scale of 0 and no division; the mapping then has no inverse
    // and drawing is skipped.
    sx = dc_.windowExt[0] != 0 ? dc_.viewportExt[0] / dc_.windowExt[0] : 0;
    sy = dc_.windowExt[1] != 0 ? dc_.viewportExt[1] / dc_.windowExt[1] : 0;
    if (dc_.mapMode == MM_ISOTROPIC) {
      // Both axes take the smaller scale, and each keeps its own direction. A window of 100 by 100
      // on a viewport of 200 by -100 gives 2 and -1, which become 1 and -1.
      const double s = std::min(std::fabs(sx), std::fabs(sy));
      sx = std::copysign(s, sx);
      sy = std::copysign(s, sy);
    }
  }
  cairo_matrix_t page, worldPage, result;
  // This maps x to (x - window origin) * sx + viewport origin. In MM_TEXT, and for a mode number
  // outside the enumeration, the scale stays 1 but the origins still count.
  cairo_matrix_init(&page, sx, 0, 0, sy, dc_.viewportOrg[0] - dc_.windowOrg[0] * sx,
                    dc_.viewportOrg[1] - dc_.windowOrg[1] * sy);
  // The cairo product applies its first argument first, so the order is world, page, frame.
  // Exchanging the arguments would scale or turn the shifts as well.
  cairo_matrix_multiply(&worldPage, &dc_.world, &page);
  cairo_matrix_multiply(&result, &worldPage, &frameToRect_);
  return result;
}

cairo_matrix_t Playback::LogicalToOuter() const {
  const cairo_matrix_t toRect = LogicalToRect();
  cairo_matrix_t result;
  cairo_matrix_multiply(&result, &toRect, &outer_);
  return result;
}

bool Playback::UseLogicalSpace() {
  const cairo_matrix_t m = LogicalToOuter();
  // Setting a matrix without inverse puts the cairo context into a lasting error state, and
  // nothing after it would be drawn. The test keeps such a mapping to the shapes that use it.
  if (!Invertible(m)) return false;
  cairo_set_matrix(cr_, &m);
  return true;
}

bool Playback::BeginShape() {
  // Between BEGINPATH and ENDPATH the figures collect in the current path, so it must not be
  // cleared there. A false answer means that the mapping cannot be used, and the callers then draw
  // nothing but still count the record as played.
  if (!inPath_) cairo_new_path(cr_);
  return UseLogicalSpace();
}

void Playback::EndShape(bool fill, bool stroke) {
  // While a path is being gathered nothing is painted and the figure stays in the current path for
  // ENDPATH to take.
  if (inPath_) return;
  // The fill comes before the outline so that the outline lies on top. Both keep the path, which
  // is why it is cleared here at the end.
  if (fill) Fill();
  if (stroke) Stroke();
  cairo_new_path(cr_);
}

void Playback::Fill() {
  if (dc_.brush.null) return;
  SetColour(cr_, dc_.brush.colour);
  // Mode values other than kWinding, the initial 1 among them, are filled by the even-odd rule.
  cairo_set_fill_rule(
      cr_, dc_.fillMode == kWinding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill_preserve(cr_);
}

// Pens are stroked in the outer space: a width of 0 is one unit there, and a
// geometric width scales with the mapping.
void Playback::Stroke() {
  const Pen& pen = dc_.pen;
  if (pen.null) return;
  // The lower limit keeps thin lines visible: a width of 2 at a scale of 0.3 would be 0.6 and is
  // raised to 1.
  const double width = std::max(1.0, pen.width * LinearScale(LogicalToRect()));
  cairo_save(cr_);
  // The path is already held in device space, so changing the matrix here leaves its shape alone
  // and affects just the pen. Under the logical matrix an uneven scale would distort the line
  // width.
  UseOuterSpace();
  SetColour(cr_, pen.colour);
  cairo_set_line_width(cr_, width);
  const uint32_t cap = pen.style & kPenEndCapMask, join = pen.style & kPenJoinMask;
  cairo_set_line_cap(cr_, cap == kPenEndCapSquare ? CAIRO_LINE_CAP_SQUARE
                          : cap == kPenEndCapFlat ? CAIRO_LINE_CAP_BUTT
                                                  : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, join == kPenJoinBevel   ? CAIRO_LINE_JOIN_BEVEL
                           : join == kPenJoinMiter ? CAIRO_LINE_JOIN_MITER
                                                   : CAIRO_LINE_JOIN_ROUND);
  static const double kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6},
                      kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  double dashes[6];
  int count = 0;
  const auto setDashes = [&](const double* pattern, int n) {
    // The patterns are in multiples of the line width: a dashed pen 2 wide draws 36 units and
    // leaves 12.
    for (int i = 0; i < n; ++i) dashes[i] = pattern[i] * width;
    count = n;
  };
  switch (pen.style & kPenStyleMask) {
    case PS_DASH:
      setDashes(kDash, 2);
      break;
    case PS_DOT:
      setDashes(kDot, 2);
      break;
    case PS_DASHDOT:
      setDashes(kDashDot, 4);
      break;
    case PS_DASHDOTDOT:
      setDashes(kDashDotDot, 6);
      break;
    default:
      break;
  }
  // With a count of 0 cairo turns dashing off, so a solid pen is not affected by the unset array.
  cairo_set_dash(cr_, dashes, count, 0);
  cairo_stroke_preserve(cr_);
  cairo_restore(cr_);
}

// Polylines, polygons and Bézier curves with one list of points.
bool Playback::Points(const Record& r, uint32_t type) {
  const bool small = type >= EMR_POLYBEZIER16;
  // The 16-bit types lie in the same order as the 32-bit ones, so a shift maps them:
  // EMR_POLYLINETO16 gives 89 - 85 + 2 = 6, which is EMR_POLYLINETO.
  const uint32_t kind = small ? type - EMR_POLYBEZIER16 + EMR_POLYBEZIER : type;
  const uint32_t pointSize = small ? 4 : 8;
  if (!r.Has(24, 4)) return false;
  const uint32_t count = r.U32(24);
  if (!r.Has(28, uint64_t(count) * pointSize)) return false;
  const auto point = [&](uint32_t i) { return PointAt(r.p + 28 + size_t(i) * pointSize, small); };
  const bool continues = kind == EMR_POLYBEZIERTO || kind == EMR_POLYLINETO;
  const bool bezier = kind == EMR_POLYBEZIER || kind == EMR_POLYBEZIERTO;
  if (count == 0 || !BeginShape()) return true;
  uint32_t i = 0;
  if (continues) {
    // Inside a path the new segment joins on to the path's own last point. Elsewhere BeginShape
    // has just cleared the path, so the stored position supplies the start.
    if (!inPath_ || !cairo_has_current_point(cr_))
      cairo_move_to(cr_, dc_.position[0], dc_.position[1]);
  } else {
    const ImagePoint p = point(i++);
    cairo_move_to(cr_, p.x, p.y);
  }
  if (bezier) {
    // Two control points and an end point make one curve, and leftovers are ignored. An
    // EMR_POLYBEZIER of 5 points starts at point 0, draws one curve with points 1 to 3 and drops
    // point 4.
    for (; i + 3 <= count; i += 3) {
      const ImagePoint c1 = point(i), c2 = point(i + 1), p = point(i + 2);
      cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, p.x, p.y);
    }
  } else {
    for (; i < count; ++i) {
      const ImagePoint p = point(i);
      cairo_line_to(cr_, p.x, p.y);
    }
  }
  // The end point has to be read before EndShape clears the path. The kinds that start from their
  // own first point leave the stored position as it was.
  if (continues) cairo_get_current_point(cr_, &dc_.position[0], &dc_.position[1]);
  if (kind == EMR_POLYGON) cairo_close_path(cr_);
  EndShape(kind == EMR_POLYGON, true);
  return true;
}

// Several polylines or polygons: the count of each, then all the points.
bool Playback::PolyPoints(const Record& r, bool small, bool closed) {
  const uint32_t pointSize = small ? 4 : 8;
  if (!r.Has(24, 8)) return false;
  const uint32_t polyCount = r.U32(24), total = r.U32(28);
  const uint64_t pointsAt = 32 + uint64_t(polyCount) * 4;
  if (!r.Has(32, uint64_t(polyCount) * 4) || !r.Has(pointsAt, uint64_t(total) * pointSize))
    return false;
  uint64_t sum = 0;
  // The counts are added up in 64 bits so that they cannot wrap. A sum within the total is what
  // keeps the reading pointer below inside the record; surplus points are ignored.
  for (uint32_t k = 0; k < polyCount; ++k) sum += r.U32(32 + 4 * k);
  if (sum > total) return false;
  if (!BeginShape()) return true;
  const uint8_t* q = r.p + pointsAt;
  for (uint32_t k = 0; k < polyCount; ++k) {
    const uint32_t n = r.U32(32 + 4 * k);
    for (uint32_t i = 0; i < n; ++i, q += pointSize) {
      const ImagePoint p = PointAt(q, small);
      if (i == 0)
        cairo_move_to(cr_, p.x, p.y);
      else
        cairo_line_to(cr_, p.x, p.y);
    }
    // A polygon without points adds nothing, and closing then would act on the figure before it.
    if (closed && n > 0) cairo_close_path(cr_);
  }
  // The figures are painted together as one path, so where polygons overlap the fill mode decides
  // whether a hole appears.
  EndShape(closed, true);
  return true;
}

void Playback::AddRoundedRect(double l, double t, double r, double b, double rx, double ry) {
  // Corners may come in either order; the curves below need left before right and top before
  // bottom.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // A radius is at most half the side, so that opposite corners meet and do not cross. With a
  // radius of 0 the curves shrink to points and a plain rectangle is left.
  rx = std::min(std::fabs(rx), (r - l) / 2);
  ry = std::min(std::fabs(ry), (b - t) / 2);
  const double kx = rx * kKappa, ky = ry * kKappa;
  cairo_move_to(cr_, l + rx, t);
  cairo_line_to(cr_, r - rx, t);
  // Each quarter ellipse is one curve whose control points lie kKappa of the radius along the
  // tangents. A radius of 10 puts them about 5.52 from the ends of the arc.
  cairo_curve_to(cr_, r - rx + kx, t, r, t + ry - ky, r, t + ry);
  cairo_line_to(cr_, r, b - ry);
  cairo_curve_to(cr_, r, b - ry + ky, r - rx + kx, b, r - rx, b);
  cairo_line_to(cr_, l + rx, b);
  cairo_curve_to(cr_, l + rx - kx, b, l, b - ry + ky, l, b - ry);
  cairo_line_to(cr_, l, t + ry);
  cairo_curve_to(cr_, l, t + ry - ky, l + rx - kx, t, l + rx, t);
  cairo_close_path(cr_);
}

// Rectangles, rounded rectangles and ellipses: a box, filled and outlined.
bool Playback::Box(const Record& r, uint32_t type) {
  // A rounded rectangle carries two more numbers, the width and height of its corner ellipse,
  // which are halved below to give radii. An ellipse is drawn as a box whose radii are half its
  // sides, so the straight parts vanish.
  if (!r.Has(8, type == EMR_ROUNDRECT ? 24 : 16)) return false;
  const double l = r.I32(8), t = r.I32(12), rt = r.I32(16), b = r.I32(20);
  if (!BeginShape()) return true;
  if (type == EMR_RECTANGLE)
    AddRoundedRect(l, t, rt, b, 0, 0);
  else if (type == EMR_ELLIPSE)
    AddRoundedRect(l, t, rt, b, (rt - l) / 2, (b - t) / 2);
  else
    AddRoundedRect(l, t, rt, b, r.I32(24) / 2.0, r.I32(28) / 2.0);
  EndShape(true, true);
  return true;
}

bool Playback::LineTo(const Record& r) {
  if (!r.Has(8, 8)) return false;
  const double x = r.I32(8), y = r.I32(12);
  if (BeginShape()) {
    if (!inPath_ || !cairo_has_current_point(cr_))
      cairo_move_to(cr_, dc_.position[0], dc_.position[1]);
    cairo_line_to(cr_, x, y);
    EndShape(false, true);
  }
  // The position moves on even when the mapping is unusable and nothing was drawn, so later
  // relative records start from the right place.
  dc_.position[0] = x;
  dc_.position[1] = y;
  return true;
}

bool Playback::SaveRestore(uint32_t type, const Record& r) {
  if (type == EMR_SAVEDC) {
    saved_.push_back(dc_);
    return true;
  }
  if (!r.Has(8, 4)) return false;
  const int64_t n = r.I32(8);
  // Negative: that many states back; positive: the n-th state saved.
  const int64_t keep = n < 0 ? int64_t(saved_.size()) + n : n - 1;
  if (n == 0 || keep < 0 || keep >= int64_t(saved_.size())) return false;
  dc_ = saved_[size_t(keep)];
  // The restored state and those saved after it are dropped, so it cannot be restored a second
  // time.
  saved_.resize(size_t(keep));
  return true;
}

bool Playback::WorldTransform(uint32_t type, const Record& r) {
  if (!r.Has(8, type == EMR_MODIFYWORLDTRANSFORM ? 28 : 24)) return false;
  float f[6];
  for (int i = 0; i < 6; ++i) {
    f[i] = ReadF32(r.p + 8 + 4 * i);
    // One infinite or NaN part would spread through all later products of the matrix, so the
    // record is refused before anything is changed.
    if (!std::isfinite(f[i])) return false;
  }
  cairo_matrix_t xform;
  // The six numbers stand in the file in the order that cairo takes them, so no transposing is
  // needed.
  cairo_matrix_init(&xform, f[0], f[1], f[2], f[3], f[4], f[5]);
  const cairo_matrix_t old = dc_.world;
  // Modes 2 and 3 differ in which transform acts first. With an old shift of 10 and a new scale of
  // 2, x = 1 becomes 12 in mode 2 (scaled, then shifted) and 22 in mode 3 (shifted, then scaled).
  // A set record is handled as mode 4, plain replacement.
  switch (type == EMR_SETWORLDTRANSFORM ? 4 : r.U32(32)) {
    case 1:
      cairo_matrix_init_identity(&dc_.world);
      break;
    case 2:
      cairo_matrix_multiply(&dc_.world, &xform, &old);
      break;
    case 3:
      cairo_matrix_multiply(&dc_.world, &old, &xform);
      break;
    case 4:
      dc_.world = xform;
      break;
    default:
      return false;
  }
  return true;
}

bool Playback::CreateObject(uint32_t type, const Record& r) {
  if (!r.Has(8, 4)) return false;
  const uint32_t index = r.U32(8);
  // The table does not grow: an index beyond the header's handle count is refused. An entry
  // already in use is simply overwritten.
  if (index == 0 || index >= objects_.size()) return false;
  GdiObject& slot = objects_[index];
  if (type == EMR_CREATEPEN) {
    if (!r.Has(12, 16)) return false;
    const uint32_t style = r.U32(12);
    // Wide cosmetic pens draw solid.
    const double width = std::max(0, r.I32(16));
    const uint32_t kind = style & kPenStyleMask;
    // A pen of width 3 with a dash style is stored as PS_SOLID, while at width 1 the style is
    // kept. A null pen keeps its style too, but its flag already stops it from drawing.
    slot = Pen{kind == PS_NULL, width > 1 && kind != PS_NULL ? uint32_t(PS_SOLID) : style, width,
               r.U32(24)};
  } else if (type == EMR_EXTCREATEPEN) {
    if (!r.Has(28, 24)) return false;
    const uint32_t style = r.U32(28);
    // Without the geometric bit the width in the record is not used, and the pen becomes one unit
    // wide when stroked.
    const double width = (style & kPenGeometric) ? std::max(0, r.I32(32)) : 0;
    slot =
        Pen{r.U32(36) == kBrushNull || (style & kPenStyleMask) == PS_NULL, style, width, r.U32(40)};
  } else if (type == EMR_CREATEBRUSHINDIRECT) {
    if (!r.Has(12, 12)) return false;
    // Apart from the null brush, the style is not stored, so the other brushes fill with their
    // plain colour.
    slot = Brush{r.U32(12) == kBrushNull, r.U32(16)};
  } else {
    // LOGFONTW: height, width, escapement, orientation, weight, italic,
    // underline, strike-out, charset, four bytes, then 32 wide characters.
    if (!r.Has(12, 92)) return false;
    Font font;
    font.height = r.I32(12);
    font.escapement = r.I32(20);
    font.weight = r.I32(28);
    font.italic = r.p[32] != 0;
    size_t length = 0;
    while (length < 32 && ReadU16(r.p + 40 + 2 * length) != 0) ++length;
    try {
      const std::string face = platform::ConvertBytes(
          std::string_view(reinterpret_cast<const char*>(r.p + 40), 2 * length), "UTF-16LE",
          "UTF-8");
      if (!face.empty()) font.face = face;
    } catch (const platform::ConversionError&) {
      // A face name that is not UTF-16 keeps the default face.
    }
    slot = font;
  }
  return true;
}

bool Playback::SelectObject(const Record& r) {
  if (!r.Has(8, 4)) return false;
  const uint32_t index = r.U32(8);
  // The object is copied out of the table, since a stock object has no entry there. An index
  // beyond the table gives the empty alternative and so a false answer, which leaves the selection
  // unchanged.
  const GdiObject object = (index & kStockObject)    ? StockObject(index)
                           : index < objects_.size() ? objects_[index]
                                                     : GdiObject{};
  if (const Pen* pen = std::get_if<Pen>(&object)) {
    dc_.pen = *pen;
  } else if (const Brush* brush = std::get_if<Brush>(&object)) {
    dc_.brush = *brush;
  } else if (const Font* font = std::get_if<Font>(&object)) {
    dc_.font = *font;
  } else {
    return false;
  }
  return true;
}

bool Playback::DeleteObject(const Record& r) {
  if (!r.Has(8, 4)) return false;
  const uint32_t index = r.U32(8);
  if (index == 0 || index >= objects_.size()) return false;
  // The entry is emptied but the table keeps its size, so the other handles stay valid and the
  // number can be used again.
  objects_[index] = std::monostate{};
  return true;
}

// A path is gathered in the context's current path (held in device space)
// between BEGINPATH and ENDPATH, kept, and used by the next fill or stroke.
bool Playback::PathRecord(uint32_t type) {
  switch (type) {
    case EMR_BEGINPATH:
      inPath_ = true;
      // A finished path that was never painted is given up when a new one begins.
      path_.reset();
      cairo_new_path(cr_);
      return true;
    case EMR_ENDPATH:
      if (!inPath_) return false;
      inPath_ = false;
      // Copying gives coordinates in the current user space. Switching to the outer space first
      // makes the copy independent of mapping changes that come between ENDPATH and the painting.
      UseOuterSpace();
      path_.reset(cairo_copy_path(cr_));
      cairo_new_path(cr_);
      return true;
    case EMR_CLOSEFIGURE:
      if (inPath_ && cairo_has_current_point(cr_)) cairo_close_path(cr_);
      // Outside a path there is no figure to close, and the record counts as not played.
      return inPath_;
    case EMR_ABORTPATH:
      inPath_ = false;
      path_.reset();
      cairo_new_path(cr_);
      return true;
    default:
      break;
  }
  if (!path_ || inPath_) return false;
  if (!UseLogicalSpace()) return true;
  cairo_new_path(cr_);
  // The stored points must be added under the same outer matrix in which they were copied. The
  // restore brings back the logical matrix but not the old path, because cairo does not include
  // the path in its saved state.
  cairo_save(cr_);
  UseOuterSpace();
  cairo_append_path(cr_, path_.get());
  cairo_restore(cr_);
  // Filling alone skips the stroke, stroking alone skips the fill, and the combined record does
  // both. The path is used up afterwards.
  EndShape(type != EMR_STROKEPATH, type != EMR_FILLPATH);
  path_.reset();
  return true;
}

void Playback::ShowText(const std::string& utf8, double x, double y) {
  const Font& font = dc_.font;
  // When bit 0 of the alignment is set, text starts at the stored position instead of the record's
  // point and moves that position on.
  const bool updatePosition = dc_.textAlign & 1;
  if (updatePosition) {
    x = dc_.position[0];
    y = dc_.position[1];
  }
  // The reference point and the font's height in the outer space; the
  // text itself stays upright there, turned only by the escapement.
  const cairo_matrix_t inner = LogicalToRect();
  if (!Invertible(inner)) return;
  double px = x, py = y;
  cairo_matrix_transform_point(&inner, &px, &py);
  // This is the length of a logical unit along y after the mapping, which holds for turned
  // mappings too. A height of -12 at a scale of 2 gives 24 pixels.
  const double yScale = std::hypot(inner.xy, inner.yy);
  double pixels = (font.height != 0 ? std::fabs(font.height) : kDefaultFontHeight) * yScale;
  // Written as a negated range so that a NaN size is refused as well. Text that is too small or
  // too large is left out, and the stored position then stays where it is.
  if (!(pixels >= 0.5 && pixels <= kMaxFontPixels)) return;

  PangoLayout* layout = pango_cairo_create_layout(cr_);
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.face.c_str());
  // Weight 0 leaves the choice to the font: normal.
  const int weight = font.weight > 0 ? std::clamp(font.weight, 100, 1000) : 400;
  pango_font_description_set_weight(description, PangoWeight(weight));
  pango_font_description_set_style(description,
                                   font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(description, pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, description);
  pango_font_description_free(description);
  pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
  PangoRectangle extents;
  pango_layout_get_extents(layout, nullptr, &extents);
  const double width = double(extents.width) / PANGO_SCALE;
  const double height = double(extents.height) / PANGO_SCALE;
  const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;

  // Centre (6) and baseline (24) contain the bits of right (2) and bottom (8), so the masked value
  // is compared as a whole and not bit by bit.
  const uint32_t horizontal = dc_.textAlign & 6, vertical = dc_.textAlign & 24;
  // The offsets move the layout's left top corner away from the reference point. Right-aligned
  // text 50 wide starts at -50, centred text at -25.
  const double dx = horizontal == 2 ? -width : horizontal == 6 ? -width / 2 : 0;
  const double dy = vertical == 8 ? -height : vertical == 24 ? -baseline : 0;
  cairo_save(cr_);
  UseOuterSpace();
  // Shifting to the reference point before turning makes the text, its background and its
  // alignment offsets turn about that point.
  cairo_translate(cr_, px, py);
  // Cairo's positive angles run clockwise on the screen, so the sign is changed. An escapement of
  // 900, that is 90 degrees, becomes -pi / 2.
  cairo_rotate(cr_, -font.escapement * std::numbers::pi / 1800);
  if (dc_.backMode == kOpaque) {
    SetColour(cr_, dc_.backColour);
    cairo_rectangle(cr_, dx, dy, width, height);
    cairo_fill(cr_);
  }
  SetColour(cr_, dc_.textColour);
  cairo_move_to(cr_, dx, dy);
  // The layout was made before the matrix changed, so it has to be told of the new one before it
  // is shown.
  pango_cairo_update_layout(cr_, layout);
  pango_cairo_show_layout(cr_, layout);
  cairo_restore(cr_);
  g_object_unref(layout);
  // The width is in outer units and is divided by the x scale to get logical units: 50 at a scale
  // of 2 moves the position by 25.
  if (updatePosition) dc_.position[0] += width / std::hypot(inner.xx, inner.yx);
}

// EXTTEXTOUTA/W: bounds, graphics mode, two scales, then the text record:
// reference point, character count, offset of the characters, options,
// rectangle, offset of the spacing.
bool Playback::Text(uint32_t type, const Record& r) {
  if (!r.Has(36, 40)) return false;
  const uint32_t count = r.U32(44), offset = r.U32(48);
  const uint64_t bytes = uint64_t(count) * (type == EMR_EXTTEXTOUTW ? 2 : 1);
  // The offset counts from the start of the record, so it can be checked directly against the
  // record's size.
  if (!r.Has(offset, bytes)) return false;
  const std::string_view text(reinterpret_cast<const char*>(r.p + offset), bytes);
  std::string utf8;
  try {
    utf8 = type == EMR_EXTTEXTOUTW ? platform::ConvertBytes(text, "UTF-16LE", "UTF-8")
                                   : platform::WideToUtf8(platform::GbkToWideLenient(text));
  } catch (const platform::ConversionError&) {
    return false;
  }
  ShowText(utf8, r.I32(36), r.I32(40));
  return true;
}

// STRETCHDIBITS: bounds, destination x and y, source x, y, width and height,
// offset and size of the bitmap header and of the bits, colour use, raster
// operation, destination width and height.
bool Playback::StretchDiBits(const Record& r) {
  if (!r.Has(8, 72)) return false;
  const uint32_t infoAt = r.U32(48), infoSize = r.U32(52), bitsAt = r.U32(56), bitsSize = r.U32(60);
  if (infoSize == 0 || !r.Has(infoAt, infoSize) || !r.Has(bitsAt, bitsSize)) return false;
  CPixelImage image;
  if (!DecodeDib(r.p + infoAt, infoSize, r.p + bitsAt, bitsSize, image)) return false;
  const double xDest = r.I32(24), yDest = r.I32(28), cxDest = r.I32(72), cyDest = r.I32(76);
  // These are held in 64 bits because the sums below could overflow 32 bits with extreme values
  // from the file.
  const int64_t xSrc = r.I32(32), cxSrc = r.I32(40), cySrc = r.I32(44);
  if (cxSrc <= 0 || cySrc <= 0) return false;
  // The source's y counts from the bottom line of a bottom-up bitmap.
  const bool topDown = ReadI32(r.p + infoAt + 8) < 0;
  // For a bottom-up image 100 lines high, a source y of 10 and a height of 30 give 100 - 10 - 30 =
  // 60, the top line of the part counted from above.
  const int64_t ySrc = topDown ? r.I32(36) : image.Height() - int64_t(r.I32(36)) - cySrc;
  // The source is cut to the image. If nothing of it is left, the record counts as played without
  // drawing.
  const int64_t x0 = std::clamp<int64_t>(xSrc, 0, image.Width());
  const int64_t x1 = std::clamp<int64_t>(xSrc + cxSrc, 0, image.Width());
  const int64_t y0 = std::clamp<int64_t>(ySrc, 0, image.Height());
  const int64_t y1 = std::clamp<int64_t>(ySrc + cySrc, 0, image.Height());
  if (x0 >= x1 || y0 >= y1) return true;
  // Positions are worked out from the uncut source, so cutting does not shift or stretch the rest.
  // With a source from -10, 20 wide, going to 0 to 40, column 0 lands on 20. A negative
  // destination size mirrors the picture.
  const auto map = [&](int64_t u, int64_t v) {
    return ImagePoint{xDest + double(u - xSrc) * cxDest / double(cxSrc),
                      yDest + double(v - ySrc) * cyDest / double(cySrc)};
  };
  if (!UseLogicalSpace()) return true;
  // Three corners (left top, right top, left bottom) are enough to fix scale, mirroring and
  // turning.
  PaintPixels(cr_, image, {int(x0), int(y0), int(x1 - x0), int(y1 - y0)}, map(x0, y0), map(x1, y0),
              map(x0, y1));
  return true;
}

bool Playback::Play(uint32_t type, const Record& r) {
  const auto setPair = [&](double* pair) {
    if (!r.Has(8, 8)) return false;
    pair[0] = r.I32(8);
    pair[1] = r.I32(12);
    return true;
  };
  // The number is stored without a range check; the code that uses it treats unknown values as a
  // default, such as a scale of 1 for an unknown map mode.
  const auto value = [&](auto& field) {
    if (!r.Has(8, 4)) return false;
    field = static_cast<std::remove_reference_t<decltype(field)>>(r.U32(8));
    return true;
  };
  switch (type) {
    case EMR_HEADER:
    case EMR_EOF:
    case EMR_SETBRUSHORGEX:
    case EMR_SETMAPPERFLAGS:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETMITERLIMIT:
    case EMR_GDICOMMENT:
    case EMR_SETICMMODE:
      // These records are accepted without effect, so they count as played and do not appear among
      // the skipped types.
      return true;
    case EMR_SETROP2:
      // Other raster modes are not applied: the record is reported as skipped and later shapes
      // still simply cover what lies below.
      return r.Has(8, 4) && r.U32(8) == kCopyPen;
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
      return Points(r, type);
    case EMR_POLYPOLYLINE:
      return PolyPoints(r, false, false);
    case EMR_POLYPOLYGON:
      return PolyPoints(r, false, true);
    case EMR_POLYPOLYLINE16:
      return PolyPoints(r, true, false);
    case EMR_POLYPOLYGON16:
      return PolyPoints(r, true, true);
    case EMR_SETWINDOWEXTEX:
      return setPair(dc_.windowExt);
    case EMR_SETWINDOWORGEX:
      return setPair(dc_.windowOrg);
    case EMR_SETVIEWPORTEXTEX:
      return setPair(dc_.viewportExt);
    case EMR_SETVIEWPORTORGEX:
      return setPair(dc_.viewportOrg);
    case EMR_MOVETOEX:
      if (!setPair(dc_.position)) return false;
      // Inside a path the move also has to start a new figure there. Elsewhere the stored position
      // is enough, as the next line takes its start from it.
      if (inPath_ && UseLogicalSpace()) cairo_move_to(cr_, dc_.position[0], dc_.position[1]);
      return true;
    case EMR_SETMAPMODE:
      return value(dc_.mapMode);
    case EMR_SETBKMODE:
      return value(dc_.backMode);
    case EMR_SETPOLYFILLMODE:
      return value(dc_.fillMode);
    case EMR_SETTEXTALIGN:
      return value(dc_.textAlign);
    case EMR_SETTEXTCOLOR:
      return value(dc_.textColour);
    case EMR_SETBKCOLOR:
      return value(dc_.backColour);
    case EMR_SAVEDC:
    case EMR_RESTOREDC:
      return SaveRestore(type, r);
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM:
      return WorldTransform(type, r);
    case EMR_CREATEPEN:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_EXTCREATEFONTINDIRECTW:
      return CreateObject(type, r);
    case EMR_SELECTOBJECT:
      return SelectObject(r);
    case EMR_DELETEOBJECT:
      return DeleteObject(r);
    case EMR_RECTANGLE:
    case EMR_ELLIPSE:
    case EMR_ROUNDRECT:
      return Box(r, type);
    case EMR_LINETO:
      return LineTo(r);
    case EMR_BEGINPATH:
    case EMR_ENDPATH:
    case EMR_CLOSEFIGURE:
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH:
    case EMR_ABORTPATH:
      return PathRecord(type);
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
      return Text(type, r);
    case EMR_STRETCHDIBITS:
      return StretchDiBits(r);
    default:
      return false;
  }
}

}  // namespace

bool CEmfPlayer::IsMetafile(const uint8_t* data, size_t size) {
  return ReadHeader(data, size).has_value();
}

bool CEmfPlayer::FrameSize(const uint8_t* data, size_t size, int64_t& width, int64_t& height) {
  const std::optional<EmfHeader> header = ReadHeader(data, size);
  if (!header) return false;
  // The subtraction is made in 64 bits because two extreme 32-bit edges would overflow. The
  // results are hundredths of a millimetre, and both stay unwritten when the header is refused.
  width = std::llabs(int64_t{header->frame[2]} - header->frame[0]);
  height = std::llabs(int64_t{header->frame[3]} - header->frame[1]);
  return true;
}

EmfPlayReport CEmfPlayer::Play(cairo_t* cr, const uint8_t* data, size_t size,
                               const ImageRect& rect) {
  EmfPlayReport report;
  const std::optional<EmfHeader> header = ReadHeader(data, size);
  if (!header) return report;
  // Saved so that the matrix, colours and clip of the caller come back after playback, whichever
  // way the loop ends.
  cairo_save(cr);
  {
    Playback playback(cr, *header, rect);
    size_t at = 0;
    while (at + 8 <= size) {
      const uint32_t type = ReadU32(data + at), recordSize = ReadU32(data + at + 4);
      // A size of at least 8 makes the loop move forward each time, and the comparison with the
      // bytes left keeps the record inside the data. After a wrong size the start of the next
      // record is unknown, so playback stops there.
      if (recordSize < 8 || recordSize % 4 != 0 || recordSize > size - at) {
        report.truncated = true;
        break;
      }
      if (playback.Play(type, Record{data + at, recordSize}))
        ++report.recordsPlayed;
      else
        report.skippedTypes.push_back(type);
      // The end record is counted first; bytes that follow it are not looked at.
      if (type == EMR_EOF) break;
      at += recordSize;
    }
  }
  // The restore does not touch the path, so one left open by the file would otherwise remain in
  // the caller's context.
  cairo_new_path(cr);
  cairo_restore(cr);
  return report;
}
