// The operations of the drawing context that every sheet object draws
// through, in their fixed order (CContext implements them all).
#pragma once

#include <cstdint>
#include <vector>

#include "schematic/drawing_records.h"
#include "schematic/geometry.h"

// Declares a purely abstract drawing surface whose calls work on state kept by the implementation.
// Callers set up the transform, pens, brushes and text modes first, and the shape and text calls
// that follow take world coordinates and draw with what is then in force.
class CContextBase {
 public:
  virtual Point OffsetOrigin(Point pos, Point extent, int32_t orientation) = 0;
  virtual void RestoreOrigin(Point origin) = 0;
  virtual void SetOrigin(Point origin) = 0;
  // SelectFont sizes a font by the zoom at that moment, so text needs its font selected again
  // after a change: height -10 at zoom 0.5 becomes -5 pixels.
  virtual void SetZoom(double zoom) = 0;
  virtual void SetScale(int32_t orientation, double sx, double sy) = 0;
  virtual void SetDeviceOffset(int32_t dx, int32_t dy) = 0;
  virtual int32_t SelectPen(const PENDATA& pen, int32_t mode, COLORREF selectedColour,
                            COLORREF highlightColour) = 0;
  virtual int32_t SelectPenEx(int32_t style, int32_t width, COLORREF colour, int32_t mode,
                              COLORREF selectedColour, COLORREF highlightColour) = 0;
  virtual int32_t SelectHollowBrush() = 0;
  virtual int32_t SelectBrush(const FILLDATA& fill) = 0;
  virtual int32_t SelectBrushCached(COLORREF colour, int32_t fill) = 0;
  virtual void SetMonochrome(bool on) = 0;
  virtual int32_t SetROP2(int32_t mode) = 0;
  virtual void SetTextColor(COLORREF colour) = 0;
  virtual uint32_t SetTextAlign(uint32_t flags) = 0;
  // DrawSpacedText sets a transparent background and the copy-pen mode on the canvas and does not
  // put the earlier modes back.
  virtual int32_t SetBkMode(int32_t mode) = 0;
  virtual void SetDimmed(bool on) = 0;
  virtual bool IsMonochrome() = 0;
  virtual WorldRect GetVisibleRect() = 0;
  virtual bool IsYFlipped() = 0;
  virtual void InvalidateAll() = 0;
  virtual void InvalidateWorldRect(WorldRect& rect, bool erase, int32_t margin) = 0;
  virtual void Ellipse(const WorldRect& r) = 0;
  virtual void EllipseInclusive(const WorldRect& r) = 0;
  virtual void Rectangle(const WorldRect& r) = 0;
  virtual void RectangleInclusive(const WorldRect& r) = 0;
  virtual int32_t MapX(double x) = 0;
  virtual DevicePoint MapSize(Point v) = 0;
  virtual void RoundRect(const WorldRect& r, Point corner) = 0;
  virtual void RoundRectInclusive(const WorldRect& r, Point corner) = 0;
  virtual void Polygon(const std::vector<Point>& points, Point offset, const FILLDATA* fill) = 0;
  virtual void LineTo(Point p) = 0;
  virtual void MoveTo(Point p) = 0;
  virtual void SetPixel(Point p, COLORREF colour) = 0;
  virtual void Arc(Point a, Point b) = 0;
  virtual void PolyBezier(const Point* points, int32_t count) = 0;
  // The box's bottom edge lies at y and its height is the text's own; width scales with the zoom,
  // so 101 at zoom 0.5 gives 50 pixels.
  virtual void DrawTextBox(double x, double y, int32_t width, const wchar_t* text) = 0;
  // The text hangs from the point by the canvas's current alignment, which DrawMultiLineText
  // leaves at left and top.
  virtual void TextOut(double x, double y, const wchar_t* text) = 0;
  // The third argument is not used.
  virtual void DrawSpacedText(const wchar_t* text, Point at, int32_t ignored, int32_t direction) = 0;
  // Extends the drawn rectangle by both box corners, however little of the box the text fills.
  virtual void DrawMultiLineText(const wchar_t* text, const WorldRect& box) = 0;
  virtual int32_t GetBkMode() = 0;
  virtual DeviceRect GetDrawnRect() = 0;
  // Virtual so that deleting a context through this base also releases the fonts and canvas
  // CContext owns.
  virtual ~CContextBase() = default;
};
