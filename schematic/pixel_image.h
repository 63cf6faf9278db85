// A picture's pixels held as a Cairo image surface.
//
// Every decoder (BMP, PNG, JPEG, the metafile player's bitmaps) produces this
// one form: 32 bits a pixel, rows top first, the bytes of a pixel blue, green,
// red and an unused fourth byte (Cairo's RGB24 on a little-endian machine), so
// the pixels can be painted with Cairo directly.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

static_assert(std::endian::native == std::endian::little,
              "pixel rows are written as blue, green, red bytes");

class CPixelImage {
 public:
  // The largest width and height Cairo accepts for an image surface.
  static constexpr int kMaxSide = 32767;

  CPixelImage() = default;
  CPixelImage(const CPixelImage& other);
  CPixelImage& operator=(const CPixelImage& other);
  CPixelImage(CPixelImage&&) noexcept = default;
  CPixelImage& operator=(CPixelImage&&) noexcept = default;
  ~CPixelImage() = default;

  // Makes a black picture of the given size; false (and no picture) when a
  // side is not in 1..kMaxSide or the memory cannot be had.
  bool Create(int width, int height);
  void Reset();

  bool IsNull() const { return !surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Row y (0 = top) as 4 × Width() bytes. Taking a row to write to first
  // lets Cairo copy the pixels out to whatever still shows them as they
  // were (a printed page not yet done).
  uint8_t* Row(int y);
  const uint8_t* Row(int y) const;

  // A pixel as 0x00RRGGBB.
  uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, uint32_t rgb);

  // The surface to paint from; tells Cairo when the pixels were written
  // since it was last painted from.
  cairo_surface_t* Surface() const;

 private:
  struct SurfaceDeleter {
    void operator()(cairo_surface_t* surface) const;
  };

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
  uint8_t* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  // Pixels were written since the surface was last painted from.
  mutable bool written_ = false;
};

struct ImagePoint {
  double x = 0;
  double y = 0;
};

// A rectangle of a picture's pixels: x, y of its upper-left corner, width and
// height.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Paints `source` of `image` smoothly stretched onto the parallelogram whose
// corners for the source's upper-left, upper-right and lower-left corners are
// given in the user space of `cr`. Paints nothing when the source is empty or
// the parallelogram has no area; `cr` is left as it was.
void PaintPixels(cairo_t* cr, const CPixelImage& image, const PixelRect& source,
                 ImagePoint upperLeft, ImagePoint upperRight, ImagePoint lowerLeft);
