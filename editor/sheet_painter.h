// What a schematic view paints of its sheet, in order: the page background
// and the strips outside the page, the grid dots, the objects, the
// highlighted object, the grips of a single selected object and the current
// tool. On screen only the objects near the area being painted are drawn (a
// damaged part of the view finds them through the sheet's index); printing
// leaves out the background, the grid and the origin marks.
#pragma once

#include <cstdint>

#include "schematic/geometry.h"

class CContext;
class CKestrolinDoc;

struct SheetPaintRequest {
  // The view's client size in pixels: the visible rectangle is the client
  // rectangle in world coordinates, whatever part of it is painted.
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;
  int32_t runState = 1;
  bool printing = false;
  // The part of the client area being painted, in pixels; empty: all of it.
  DeviceRect area;
};

// Paints `sheet` on `context`, whose transform is the view's current one.
void PaintSheet(CContext& context, CKestrolinDoc& sheet, const SheetPaintRequest& request);

// The world rectangle the client area shows under the context's transform.
WorldRect VisibleWorldRect(const CContext& context, int32_t clientWidth, int32_t clientHeight);
