// The coverage of the glyphs texts are shown with, kept by scaled font and
// glyph: glyphs shown on an image drawn at whole pixels are blended from it
// as cairo's image compositor blends them (each glyph at its position
// rounded to a whole pixel, pixman's mask rounding), without cairo's cost
// for each run of glyphs shown.
#pragma once

#include <cairo.h>

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "schematic/canvas.h"
#include "schematic/image_target.h"

// A glyph's coverage: the rows of the box its ink lies in, each padded with
// uncovered pixels to a whole number of eight.
class GlyphStamp {
 public:
  // The coverage of the A8 image `mask`, whose pixel (0, 0) lies at
  // (left, top) from the glyph's origin.
  GlyphStamp(cairo_surface_t* mask, int32_t left, int32_t top);

  // The pixels covered with the glyph's origin at `origin`, right and
  // bottom excluded (empty when none is).
  DeviceRect Extent(DevicePoint origin) const {
    return {origin.x + box_.left, origin.y + box_.top, origin.x + box_.right, origin.y + box_.bottom};
  }
  // Blends `pixel` (0xAARRGGBB, opaque) as pixman blends a mask into the
  // 32-bit image rows at `pixels` (`stride` pixels apart) `width` pixels
  // wide, the glyph's origin at `origin`, its extent within the image.
  void Blend(uint32_t* pixels, int32_t stride, int32_t width, DevicePoint origin, uint32_t pixel) const;
  size_t Bytes() const { return coverage_.size(); }

 private:
  DeviceRect box_{};  // from the origin
  int32_t rowLength_ = 0;
  std::vector<uint8_t> coverage_;
};

class GlyphStamps {
 public:
  GlyphStamps() = default;
  ~GlyphStamps();
  GlyphStamps(const GlyphStamps&) = delete;
  GlyphStamps& operator=(const GlyphStamps&) = delete;

  // The paints of one thread share their glyphs.
  static GlyphStamps& ThreadShared();

  // Shows `glyphs` of `font` (positions in user space, `ctm` the context's
  // transform, the font the one cairo shows them with there) in the opaque
  // `colour` over the target's image, as one cairo_show_glyphs would. False, drawing
  // nothing, when it cannot: a glyph whose coverage is not known, or two
  // glyphs whose coverage meets (cairo then blends them through a mask or
  // one over the other, by rules of its own). Otherwise `left` holds the
  // glyphs cut by the clip, for cairo to show.
  bool Show(const ImageTarget& target, const cairo_matrix_t& ctm, cairo_scaled_font_t* font, COLORREF colour,
            std::span<const cairo_glyph_t> glyphs, std::vector<cairo_glyph_t>& left);
  void Clear();
  // How many glyphs are kept, and how many of those asked for are left to
  // cairo (their blend would not give cairo's pixels, or they are too large).
  size_t glyphs() const { return glyphs_; }
  size_t refused() const { return refused_; }

 private:
  // What is kept of a glyph: its stamp, null for one cairo must show.
  struct Entry {
    bool made = false;
    std::unique_ptr<GlyphStamp> stamp;
  };
  // The entries of 256 glyphs in a row.
  using Page = std::array<Entry, 256>;
  // The glyphs kept of a font, which is referenced while they are, so that
  // no other font made where it was takes its glyphs.
  struct FontGlyphs {
    cairo_scaled_font_t* font;
    std::vector<std::unique_ptr<Page>> pages;
  };
  FontGlyphs& GlyphsOf(cairo_scaled_font_t* font);
  // The coverage of a glyph, null when it is not known.
  const GlyphStamp* Find(FontGlyphs& glyphs, unsigned long index);

  std::vector<std::unique_ptr<FontGlyphs>> fonts_;
  size_t glyphs_ = 0;
  size_t refused_ = 0;
  size_t bytes_ = 0;
  // Where the glyphs shown lie on the image, and those of the glyphs shown.
  std::vector<DeviceRect> extents_;
  std::vector<std::pair<const GlyphStamp*, DevicePoint>> placed_;
};
