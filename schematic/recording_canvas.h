// A canvas that draws nothing and writes one line of text per primitive:
// its device coordinates and the pen, brush or font and text state that
// apply, so that drawing rules can be checked exactly. Text is measured with
// the metrics it is given.
#pragma once

#include <string>

#include "schematic/canvas.h"
#include "schematic/text_metrics.h"

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(const TextMetrics& metrics, DeviceRect paintRect = {});

  // Every line written so far, each ending in "\n".
  const std::string& Trace() const { return trace_; }
  void ClearTrace() { trace_.clear(); }
  // Writes "# text" into the trace, to explain the lines that follow.
  void Comment(std::string_view text);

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
  void TextOut(DevicePoint p, std::wstring_view text) override;
  void ExtTextOut(DevicePoint p, std::wstring_view text, std::span<const int32_t> advances) override;
  void DrawText(const DeviceRect& rect, std::wstring_view text, uint32_t flags, int32_t tabLength) override;

  DeviceRect PaintRect() const override { return paintRect_; }

 protected:
  void DrawLine(DevicePoint from, DevicePoint to) override;

 private:
  const LogFont& SelectedFont() const;
  // Ends a line with the pen (and the brush when filled) and the raster
  // operation when it is not copy-pen.
  void Finish(std::string line, bool filled);
  void FinishText(std::string line);

  const TextMetrics& metrics_;
  DeviceRect paintRect_;
  std::string trace_;
};
