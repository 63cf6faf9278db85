// Text on a cairo context through Pango: fonts made from LogFont records,
// measuring, and the text outputs of the Cairo canvas.
//
// The paints of one thread share a Pango context, the fonts made in it with
// the characters they measured, and the paragraphs they laid out: a sheet
// painted again does not shape its texts again.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "schematic/canvas.h"
#include "schematic/image_target.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayoutLine PangoLayoutLine;

class PangoText {
 public:
  // How text is put on the device: colour, alignment flags and whether the
  // text cells are first painted white.
  struct Style {
    COLORREF colour;
    uint32_t align;
    bool opaque;
  };

  // `target` finds the image the glyphs shown may be blended into
  // (GlyphStamps), null when cairo must show them.
  PangoText(cairo_t* cr, std::function<const ImageTarget*()> target);
  ~PangoText();
  PangoText(const PangoText&) = delete;
  PangoText& operator=(const PangoText&) = delete;

  std::unique_ptr<CanvasFont> CreateFont(const LogFont& font);
  // Fonts not made here, and null, stand for the stock font.
  DeviceSize Extent(const CanvasFont* font, std::wstring_view text);
  int32_t CharWidth(const CanvasFont* font, wchar_t c);
  // The font's average character width from its metrics, stretched as the
  // font is: a font whose width is set has that width.
  double AverageCharWidth(const CanvasFont* font);
  // A line of text at p; with advances, character k starts at the sum of the
  // advances before it.
  void Show(const CanvasFont* font, DevicePoint p, std::wstring_view text, std::span<const int32_t> advances,
            const Style& style);
  // Shows the glyphs that texts left waiting to be shown together: Show
  // keeps plain texts of one font and colour waiting, and the canvas
  // flushes them before it draws anything else.
  void FlushGlyphs();
  // Text in a rectangle by DrawText flags, clipped to it.
  void ShowInRect(const CanvasFont* font, const DeviceRect& rect, std::wstring_view text, uint32_t flags,
                  int32_t tabLength, const Style& style);

 private:
  class Font;
  class FontHandle;
  class Shared;
  // The thread's shared context, fonts and paragraphs.
  static Shared& ThreadShared();
  const Font& Resolve(const CanvasFont* font);
  // The glyphs of text whose characters all draw alone, character k at the
  // sum of the advances before it, from (x, baseline), in `colour`; blended
  // into `target` where they can be.
  void ShowAlone(const Font& f, std::wstring_view text, std::span<const int32_t> advances, double x,
                 double baseline, COLORREF colour, const ImageTarget* target);
  // Shows glyphs (in user space) of `font` in `colour`: blended into
  // `target` where they can be, by cairo otherwise.
  void ShowGlyphs(const ImageTarget* target, cairo_scaled_font_t* font, COLORREF colour,
                  std::span<const cairo_glyph_t> glyphs);
  // Shows a laid-out line from the current point as Pango's cairo renderer
  // shows it (each run's glyphs together, where it places them), blended
  // into `target` where they can be; false, showing nothing, for a line the
  // renderer draws more of (attributes, shapes, missing glyphs).
  bool ShowLineGlyphs(const ImageTarget& target, PangoLayoutLine* line, COLORREF colour);
  // The font cairo shows glyphs of `font` with under the context's
  // transform.
  cairo_scaled_font_t* FontUsed(cairo_scaled_font_t* font);
  // ShowAlone's glyphs, upright and unstretched, from (x, baseline) on the
  // device, added to those waiting to be shown together.
  void QueueAlone(const Font& f, std::wstring_view text, std::span<const int32_t> advances,
                  double x, double baseline, COLORREF colour);
  // A shaped line whose clusters advance by their characters' advances.
  void ShowShaped(const Font& f, PangoLayoutLine* line, const std::string& utf8, std::span<const int32_t> advances,
                  double x, double baseline);

  cairo_t* cr_;
  std::function<const ImageTarget*()> target_;
  Shared& shared_;
  PangoContext* context_;
  // The glyphs waiting, in device coordinates, in one font and colour.
  cairo_scaled_font_t* pendingFont_ = nullptr;
  COLORREF pendingColour_ = 0;
  std::vector<cairo_glyph_t> pendingGlyphs_;
  // Glyphs left for cairo to show.
  std::vector<cairo_glyph_t> left_;
  // The natural advances of a text shown without its own.
  std::vector<int32_t> natural_;
  // A line's glyphs, and where each run's end.
  std::vector<cairo_glyph_t> lineGlyphs_;
  std::vector<std::pair<cairo_scaled_font_t*, size_t>> lineRuns_;
  // The fonts cairo shows glyphs with, by font and transform (all
  // referenced).
  struct FontUse {
    cairo_scaled_font_t* font;
    cairo_matrix_t transform;
    cairo_scaled_font_t* used;
  };
  std::vector<FontUse> fontsUsed_;
};
