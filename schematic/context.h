// The drawing surface of the schematic model. Every object draws itself on a
// CContext: it maps world coordinates to device pixels through its own copy
// of a ViewTransform, caches pens, brushes and fonts for one drawing pass,
// remembers the device rectangle the drawing covered and draws the marks
// many objects share. A context lives for one pass on the user-interface
// thread; the canvas it draws on must outlive it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "schematic/canvas.h"
#include "schematic/context_base.h"
#include "schematic/drawing_window.h"
#include "schematic/view_transform.h"

// Parameters of DrawMultiLineTextTabs, in the layout of DRAWTEXTPARAMS.
struct DRAWTEXTPARAMS {
  uint32_t cbSize = 20;
  int32_t iTabLength = 0;  // tab stops, in average character widths
  int32_t iLeftMargin = 0;
  int32_t iRightMargin = 0;
  uint32_t uiLengthDrawn = 0;
};

class CContext : public CContextBase {
 public:
  // Draws on a client canvas that the window makes and the context owns.
  CContext(DrawingWindow* window, const ViewTransform& transform);
  // Draws on the given canvas; window may be null, and invalidation then
  // does nothing.
  CContext(Canvas* dc, const ViewTransform& transform, DrawingWindow* window);
  ~CContext() override;
  CContext(const CContext&) = delete;
  CContext& operator=(const CContext&) = delete;

  Point OffsetOrigin(Point pos, Point extent, int32_t orientation) override;
  void RestoreOrigin(Point origin) override;
  void SetOrigin(Point origin) override;
  void SetZoom(double zoom) override;
  void SetScale(int32_t orientation, double sx, double sy) override;
  void SetDeviceOffset(int32_t dx, int32_t dy) override;
  int32_t SelectPen(const PENDATA& pen, int32_t mode, COLORREF selectedColour,
                    COLORREF highlightColour) override;
  int32_t SelectPenEx(int32_t style, int32_t width, COLORREF colour, int32_t mode,
                      COLORREF selectedColour, COLORREF highlightColour) override;
  int32_t SelectHollowBrush() override;
  int32_t SelectBrush(const FILLDATA& fill) override;
  int32_t SelectBrushCached(COLORREF colour, int32_t fill) override;
  void SetMonochrome(bool on) override;
  int32_t SetROP2(int32_t mode) override;
  void SetTextColor(COLORREF colour) override;
  uint32_t SetTextAlign(uint32_t flags) override;
  int32_t SetBkMode(int32_t mode) override;
  void SetDimmed(bool on) override;
  bool IsMonochrome() override;
  WorldRect GetVisibleRect() override;
  bool IsYFlipped() override;
  void InvalidateAll() override;
  void InvalidateWorldRect(WorldRect& rect, bool erase, int32_t margin) override;
  void Ellipse(const WorldRect& r) override;
  void EllipseInclusive(const WorldRect& r) override;
  void Rectangle(const WorldRect& r) override;
  void RectangleInclusive(const WorldRect& r) override;
  int32_t MapX(double x) override;
  DevicePoint MapSize(Point v) override;
  void RoundRect(const WorldRect& r, Point corner) override;
  void RoundRectInclusive(const WorldRect& r, Point corner) override;
  void Polygon(const std::vector<Point>& points, Point offset, const FILLDATA* fill) override;
  void LineTo(Point p) override;
  void MoveTo(Point p) override;
  void SetPixel(Point p, COLORREF colour) override;
  void Arc(Point a, Point b) override;
  void PolyBezier(const Point* points, int32_t count) override;
  void DrawTextBox(double x, double y, int32_t width, const wchar_t* text) override;
  void TextOut(double x, double y, const wchar_t* text) override;
  void DrawSpacedText(const wchar_t* text, Point at, int32_t ignored, int32_t direction) override;
  void DrawMultiLineText(const wchar_t* text, const WorldRect& box) override;
  int32_t GetBkMode() override;
  DeviceRect GetDrawnRect() override;

  // Text (the font cache and the text outputs).
  void SelectFont(const LogFont& font, int32_t direction);
  WorldSize GetTextExtent(const std::wstring& text);
  // The selected font's average character width in world units, as its
  // text metrics give it.
  double GetAverageCharWidth();
  void DrawMultiLineTextTabs(const wchar_t* text, const WorldRect& box, DRAWTEXTPARAMS* params);
  void DrawSpacedText(std::wstring_view text, Point at, int32_t direction);

  void ExtendDrawnRect(DevicePoint p);
  void ExtendDrawnRect(const DeviceRect& r);
  // The connection hotspot mark: a red circle around p.
  void DrawHotspot(Point p);
  // The resize tracker around a selected box.
  void DrawTracker(const WorldRect& r);
  // A picture stretched onto the mapped corners of r, not normalised, turned
  // by the transform's orientation bits; null draws the placeholder. The
  // drawn rectangle is not extended.
  void DrawPicture(CSheetImage* picture, const WorldRect& r);

  // Drawing for a printer: pens of any width scale with the zoom, and
  // objects leave out what is only shown on the screen.
  void SetPrinting(bool on) { printing = on; }
  bool IsPrinting() const { return printing; }

  // Strict order of font-cache keys: escapement, orientation, height, width
  // and weight as signed ints; italic, underline, strike-out, character set
  // and pitch as bytes; then the face name without regard to case.
  struct FontKeyLess {
    bool operator()(const LogFont& a, const LogFont& b) const;
  };

  // Set directly by a view that prints in black and white: pens and text are
  // black, brushes black except white ones.
  bool monochrome = false;
  ViewTransform transform;

 private:
  struct FontPair {
    std::unique_ptr<CanvasFont> deviceFont;  // drawing
    std::unique_ptr<CanvasFont> measureFont;  // measuring, at measureScale
    // The pair's number among the thread's, for the spaced runs its
    // contexts share; 0 when the canvas's measures are its own.
    uint64_t threadSerial = 0;
  };
  // A font pair's key: its drawing and its measuring font. Below zoom 1
  // fonts of different heights can share a drawing font, never a measuring
  // font.
  struct FontPairKey {
    LogFont device;
    LogFont measure;
  };
  // Orders by the drawing font, then by the measuring font.
  struct FontPairKeyLess {
    bool operator()(const FontPairKey& a, const FontPairKey& b) const;
  };
  // Keys: width, colour, style and colour, fill style.
  using PenKey = std::tuple<int32_t, COLORREF, int32_t>;
  using BrushKey = std::tuple<COLORREF, int32_t>;

  DevicePoint Map(Point p) const { return transform.MapPoint(p); }
  // Maps the corners of r without normalising and adds them to the drawn
  // rectangle; inclusive adds one pixel to the second corner.
  DeviceRect MapShapeBox(const WorldRect& r, bool inclusive);
  // Selects the current font's drawing or measuring font into the canvas;
  // without a current font the canvas keeps the font it holds.
  void SelectDeviceFont();
  void SelectMeasureFont();
  void DrawMultiLineTextWith(const wchar_t* text, const WorldRect& box, uint32_t flags,
                             const DRAWTEXTPARAMS* params);
  // What DrawSpacedText draws of a text: its characters without overline
  // marks, which of them are marked, their advances and their sum (device
  // pixels), and the height of "A" (world units).
  struct SpacedRun {
    std::wstring visible;
    std::vector<bool> marked;
    std::vector<int32_t> dx;
    int64_t width = 0;
    double overlineHeight = 0.0;
  };
  // The spaced run of text in the current font at the current zoom.
  const SpacedRun& SpacedRunOf(std::wstring_view text);
  // The characters of a long spaced text drawn from `start` in device
  // direction `d` that can reach the painted rectangle, fitted as the whole
  // text is; `from` is the device distance from the text's start to the
  // first of them and `length` the whole text's. The run's advances place
  // each character kept where the whole text puts it, over those left out
  // between them; `advances` are the characters' own.
  struct ReachingPart {
    SpacedRun run;
    std::vector<int32_t> advances;
    int64_t from = 0;
    int64_t length = 0;
  };
  // Null for a text laid out whole: a short one, or one on a canvas that
  // names no painted rectangle.
  std::optional<ReachingPart> PartReachingPaint(std::wstring_view text, DevicePoint start, int32_t d);

  std::unique_ptr<Canvas> ownedDC;  // the client canvas the first constructor made
  bool dimmed = false;
  std::map<FontPairKey, FontPair, FontPairKeyLess> fontCache;
  const FontPair* currentFont = nullptr;
  FontPairKey currentKey;  // the font selected last, as a key of fontCache
  // What the current font was selected for: the same record (byte for
  // byte) and direction under the same transform select it again at once.
  struct FontAsked {
    LogFont font;
    int32_t direction = 0;
    double zoom = 0.0;
    double measureScale = 0.0;
    int32_t orientation = 0;
    int32_t flipY = 0;
  };
  FontAsked fontAsked;
  // Spaced runs by font (the pair's thread serial, or its address in this
  // context's own runs), zoom and text, looked up without copying the text.
  struct SpacedKeyView {
    uint64_t font;
    double zoom;
    std::wstring_view text;
    friend bool operator==(const SpacedKeyView&, const SpacedKeyView&) = default;
  };
  struct SpacedKey {
    uint64_t font;
    double zoom;
    std::wstring text;
    operator SpacedKeyView() const { return {font, zoom, text}; }
    friend bool operator==(const SpacedKey&, const SpacedKey&) = default;
  };
  struct SpacedKeyHash {
    using is_transparent = void;
    size_t operator()(const SpacedKeyView& key) const;
  };
  using SpacedRuns = std::unordered_map<SpacedKey, SpacedRun, SpacedKeyHash, std::equal_to<>>;
  // The runs of the thread's contexts whose canvases measure alike (kept
  // between paints), and the serials of their font pairs.
  struct ThreadSpacedRuns;
  static ThreadSpacedRuns& ThreadShared();
  // This context's own runs, for a canvas that measures on its own.
  SpacedRuns spacedRuns;
  SpacedRun uncachedRun;  // without a current font
  double measureScale = 5.0;
  std::map<PenKey, CanvasPen> penCache;
  std::map<BrushKey, CanvasBrush> brushCache;
  DrawingWindow* window;
  Canvas& dc;
  int savedDCState;
  DeviceRect drawnRect;
  bool drawnRectValid = false;
  bool printing = false;
};
