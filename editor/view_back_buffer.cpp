/*
 * Lends out one cairo image that it owns: a caller paints into the surface from Acquire but must
 * not destroy it, and a later Acquire may replace it.
 */
#include "editor/view_back_buffer.h"

CViewBackBuffer::~CViewBackBuffer() {
  if (image_) cairo_surface_destroy(image_);
}

cairo_surface_t* CViewBackBuffer::Acquire(int32_t width, int32_t height) {
  if (image_ && width_ >= width && height_ >= height) return image_;
  if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxBackBufferPixels) return nullptr;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return nullptr;
  }
  // Destroyed only now, so a failed creation leaves the old image and its size in use.
  if (image_) cairo_surface_destroy(image_);
  image_ = image;
  width_ = width;
  height_ = height;
  return image_;
}
