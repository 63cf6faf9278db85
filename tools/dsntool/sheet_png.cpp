/*
 * Sizes an image canvas from the page settings and the zoom, paints the sheet onto it through one
 * context, then writes the canvas out.
 */
#include "tools/dsntool/sheet_png.h"

#include <algorithm>
#include <cmath>

#include "document/kestrolin_doc.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/drawing_object.h"

bool WriteSheetPng(CKestrolinDoc& sheet, const std::string& png, double zoom, int32_t runState,
                   std::string& problem) {
  // Rounds up, so 1169 units at zoom 0.5 give 585 pixels; the clamp to 1..32768 comes before the
  // cast.
  const auto pixels = [zoom](int32_t units) {
    return static_cast<int32_t>(std::clamp(std::ceil(units * zoom), 1.0, 32768.0));
  };
  const auto canvas =
      CairoCanvas::CreateImage(pixels(sheet.settings.width), pixels(sheet.settings.height));
  ViewTransform transform;
  transform.zoom = zoom;
  {
    CContext context(canvas.get(), transform, nullptr);
    for (const auto& object : sheet.objects) object->Draw(context, kDrawNormal, 0xFFFF, runState);
    sheet.settings.Draw(context, sheet.options);
  }
  return canvas->WritePng(png, &problem);
}
