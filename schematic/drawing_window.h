// What a drawing context needs of the window it draws into.
#pragma once

#include <memory>

#include "schematic/canvas.h"

class DrawingWindow {
 public:
  virtual ~DrawingWindow() = default;
  // A canvas over the window's client area, for contexts that map,
  // measure and invalidate outside a paint.
  virtual std::unique_ptr<Canvas> CreateClientCanvas() = 0;
  // Invalidates the whole client area, erasing the background.
  virtual void InvalidateAll() = 0;
  virtual void InvalidateRect(const DeviceRect& rect, bool erase) = 0;
};
