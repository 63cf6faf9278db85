/*
 * Maps a kind name to a new, still empty picture object, and separately paints a placeholder box
 * with cairo and Pango.
 */
#include "schematic/sheet_image.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>

#include "schematic/image_jpeg.h"
#include "schematic/image_metafile.h"
#include "schematic/image_png.h"

std::unique_ptr<CSheetImage> CSheetImage::CreateForType(const std::wstring& typeName) {
  // The match is exact and case-sensitive, so "png" falls through to the metafile picture.
  if (typeName == L"PNG") return std::make_unique<CImagePNG>();
  if (typeName == L"JPEG") return std::make_unique<CImageJpeg>();
  return std::make_unique<CImageMetafile>();
}

void DrawInvalidImage(cairo_t* cr, const ImageRect& rect) {
  // The corners may come in either order; sorting them keeps the half-unit inset below pointing
  // inwards.
  const double left = std::min(rect.left, rect.right), right = std::max(rect.left, rect.right);
  const double top = std::min(rect.top, rect.bottom), bottom = std::max(rect.top, rect.bottom);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // Keeps the path, so the same rectangle becomes the clip that cuts off text too long for it.
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  // A one-unit pen along the inside of the edges.
  cairo_rectangle(cr, left + 0.5, top + 0.5, right - left - 1, bottom - top - 1);
  // With left 10 and right 50 the path runs from 10.5 to 49.5, so the pen covers 10 to 11 and 49
  // to 50.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Sans 9");
  pango_layout_set_font_description(layout, font);
  // The layout holds its own copy of the description.
  pango_font_description_free(font);
  pango_layout_set_text(layout, "Invalid image", -1);
  cairo_move_to(cr, rect.left + 5, rect.top + 5);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_restore(cr);
}
