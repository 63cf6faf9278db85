/*
 * Draws one window area of a sheet into a buffer surface of that area's size, then flushes the
 * surface so its pixels can be read directly.
 */
#include "bench/view_painting.h"

#include <cairo.h>

#include "document/kestrolin_doc.h"
#include "editor/sheet_painter.h"
#include "editor/view_back_buffer.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"

namespace bench {

void PaintArea(CViewBackBuffer& buffer, CKestrolinDoc& sheet, int windowWidth, int windowHeight,
               int x, int y, int width, int height) {
  cairo_surface_t* surface = buffer.Acquire(width, height);
  cairo_t* cr = cairo_create(surface);
  {
    // The inner block ends the canvas and context before cairo_destroy drops the `cr` they draw
    // with.
    CairoCanvas canvas(cr);
    CContext context(&canvas, sheet.viewTransform, nullptr);
    // With x = 580 and y = 340, window pixel (600, 350) lands at (20, 10) in the buffer.
    context.SetDeviceOffset(-x, -y);
    const SheetPaintRequest request{windowWidth, windowHeight, 1, false,
                                    {x, y, x + width, y + height}};
    PaintSheet(context, sheet, request);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

}  // namespace bench
