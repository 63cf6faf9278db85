#include "editor/sheet_painter.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "document/colour_table.h"
#include "document/kestrolin_doc.h"
#include "schematic/context.h"
#include "schematic/drawing_object.h"

namespace {

constexpr int32_t kStopped = 1;
// Objects this far outside the visible rectangle are still drawn, so that
// their outlines and texts reach into view.
constexpr double kVisibleMargin = 10;
constexpr int32_t kObjectMask = 0xFFFF;
constexpr int32_t kHighlightMask = 0xFFFFF;
// Grid dots are drawn only this many pixels apart or more.
constexpr double kGridDotMinPixels = 3;

void FillWorldRect(CContext& context, COLORREF colour, const WorldRect& rect) {
  context.SelectPenEx(0, 1, colour, 0, 0, 0);
  context.SelectBrushCached(colour, 0);
  context.Rectangle(rect);
}

// The page background, and the colour of the areas outside the page over
// it. The page is filled only up to the edges the off-page areas cover, and
// the area below the page only up to the one right of it, so that a view
// mostly off the page does not fill its pixels twice or three times.
void PaintBackground(CContext& context, CKestrolinDoc& sheet, const WorldRect& visible) {
  const COLORREF page = sheet.options.colours[ColourKey::PAGE_COLOR];
  const COLORREF offPage = sheet.options.colours[ColourKey::OFFPAGE_COLOR];
  const double w = sheet.settings.width;
  const double h = sheet.settings.height;
  const double left = visible.x1, top = visible.y1, right = visible.x2, bottom = visible.y2;
  const WorldRect onPage{left < 0 ? 0 : left - 2, top < 0 ? 0 : top - 2, right > w ? w : right + 2,
                         bottom > h ? h : bottom + 2};
  if (onPage.x1 < onPage.x2 && onPage.y1 < onPage.y2) FillWorldRect(context, page, onPage);
  if (right > w) FillWorldRect(context, offPage, {w, 0, right, bottom});
  const double belowRight = right > w ? w : right;
  if (bottom > h && left < belowRight) FillWorldRect(context, offPage, {left, h, belowRight, bottom});
  if (left < 0) FillWorldRect(context, offPage, {0, top, left, bottom});
  if (top < 0) FillWorldRect(context, offPage, {left, 0, right, top});
}

// The grid line nearest `origin`; a value half-way between two goes to the
// lower one.
double NearestGridLine(double origin, double spacing) {
  const double m = std::floor(origin / spacing) * spacing;
  return 2 * (origin - m) > spacing ? m + spacing : m;
}

// The first of the points x0 + k * step (k >= 0) that may show from `from`
// on: one step before it, for a point rounded onto the area's first pixel.
double FirstGridPoint(double x0, double step, double from) {
  if (!(from > x0)) return x0;
  return x0 + std::max(0.0, std::floor((from - x0) / step) - 1) * step;
}

// One dot per grid point on the visible part of the page; every fifth
// point when the points would be 10 pixels apart or closer. A spacing of 0
// or below (from a file or the settings) draws no grid, since no step
// could advance; nor do dots that would still lie closer than
// kGridDotMinPixels, which would cover the page and hide what lies on it.
void PaintGrid(CContext& context, CKestrolinDoc& sheet, const WorldRect& painted) {
  const double s = sheet.grid.spacing;
  if (!(s > 0)) return;
  const double zoom = context.transform.zoom;
  const double step = s * zoom > 10 ? s : 5 * s;
  if (step * zoom < kGridDotMinPixels) return;
  const COLORREF colour = sheet.options.colours[ColourKey::GRID_COLOR];
  const double w = sheet.settings.width;
  const double h = sheet.settings.height;
  const double x0 = FirstGridPoint(std::max(NearestGridLine(context.transform.originX, s), 0.0),
                                   step, painted.x1);
  const double y0 = FirstGridPoint(std::max(NearestGridLine(context.transform.originY, s), 0.0),
                                   step, painted.y1);
  for (double x = x0; x < painted.x2 && x < w; x += step)
    for (double y = y0; y < painted.y2 && y < h; y += step) context.SetPixel({x, y}, colour);
}

// Whether the request paints less than the whole client area.
bool PaintsPart(const SheetPaintRequest& request) {
  const DeviceRect& a = request.area;
  if (a.right <= a.left || a.bottom <= a.top) return false;
  return a.left > 0 || a.top > 0 || a.right < request.clientWidth ||
         a.bottom < request.clientHeight;
}

// The world rectangle of a client area, as VisibleWorldRect maps the client.
WorldRect AreaWorldRect(const CContext& context, const DeviceRect& a) {
  const ViewTransform& t = context.transform;
  return {a.left / t.zoom + t.originX, a.top / t.zoom + t.originY, a.right / t.zoom + t.originX,
          a.bottom / t.zoom + t.originY};
}

}  // namespace

WorldRect VisibleWorldRect(const CContext& context, int32_t clientWidth, int32_t clientHeight) {
  const ViewTransform& t = context.transform;
  return {t.originX, t.originY, clientWidth / t.zoom + t.originX,
          clientHeight / t.zoom + t.originY};
}

void PaintSheet(CContext& context, CKestrolinDoc& sheet, const SheetPaintRequest& request) {
  const WorldRect visible = VisibleWorldRect(context, request.clientWidth, request.clientHeight);
  // A part of the view (an area an edit damaged) paints what lies there,
  // the objects found through the sheet's index.
  const bool part = !request.printing && PaintsPart(request);
  WorldRect painted = visible;
  if (part) {
    const WorldRect area = AreaWorldRect(context, request.area);
    painted = {std::max(area.x1, visible.x1), std::max(area.y1, visible.y1),
               std::min(area.x2, visible.x2), std::min(area.y2, visible.y2)};
  }
  if (!request.printing) {
    PaintBackground(context, sheet, painted);
    if (sheet.options.ShowGrid == 1) PaintGrid(context, sheet, painted);
  }
  const bool stopped = request.runState == kStopped;
  // A running model's display thread adds to the resource tables the
  // objects draw with.
  const std::lock_guard<std::mutex> lock(sheet.resourceTableLock);
  const WorldRect reach{painted.x1 - kVisibleMargin, painted.y1 - kVisibleMargin,
                        painted.x2 + kVisibleMargin, painted.y2 + kVisibleMargin};
  const auto paint = [&](CDrawingObject* object) {
    const bool selected = !request.printing && sheet.IsSelected(object);
    if (request.printing) {
      if (object->IsOrigin()) return;
    } else if (!object->IntersectsRect(reach.x1, reach.x2, reach.y1, reach.y2)) {
      return;
    }
    object->Draw(context, selected && stopped ? kDrawSelected : kDrawNormal, kObjectMask,
                 request.runState);
  };
  const std::vector<CDrawingObject*>* found = nullptr;
  if (part) {
    found = sheet.paintIndex.ObjectsIn(sheet, reach);
  } else {
    // A whole paint walks every object anyway; what changed before it
    // without telling the sheet is then built into the index afresh.
    sheet.paintIndex.Invalidate();
  }
  if (found != nullptr) {
    for (CDrawingObject* object : *found) paint(object);
  } else {
    for (const auto& object : sheet.objects) paint(object.get());
  }
  if (sheet.highlighted != nullptr && !sheet.IsSelected(sheet.highlighted))
    sheet.highlighted->Draw(context, stopped ? kDrawHighlighted : kDrawNormal, kHighlightMask,
                            request.runState);
  if (sheet.selection.size() == 1) (*sheet.selection.begin())->DrawSelection(context);
  if (CDrawingObject* tool = sheet.GetCurrentTool())
    tool->Draw(context, stopped ? kDrawSelected : kDrawNormal, kObjectMask, request.runState);
}
