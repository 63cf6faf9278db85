// The canvas over a cairo context: the screen (the cairo context of the
// view's paint), printing, and images written as PNG. Pens are round-capped
// and round-joined; device points address pixel centres; hatches are 8x8
// patterns anchored at the brush origin. Lines drawn one after another with
// the same pen are stroked together, and so are the glyphs of texts drawn
// one after another in the same font and colour and the rectangles of a
// dot matrix (PendingBoxes); Flush() draws what is pending. On a plain image
// the rectangles of a dot matrix go straight into its pixels
// (ImageBoxWriter).
#pragma once

#include <cairo.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "schematic/canvas.h"
#include "schematic/canvas_shape.h"
#include "schematic/image_box_writer.h"
#include "schematic/pango_text.h"
#include "schematic/pending_boxes.h"
#include "schematic/shape_stamps.h"

class CairoCanvas : public Canvas {
 public:
  // Draws on cr, which the caller keeps alive as long as the canvas.
  explicit CairoCanvas(cairo_t* cr);
  // A canvas over a new white image of width x height pixels.
  static std::unique_ptr<CairoCanvas> CreateImage(int32_t width, int32_t height);
  ~CairoCanvas() override;

  void Flush();
  // The image of a canvas made by CreateImage, flushed; null otherwise.
  cairo_surface_t* Image();
  // The image as a PNG, saved as designs are (cairo_file_output.h); false,
  // with `problem` when given, when it cannot be written.
  bool WritePng(const std::string& path, std::string* problem = nullptr);

  void Ellipse(const DeviceRect& box) override;
  void Rectangle(const DeviceRect& box) override;
  void RoundRect(const DeviceRect& box, int32_t cornerWidth, int32_t cornerHeight) override;
  void Polygon(std::span<const DevicePoint> points) override;
  void Polyline(std::span<const DevicePoint> points) override;
  void Arc(const DeviceRect& box, DevicePoint start, DevicePoint end) override;
  void PolyBezier(std::span<const DevicePoint> points) override;
  void SetPixel(DevicePoint p, COLORREF colour) override;
  void DrawPicture(CSheetImage* picture, DevicePoint corner1, DevicePoint corner2,
                   uint32_t orientation, bool printing) override;

  std::unique_ptr<CanvasFont> CreateFont(const LogFont& font) override;
  DeviceSize TextExtent(std::wstring_view text) override;
  int32_t CharWidth(wchar_t c) override;
  double AverageCharWidth() override;
  // The fonts and their measures are the thread's (PangoText).
  bool MeasuresAlikeOnThread() const override { return true; }
  void TextOut(DevicePoint p, std::wstring_view text) override;
  void ExtTextOut(DevicePoint p, std::wstring_view text, std::span<const int32_t> advances) override;
  void DrawText(const DeviceRect& rect, std::wstring_view text, uint32_t flags, int32_t tabLength) override;

  DeviceRect PaintRect() const override;

 protected:
  void DrawLine(DevicePoint from, DevicePoint to) override;

 private:
  // Strokes the lines waiting for it.
  void FlushLines();
  // Fills the pixels of the lines waiting when they are thin, solid,
  // horizontal or vertical lines drawn over an image; false when it cannot.
  bool FillLines();
  // Fills and outlines the boxes waiting for it.
  void FlushBoxes();
  // Fills and outlines `boxes`, which share no pixel.
  void DrawBoxes(std::span<const PendingBoxes::Box> boxes, const CanvasPen& pen, const CanvasBrush& brush, int rop);
  // Paints with the pen the span of each box of `boxes` one pixel wide or
  // high.
  void DrawFlatBoxes(std::span<const PendingBoxes::Box> boxes, const CanvasPen& pen, int rop);
  // The path of the shape drawn in `box`: its corner, width and height.
  PendingBoxes::Box Shape(const DeviceRect& box) const;
  // Paints `shape` with the pen when it is one pixel wide or high; false,
  // drawing nothing, otherwise.
  bool DrawnFlat(const PendingBoxes::Box& shape);
  CairoCanvas(cairo_surface_t* image, cairo_t* cr);
  // Fills and outlines a shape in `box` with the brush and pen.
  void DrawShape(const DeviceRect& box, CanvasShape shape);
  // Where stamps and whole pixels can be drawn directly; null when they
  // cannot.
  const ImageTarget* Target();
  // Draws shape at corner from the thread's stamps; false when it cannot.
  bool StampShape(const CanvasShape& shape, DevicePoint corner);
  // Draws the lines waiting from the thread's stamps; false when it cannot.
  bool StampLines();
  // Blends the stamps (those not null) in their colours with their corner
  // at `corner` when they all lie within the target's clip.
  bool BlendStamps(const ImageTarget& target, DevicePoint corner,
                   std::initializer_list<std::pair<const ShapeStamp*, COLORREF>> stamps);
  // Fills the current path with `brush` (keeping the path).
  void FillPath(const CanvasBrush& brush, int rop);
  // Strokes (and clears) the current path with the pen; without a pen it
  // only clears it.
  void StrokePath(const CanvasPen& pen, int rop);
  // The pixel grid offset of shape outlines: centres when a pen outlines
  // them, edges when only a brush fills them.
  double ShapeOffset() const;
  PangoText::Style TextStyle() const;
  cairo_pattern_t* Hatch(int32_t hatch);

  cairo_surface_t* image_ = nullptr;  // owned when the canvas made it
  cairo_t* cr_;
  PangoText text_;
  std::array<cairo_pattern_t*, 6> hatches_{};
  // Lines waiting to be stroked together, with the pen and raster operation
  // they were drawn with.
  std::vector<std::pair<DevicePoint, DevicePoint>> pendingLines_;
  CanvasPen pendingPen_;
  int pendingRop_ = kRopCopyPen;
  PendingBoxes boxes_;
  // Boxes written straight into an image's pixels, announced to cairo with
  // the pending boxes.
  ImageBoxWriter pixels_;
  // What the target was found for.
  struct TargetState {
    cairo_matrix_t matrix;
    cairo_surface_t* surface;
  };
  TargetState targetState_{};
  std::optional<std::optional<ImageTarget>> target_;
};
