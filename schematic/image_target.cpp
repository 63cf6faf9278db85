/*
 * Decides whether a cairo context draws on an image whose pixels can be addressed directly, and
 * gathers what that takes. InspectImageTarget gives up at the first condition that fails. The clip
 * is shifted into image pixels and then cut to the image, so writing inside it stays inside the
 * pixel buffer.
 */
#include "schematic/image_target.h"

#include <algorithm>
#include <cmath>

namespace {

// A whole number held in a double, as an int32_t.
std::optional<int32_t> Whole(double value) {
  // A NaN fails the first test and an infinity the second, so the cast gets a value in range.
  if (value != std::floor(value) || std::fabs(value) > 1e9) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<DeviceRect> ImageTarget::OneRect() const {
  if (clip.size() != 1) return std::nullopt;
  const DeviceRect& c = clip.front();
  return DeviceRect{c.left - dx, c.top - dy, c.right - dx, c.bottom - dy};
}

std::optional<ImageTarget> InspectImageTarget(cairo_t* cr) {
  ImageTarget target;
  target.surface = cairo_get_group_target(cr);
  if (cairo_surface_get_type(target.surface) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  const cairo_format_t format = cairo_image_surface_get_format(target.surface);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return std::nullopt;
  cairo_get_matrix(cr, &target.matrix);
  cairo_surface_get_device_offset(target.surface, &target.offsetX, &target.offsetY);
  const cairo_matrix_t& m = target.matrix;
  // Only the sum has to be whole: a translation of 0.25 with an offset of 0.75 passes as 1.
  const std::optional<int32_t> dx = Whole(m.x0 + target.offsetX);
  const std::optional<int32_t> dy = Whole(m.y0 + target.offsetY);
  if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || !dx || !dy) return std::nullopt;
  target.dx = *dx;
  target.dy = *dy;
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
  bool whole = clip->status == CAIRO_STATUS_SUCCESS;
  // The loop stops through `whole` instead of returning, so the list is destroyed on failure too.
  for (int i = 0; whole && i < clip->num_rectangles; ++i) {
    const cairo_rectangle_t& c = clip->rectangles[i];
    const std::optional<int32_t> x = Whole(c.x), y = Whole(c.y), w = Whole(c.width),
                                 h = Whole(c.height);
    whole = x && y && w && h;
    if (whole) target.clip.push_back({*x + *dx, *y + *dy, *x + *dx + *w, *y + *dy + *h});
  }
  cairo_rectangle_list_destroy(clip);
  if (!whole) return std::nullopt;
  target.pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target.surface));
  target.stride = cairo_image_surface_get_stride(target.surface) / 4;
  const DeviceRect image{0, 0, cairo_image_surface_get_width(target.surface),
                         cairo_image_surface_get_height(target.surface)};
  for (DeviceRect& c : target.clip) {
    // A rectangle wholly outside the image ends with its left past its right, or top past bottom,
    // and covers no pixels.
    c = {std::max(c.left, image.left), std::max(c.top, image.top), std::min(c.right, image.right),
         std::min(c.bottom, image.bottom)};
  }
  if (target.pixels == nullptr) return std::nullopt;
  return target;
}
