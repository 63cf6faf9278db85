#include "schematic/glyph_stamps.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "schematic/cairo_colour.h"
#include "schematic/coverage_blend.h"
#include "schematic/shape_stamps.h"

namespace {

// Glyphs larger than this many pixels (with a margin) are left to cairo.
constexpr int64_t kMostGlyphPixels = 1 << 16;
// Beyond this many bytes of glyphs a thread starts afresh.
constexpr size_t kMostGlyphBytes = 4 << 20;
// Glyphs lie this far from the image's origin at most.
constexpr double kGlyphReach = 1 << 28;
// Glyphs numbered beyond this many pages of them are left to cairo.
constexpr size_t kMostGlyphPages = 1 << 12;
// Runs of glyphs that would need more comparisons than this to be told
// apart are left to cairo.
constexpr size_t kMostComparisons = 4096;
// A glyph blended from its stamp is checked once against cairo's drawing
// of it in this colour over this background.
constexpr COLORREF kCheckColour = 0xB4783C;
constexpr uint32_t kCheckBackground = 0xFF996633;

// floor(v) of a v within the glyphs' reach, without a call to floor.
int32_t Floor(double v) {
  const auto whole = static_cast<int32_t>(v);
  return whole > v ? whole - 1 : whole;
}

bool Meets(const DeviceRect& a, const DeviceRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Within(const DeviceRect& outer, const DeviceRect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// A new image of `format` whose device pixel (left, top) is its pixel
// (0, 0), and a context on it showing glyphs of `font`; false when cairo
// would show them there with another font.
bool Prepare(cairo_surface_t* image, cairo_t* cr, cairo_scaled_font_t* font, int32_t left, int32_t top) {
  cairo_matrix_t at;
  cairo_scaled_font_get_ctm(font, &at);
  at.x0 = -left;
  at.y0 = -top;
  cairo_set_matrix(cr, &at);
  cairo_set_scaled_font(cr, font);
  return cairo_surface_status(image) == CAIRO_STATUS_SUCCESS && cairo_get_scaled_font(cr) == font;
}

// The glyph's coverage as cairo shows it at a whole-pixel position, when
// blending it gives exactly cairo's pixels; null otherwise (a colour or
// subpixel glyph, a font cairo would not show it with).
std::unique_ptr<GlyphStamp> MakeStamp(cairo_scaled_font_t* font, unsigned long index) {
  const cairo_glyph_t glyph{index, 0, 0};
  cairo_text_extents_t ink;
  cairo_scaled_font_glyph_extents(font, &glyph, 1, &ink);
  if (cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_matrix_t ctm;
  cairo_scaled_font_get_ctm(font, &ctm);
  double x1 = HUGE_VAL, y1 = HUGE_VAL, x2 = -HUGE_VAL, y2 = -HUGE_VAL;
  for (const double u : {0.0, 1.0}) {
    for (const double v : {0.0, 1.0}) {
      double x = ink.x_bearing + ink.width * u, y = ink.y_bearing + ink.height * v;
      cairo_matrix_transform_distance(&ctm, &x, &y);
      x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
    }
  }
  // Hinting may move ink a pixel out of the measured box.
  constexpr double kMargin = 2;
  if (!(x2 - x1 < 1 << 14 && y2 - y1 < 1 << 14 && std::fabs(x1) < 1 << 14 && std::fabs(y1) < 1 << 14))
    return nullptr;
  const auto left = static_cast<int32_t>(std::floor(x1 - kMargin));
  const auto top = static_cast<int32_t>(std::floor(y1 - kMargin));
  const int32_t width = static_cast<int32_t>(std::ceil(x2 + kMargin)) - left;
  const int32_t height = static_cast<int32_t>(std::ceil(y2 + kMargin)) - top;
  if (int64_t{width} * height > kMostGlyphPixels) return nullptr;

  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(mask);
  std::unique_ptr<GlyphStamp> stamp;
  if (Prepare(mask, cr, font, left, top)) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_show_glyphs(cr, &glyph, 1);
    stamp = std::make_unique<GlyphStamp>(mask, left, top);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(mask);
  if (!stamp) return nullptr;

  // Cairo's drawing of the glyph in a colour, and the stamp's.
  cairo_surface_t* check = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(check);
  unsigned char* data = cairo_image_surface_get_data(check);
  const int stride = cairo_image_surface_get_stride(check);
  const size_t bytes = static_cast<size_t>(stride) * height;
  if (data != nullptr) {
    for (size_t i = 0; i < bytes; i += 4) std::memcpy(data + i, &kCheckBackground, 4);
  }
  std::vector<unsigned char> blended(data, data + (data ? bytes : 0));
  cairo_surface_mark_dirty(check);
  cr = cairo_create(check);
  bool same = false;
  if (data != nullptr && Prepare(check, cr, font, left, top)) {
    SetSourceColour(cr, kCheckColour);
    cairo_show_glyphs(cr, &glyph, 1);
    cairo_surface_flush(check);
    stamp->Blend(reinterpret_cast<uint32_t*>(blended.data()), stride / 4, width, {-left, -top},
                 OpaquePixel(kCheckColour));
    same = std::memcmp(blended.data(), data, bytes) == 0;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(check);
  return same ? std::move(stamp) : nullptr;
}

}  // namespace

GlyphStamp::GlyphStamp(cairo_surface_t* mask, int32_t left, int32_t top) {
  const MaskRows rows(mask);
  DeviceRect ink{rows.width, rows.height, 0, 0};
  for (int y = 0; y < rows.height; ++y) {
    for (int x = 0; x < rows.width; ++x) {
      if (rows.Row(y)[x] != 0)
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
    }
  }
  if (ink.left >= ink.right) return;
  box_ = {ink.left + left, ink.top + top, ink.right + left, ink.bottom + top};
  rowLength_ = (ink.right - ink.left + 7) & ~7;
  coverage_.resize(static_cast<size_t>(rowLength_) * (ink.bottom - ink.top));
  for (int y = ink.top; y < ink.bottom; ++y) {
    std::memcpy(&coverage_[static_cast<size_t>(y - ink.top) * rowLength_], rows.Row(y) + ink.left,
                ink.right - ink.left);
  }
}

// Rows whose padding lies within the image are blended whole; pixels left
// uncovered keep their value.
void GlyphStamp::Blend(uint32_t* pixels, int32_t stride, int32_t width, DevicePoint origin, uint32_t pixel) const {
  const DeviceRect extent = Extent(origin);
  const int32_t length = extent.left + rowLength_ <= width ? rowLength_ : extent.right - extent.left;
  uint32_t* corner = pixels + static_cast<ptrdiff_t>(extent.top) * stride + extent.left;
  BlendMaskCoverage(pixel, coverage_.data(), rowLength_, corner, stride, extent.bottom - extent.top, length);
}

GlyphStamps::~GlyphStamps() { Clear(); }

GlyphStamps& GlyphStamps::ThreadShared() {
  thread_local GlyphStamps stamps;
  return stamps;
}

void GlyphStamps::Clear() {
  for (const std::unique_ptr<FontGlyphs>& font : fonts_) cairo_scaled_font_destroy(font->font);
  fonts_.clear();
  glyphs_ = 0;
  refused_ = 0;
  bytes_ = 0;
}

GlyphStamps::FontGlyphs& GlyphStamps::GlyphsOf(cairo_scaled_font_t* font) {
  for (const std::unique_ptr<FontGlyphs>& glyphs : fonts_) {
    if (glyphs->font == font) return *glyphs;
  }
  fonts_.push_back(std::make_unique<FontGlyphs>(FontGlyphs{cairo_scaled_font_reference(font), {}}));
  return *fonts_.back();
}

const GlyphStamp* GlyphStamps::Find(FontGlyphs& glyphs, unsigned long index) {
  const size_t page = index >> 8;
  if (page >= kMostGlyphPages) return nullptr;
  if (page >= glyphs.pages.size()) glyphs.pages.resize(page + 1);
  if (!glyphs.pages[page]) {
    glyphs.pages[page] = std::make_unique<Page>();
    bytes_ += sizeof(Page);
  }
  Entry& entry = (*glyphs.pages[page])[index & 0xFF];
  if (!entry.made) {
    entry.made = true;
    entry.stamp = MakeStamp(glyphs.font, index);
    if (entry.stamp) {
      bytes_ += entry.stamp->Bytes();
      ++glyphs_;
    } else {
      ++refused_;
    }
  }
  return entry.stamp.get();
}

bool GlyphStamps::Show(const ImageTarget& target, const cairo_matrix_t& ctm, cairo_scaled_font_t* font,
                       COLORREF colour, std::span<const cairo_glyph_t> glyphs, std::vector<cairo_glyph_t>& left) {
  if (bytes_ > kMostGlyphBytes) Clear();
  left.clear();
  extents_.clear();
  placed_.clear();
  const DeviceRect& clip = target.clip.front();
  // Cairo moves glyphs to the image as it does here, then rounds them.
  cairo_matrix_t toImage = ctm;
  toImage.x0 += target.offsetX;
  toImage.y0 += target.offsetY;
  DeviceRect all{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  size_t comparisons = 0;
  FontGlyphs& known = GlyphsOf(font);
  for (const cairo_glyph_t& glyph : glyphs) {
    const GlyphStamp* stamp = Find(known, glyph.index);
    if (stamp == nullptr) return false;
    double x = glyph.x, y = glyph.y;
    cairo_matrix_transform_point(&toImage, &x, &y);
    x += 0.5;
    y += 0.5;
    if (!(std::fabs(x) < kGlyphReach && std::fabs(y) < kGlyphReach)) return false;
    const DevicePoint at{Floor(x), Floor(y)};
    const DeviceRect extent = stamp->Extent(at);
    if (extent.left >= extent.right || !Meets(extent, clip)) continue;
    if (Meets(extent, all)) {
      comparisons += extents_.size();
      if (comparisons > kMostComparisons) return false;
      for (const DeviceRect& other : extents_) {
        if (Meets(extent, other)) return false;
      }
    }
    all = {std::min(all.left, extent.left), std::min(all.top, extent.top), std::max(all.right, extent.right),
           std::max(all.bottom, extent.bottom)};
    extents_.push_back(extent);
    if (Within(clip, extent))
      placed_.push_back({stamp, at});
    else
      left.push_back(glyph);
  }
  if (placed_.empty()) return true;
  cairo_surface_flush(target.surface);
  const int32_t width = cairo_image_surface_get_width(target.surface);
  const uint32_t pixel = OpaquePixel(colour);
  for (const auto& [stamp, at] : placed_) stamp->Blend(target.pixels, target.stride, width, at, pixel);
  cairo_surface_mark_dirty(target.surface);
  return true;
}
