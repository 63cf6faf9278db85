/*
 * Holds a bitmap in a cairo image surface whose pixels are also read and written directly. Row and
 * Surface hand the memory back and forth through written_: the first writable Row flushes cairo,
 * and the next Surface marks the pixels dirty. PaintPixels draws part of an image onto a
 * parallelogram given by three corners.
 */
#include "schematic/pixel_image.h"

#include <cairo.h>

#include <cstring>

void CPixelImage::SurfaceDeleter::operator()(cairo_surface_t* surface) const {
  cairo_surface_destroy(surface);
}

CPixelImage::CPixelImage(const CPixelImage& other) { *this = other; }

CPixelImage& CPixelImage::operator=(const CPixelImage& other) {
  if (this == &other) return *this;
  Reset();
  // A null source, or a surface that cannot be created, leaves this image null.
  if (other.IsNull() || !Create(other.width_, other.height_)) return *this;
  for (int y = 0; y < height_; ++y) std::memcpy(Row(y), other.Row(y), 4 * size_t(width_));
  return *this;
}

bool CPixelImage::Create(int width, int height) {
  Reset();
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // Cairo returns an error surface rather than null, and it is destroyed like any other.
    cairo_surface_destroy(surface);
    return false;
  }
  surface_.reset(surface);
  cairo_surface_flush(surface);
  bits_ = cairo_image_surface_get_data(surface);
  stride_ = cairo_image_surface_get_stride(surface);
  width_ = width;
  height_ = height;
  return true;
}

void CPixelImage::Reset() {
  surface_.reset();
  bits_ = nullptr;
  width_ = height_ = stride_ = 0;
  written_ = false;
}

uint8_t* CPixelImage::Row(int y) {
  // One flush serves all writes until Surface is called again. A row pointer kept across that call
  // must not be written through, since the change would go unmarked.
  if (!written_ && surface_) {
    cairo_surface_flush(surface_.get());
    written_ = true;
  }
  return bits_ + size_t(y) * size_t(stride_);
}

const uint8_t* CPixelImage::Row(int y) const { return bits_ + size_t(y) * size_t(stride_); }

uint32_t CPixelImage::Pixel(int x, int y) const {
  // Bytes lie blue, green, red, unused: 0x112233 is stored as 33 22 11 00.
  const uint8_t* p = Row(y) + 4 * size_t(x);
  return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

void CPixelImage::SetPixel(int x, int y, uint32_t rgb) {
  uint8_t* p = Row(y) + 4 * size_t(x);
  p[0] = uint8_t(rgb);
  p[1] = uint8_t(rgb >> 8);
  p[2] = uint8_t(rgb >> 16);
  p[3] = 0;
}

// Marking a surface dirty that a printed page still holds as it was would
// break Cairo's copy of it: only pixels written since are marked.
cairo_surface_t* CPixelImage::Surface() const {
  if (surface_ && written_) {
    cairo_surface_mark_dirty(surface_.get());
    written_ = false;
  }
  return surface_.get();
}

void PaintPixels(cairo_t* cr, const CPixelImage& image, const PixelRect& source,
                 ImagePoint upperLeft, ImagePoint upperRight, ImagePoint lowerLeft) {
  if (image.IsNull() || source.width < 1 || source.height < 1) return;
  const double xx = (upperRight.x - upperLeft.x) / source.width;
  const double yx = (upperRight.y - upperLeft.y) / source.width;
  const double xy = (lowerLeft.x - upperLeft.x) / source.height;
  const double yy = (lowerLeft.y - upperLeft.y) / source.height;
  // Source pixels map to user space, with the offset taking out the source corner: for source.x
  // 10, width 20 and an upper edge from x 100 to 140, xx is 2 and the offset 80, so pixel 10 lands
  // at 100.
  cairo_matrix_t imageToUser;
  cairo_matrix_init(&imageToUser, xx, yx, xy, yy, upperLeft.x - xx * source.x - xy * source.y,
                    upperLeft.y - yx * source.x - yy * source.y);
  // A matrix without inverse would put `cr` into an error state for good.
  cairo_matrix_t userToDevice, imageToDevice, inverse;
  cairo_get_matrix(cr, &userToDevice);
  cairo_matrix_multiply(&imageToDevice, &imageToUser, &userToDevice);
  inverse = imageToDevice;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return;

  cairo_save(cr);
  cairo_set_matrix(cr, &imageToDevice);
  cairo_set_source_surface(cr, image.Surface(), 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  // Samples past the bitmap's border repeat its edge pixels, so that a scaled picture does not
  // fade out there.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  // A path left in `cr` would be filled too; cairo_restore does not bring it back.
  cairo_new_path(cr);
  cairo_rectangle(cr, source.x, source.y, source.width, source.height);
  cairo_fill(cr);
  cairo_restore(cr);
}
