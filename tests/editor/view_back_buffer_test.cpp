/*
 * Checks when CViewBackBuffer::Acquire hands out an image to paint into, when it keeps the one it
 * has, and when it answers null for too large an area.
 */
#include "editor/view_back_buffer.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewBackBuffer, PaintsAtMostFourMegapixelsThroughTheBuffer) {
  CViewBackBuffer buffer;
  EXPECT_NE(buffer.Acquire(2048, 2048), nullptr);
  CViewBackBuffer other;
  // 2048 x 2048 is exactly four megapixels (4194304); one column more is refused and no buffer is
  // made.
  EXPECT_EQ(other.Acquire(2049, 2048), nullptr);
  EXPECT_EQ(other.width(), 0);
}

TEST(ViewBackBuffer, IsMadeAgainOnlyForAWiderOrTallerArea) {
  struct Row {
    int width, height;
    int bufferWidth, bufferHeight;
    bool remade;
  };
  // Rows build on each other: 1000 x 300 replaces the 800 x 600 buffer at its own size, so the
  // next 800 x 600 is too tall for it.
  const Row rows[] = {
      {800, 600, 800, 600, true},
      {400, 300, 800, 600, false},
      {1000, 300, 1000, 300, true},
      {800, 600, 800, 600, true},
      {800, 600, 800, 600, false},
      // Too large: painted directly, the buffer stays.
      {4000, 2000, 800, 600, false},
  };
  CViewBackBuffer buffer;
  cairo_surface_t* previous = nullptr;
  for (const Row& row : rows) {
    cairo_surface_t* image = buffer.Acquire(row.width, row.height);
    EXPECT_EQ(buffer.width(), row.bufferWidth) << row.width << "x" << row.height;
    EXPECT_EQ(buffer.height(), row.bufferHeight) << row.width << "x" << row.height;
    if (row.width * row.height <= kMaxBackBufferPixels) {
      EXPECT_EQ(image != previous, row.remade) << row.width << "x" << row.height;
    }
    if (image != nullptr) previous = image;
  }
}

}  // namespace
