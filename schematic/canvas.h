// The device surface the drawing context draws on: device-context state
// (selected pen, brush and font, text colour and alignment, background mode,
// raster operation, brush origin, current position) and the primitives a
// backend implements in device pixels. Backends: Cairo (screen, images,
// printing) and a recorder that writes a text trace for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "schematic/drawing_records.h"
#include "schematic/geometry.h"

class CSheetImage;

// Text alignment flags (SetTextAlign).
inline constexpr uint32_t kAlignLeft = 0;
inline constexpr uint32_t kAlignRight = 2;
inline constexpr uint32_t kAlignCenter = 6;
inline constexpr uint32_t kAlignHorizontalMask = 6;
inline constexpr uint32_t kAlignTop = 0;
inline constexpr uint32_t kAlignBottom = 8;
inline constexpr uint32_t kAlignBaseline = 24;
inline constexpr uint32_t kAlignVerticalMask = 24;

// Background modes: text cells and hatch gaps painted white, or left.
inline constexpr int kBkTransparent = 1;
inline constexpr int kBkOpaque = 2;

// Raster operations (SetROP2).
inline constexpr int kRopNot = 6;
inline constexpr int kRopXorPen = 7;
inline constexpr int kRopNotXorPen = 10;
inline constexpr int kRopCopyPen = 13;

// Text-in-rectangle flags (DrawText).
inline constexpr uint32_t kDtRight = 0x2;
inline constexpr uint32_t kDtWordBreak = 0x10;
inline constexpr uint32_t kDtSingleLine = 0x20;
inline constexpr uint32_t kDtExpandTabs = 0x40;
inline constexpr uint32_t kDtTabStop = 0x80;
inline constexpr uint32_t kDtNoPrefix = 0x800;
inline constexpr uint32_t kDtEditControl = 0x2000;

// A pen made for the device. Pens have round ends and joins, except
// cosmetic ones (the device's thin stock and marquee pens), whose ends are
// flat so that one-pixel dots stay apart.
struct CanvasPen {
  bool visible = true;  // false: the null pen, which draws nothing
  int32_t width = 1;    // device pixels; 0 draws one pixel wide
  COLORREF colour = 0;
  std::vector<int32_t> dashes;  // on, off, ... in device pixels; empty: solid
  bool cosmetic = false;
  friend bool operator==(const CanvasPen&, const CanvasPen&) = default;
};

// A brush made for the device. Hatches are 8x8-pixel patterns anchored at
// the brush origin: 0 horizontal, 1 vertical, 2 falling diagonal (upper left
// to lower right), 3 rising diagonal, 4 cross, 5 diagonal cross.
struct CanvasBrush {
  enum class Kind { kHollow, kSolid, kHatch };
  Kind kind = Kind::kSolid;
  COLORREF colour = 0xFFFFFF;
  int32_t hatch = 0;
  friend bool operator==(const CanvasBrush&, const CanvasBrush&) = default;
};

// A font made for the device from a LogFont whose height and width are in
// device pixels.
class CanvasFont {
 public:
  explicit CanvasFont(const LogFont& font) : font_(font) {}
  virtual ~CanvasFont() = default;
  CanvasFont(const CanvasFont&) = delete;
  CanvasFont& operator=(const CanvasFont&) = delete;
  const LogFont& font() const { return font_; }

 private:
  LogFont font_;
};

class Canvas {
 public:
  Canvas();
  virtual ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The state as it is now; RestoreState(n) brings it back and forgets every
  // state saved after it.
  int SaveState();
  void RestoreState(int saved);

  // Selection of objects owned by the caller, who keeps them alive while
  // they are selected. A null font selects the device's stock font.
  void SelectPen(const CanvasPen& pen) { state_.pen = &pen; }
  void SelectBrush(const CanvasBrush& brush) { state_.brush = &brush; }
  void SelectFont(const CanvasFont* font) { state_.font = font; }
  void SetBrushOrigin(DevicePoint origin) { state_.brushOrigin = origin; }
  COLORREF SetTextColor(COLORREF colour);
  uint32_t SetTextAlign(uint32_t flags);
  int SetBkMode(int mode);
  int GetBkMode() const { return state_.bkMode; }
  int SetROP2(int mode);

  static const CanvasPen& StockBlackPen();
  static const CanvasBrush& StockWhiteBrush();
  static const CanvasBrush& StockHollowBrush();
  // The font a device draws with while no font is selected.
  static const LogFont& StockFont();

  void MoveTo(DevicePoint p) { state_.position = p; }
  // A line from the current position with the current pen; p becomes the
  // current position.
  void LineTo(DevicePoint p);

  // Shapes outlined with the pen and filled with the brush; the box is
  // normalised and its right and bottom edges are exclusive.
  virtual void Ellipse(const DeviceRect& box) = 0;
  virtual void Rectangle(const DeviceRect& box) = 0;
  virtual void RoundRect(const DeviceRect& box, int32_t cornerWidth, int32_t cornerHeight) = 0;
  // A closed polygon filled with the winding rule.
  virtual void Polygon(std::span<const DevicePoint> points) = 0;
  virtual void Polyline(std::span<const DevicePoint> points) = 0;
  // The arc of the ellipse in box, counter-clockwise from the ray through
  // start to the ray through end.
  virtual void Arc(const DeviceRect& box, DevicePoint start, DevicePoint end) = 0;
  // Cubic Bézier segments: point 0, then three points per segment.
  virtual void PolyBezier(std::span<const DevicePoint> points) = 0;
  virtual void SetPixel(DevicePoint p, COLORREF colour) = 0;
  // A picture of the sheet's picture table stretched onto the rectangle
  // from (x1, y1) to (x2, y2), not normalised (the order of the corners turns
  // a bitmap); `orientation` turns a metafile. A null picture draws the
  // placeholder of a picture that cannot be shown.
  virtual void DrawPicture(CSheetImage* picture, DevicePoint corner1, DevicePoint corner2,
                           uint32_t orientation, bool printing) = 0;

  virtual std::unique_ptr<CanvasFont> CreateFont(const LogFont& font) = 0;
  // Extent of a single line of text in the selected font.
  virtual DeviceSize TextExtent(std::wstring_view text) = 0;
  // Advance width (A + B + C) of one character in the selected font.
  virtual int32_t CharWidth(wchar_t c) = 0;
  // Average character width of the selected font as the device draws it:
  // the width a font whose width is set is stretched to.
  virtual double AverageCharWidth() = 0;
  // Whether every canvas of this kind on a thread measures a font's text
  // alike, so that what is measured may be kept from one paint to the next.
  virtual bool MeasuresAlikeOnThread() const { return false; }
  // Text at a point, placed by the text alignment.
  virtual void TextOut(DevicePoint p, std::wstring_view text) = 0;
  // Text at a point with one advance per character.
  virtual void ExtTextOut(DevicePoint p, std::wstring_view text, std::span<const int32_t> advances) = 0;
  // Text in a rectangle by DrawText flags; tabLength is the tab stop in
  // average character widths.
  virtual void DrawText(const DeviceRect& rect, std::wstring_view text, uint32_t flags,
                        int32_t tabLength) = 0;

  // The device rectangle being painted.
  virtual DeviceRect PaintRect() const = 0;

 protected:
  struct State {
    const CanvasPen* pen;
    const CanvasBrush* brush;
    const CanvasFont* font;
    DevicePoint brushOrigin;
    DevicePoint position;
    COLORREF textColour;
    uint32_t textAlign;
    int bkMode;
    int rop2;
  };
  const State& state() const { return state_; }
  virtual void DrawLine(DevicePoint from, DevicePoint to) = 0;

 private:
  State state_;
  std::vector<State> saved_;
};
