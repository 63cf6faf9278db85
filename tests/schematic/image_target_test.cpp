/*
 * Runs InspectImageTarget on a small cairo image for a table of drawing states and checks which of
 * them give a target, and with what clip. For each row the loop makes a 20 by 10 image, lets the
 * row's setup change the fresh context and then inspects it. Where a target comes back, its clip
 * list and OneRect are compared edge by edge.
 */
#include "schematic/image_target.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

struct Case {
  const char* name;
  cairo_format_t format;
  std::function<void(cairo_t*)> setup;
  // Where this is false the two fields below are not read, so those rows leave them empty.
  bool found;
  std::vector<DeviceRect> clip;  // image pixels
  std::optional<DeviceRect> oneRect;  // device points
};

bool Same(const DeviceRect& a, const DeviceRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// An image is written only when drawn on without scaling at whole pixels,
// clipped to whole pixels; the clip is kept in the image's pixels, cut to
// the image, and as one device rectangle where it is one.
TEST(ImageTargetTest, FindsWritableImagesOnly) {
  const std::vector<Case> cases = {
      {"plain", CAIRO_FORMAT_RGB24, [](cairo_t*) {}, true, {{0, 0, 20, 10}}, DeviceRect{0, 0, 20, 10}},
      {"shifted and clipped", CAIRO_FORMAT_ARGB32,
       [](cairo_t* cr) {
         cairo_rectangle(cr, 2, 3, 30, 4);
         cairo_clip(cr);
         // The clip is set before the shift, so it covers image pixels x 2 to 32, cut to 20, and y
         // 3 to 7. Device points take the shift off again: x 2 - 5 = -3 to 20 - 5 = 15, y 3 + 1 =
         // 4 to 7 + 1 = 8.
         cairo_translate(cr, 5, -1);
       },
       true, {{2, 3, 20, 7}}, DeviceRect{-3, 4, 15, 8}},
      {"two rectangles", CAIRO_FORMAT_RGB24,
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0, 0, 4, 4);
         // The rectangles do not touch, so both stay in the clip and no single device rectangle
         // can stand for it.
         cairo_rectangle(cr, 10, 5, 4, 4);
         cairo_clip(cr);
       },
       true, {{0, 0, 4, 4}, {10, 5, 14, 9}}, std::nullopt},
      {"half-pixel shift", CAIRO_FORMAT_RGB24, [](cairo_t* cr) { cairo_translate(cr, 0.5, 0); }, false, {}, {}},
      {"scaled", CAIRO_FORMAT_RGB24, [](cairo_t* cr) { cairo_scale(cr, 2, 2); }, false, {}, {}},
      {"part-pixel clip", CAIRO_FORMAT_RGB24,
       [](cairo_t* cr) {
         cairo_rectangle(cr, 1.5, 0, 4, 4);
         cairo_clip(cr);
       },
       false, {}, {}},
      {"8-bit image", CAIRO_FORMAT_A8, [](cairo_t*) {}, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cairo_surface_t* surface = cairo_image_surface_create(c.format, 20, 10);
    cairo_t* cr = cairo_create(surface);
    c.setup(cr);
    const std::optional<ImageTarget> target = InspectImageTarget(cr);
    ASSERT_EQ(target.has_value(), c.found);
    if (target) {
      ASSERT_EQ(target->clip.size(), c.clip.size());
      for (size_t i = 0; i < c.clip.size(); ++i) EXPECT_TRUE(Same(target->clip[i], c.clip[i])) << i;
      ASSERT_EQ(target->OneRect().has_value(), c.oneRect.has_value());
      if (c.oneRect) {
        EXPECT_TRUE(Same(*target->OneRect(), *c.oneRect));
      }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
}
