/*
 * Draws one part of a component's symbol, scaled and centred, into a white framed box.
 * DrawSymbolPreview paints the box, builds the symbol on a temporary document and collects the
 * part's objects; FitPreview then computes the zoom and origin with which they are drawn.
 */
#include "library/symbol_preview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "document/kestrolin_doc.h"
#include "document/symbol_record.h"
#include "library/library_name_record.h"
#include "library/library_store_name_set.h"
#include "schematic/canvas.h"
#include "schematic/context.h"
#include "schematic/drawing_object.h"

namespace {

// The part drawn without a symbol: an empty part of this size.
constexpr Point kNoSymbolSize{-75, -15};
constexpr int32_t kRunStopped = 1;
constexpr int32_t kAllObjects = 0xFFFF;

// 75 % of the box side per unit of the part side, in percent; unbounded for
// a side of length 0.
double SideZoom(int32_t boxSide, double partSide) {
  const double length = std::fabs(partSide);
  return length > 0 ? 75.0 * boxSide / length : std::numeric_limits<double>::infinity();
}

}  // namespace

std::optional<PreviewFit> FitPreview(double w, double h, int32_t rot, int32_t W, int32_t H) {
  if (W <= 0 || H <= 0) return std::nullopt;
  if (rot == 2 || rot == 3) std::swap(w, h);
  // The tighter side decides, capped at 100 percent. A part of -300 x -100 in a box of 200 x 100
  // gives 50 and 75, so z is 50 and the box shows 400 x 200 units. With rot 0 the origin becomes
  // (-351, -151).
  const double z = std::min({SideZoom(W, w), SideZoom(H, h), 100.0});
  const int32_t visW = static_cast<int32_t>(100.0 * W / z);
  const int32_t visH = static_cast<int32_t>(100.0 * H / z);
  PreviewFit fit;
  fit.zoom = z / 100;
  fit.origin = {-1, -1 - (visH - h) * 0.5};
  if (rot == 3) {
    // Here half the part's negative width shortens the shift: a swapped w of -300 with 400 units
    // visible gives x = -51.
    fit.origin.x -= visW / 2 + w * 0.5;
    fit.orientation = 3;
  } else {
    fit.origin.x -= (visW - w) * 0.5;
    fit.orientation = rot;
  }
  return fit;
}

void DrawSymbolPreview(Canvas& canvas, const DeviceRect& box, LibraryNameRecord* record,
                       int32_t part) {
  const int saved = canvas.SaveState();
  canvas.SelectPen(Canvas::StockBlackPen());
  canvas.SelectBrush(Canvas::StockWhiteBrush());
  canvas.Rectangle(box);
  canvas.RestoreState(saved);
  if (record == nullptr || record->OwnerSet == nullptr) return;

  // Declared before the symbol that is created on it, so it is destroyed after it.
  CKestrolinDoc sheet(nullptr);
  CLibraryStoreNameSet& set = *record->OwnerSet;
  const std::unique_ptr<CDesignFileSymbol> symbol = set.CreateSymbol(&sheet, record->Index);
  DrawingObjectList objects;
  // Stays in force when no symbol can be made; the object list is then empty and nothing is drawn
  // over the box.
  Point size = kNoSymbolSize;
  if (symbol) {
    symbol->GetPartGraphics(part, false, objects);
    size = symbol->GetPartSize(part, false);
  }
  const std::optional<PreviewFit> fit =
      FitPreview(size.x, size.y, set.DefRotate, box.right - box.left, box.bottom - box.top);
  if (!fit) return;

  ViewTransform transform;
  transform.zoom = fit->zoom;
  transform.originX = fit->origin.x;
  transform.originY = fit->origin.y;
  transform.orientation = fit->orientation;
  transform.deviceOffsetX = box.left;
  transform.deviceOffsetY = box.top;
  CContext context(&canvas, transform, nullptr);
  context.SetTextAlign(kAlignBottom);
  context.SetBkMode(kBkTransparent);
  for (CDrawingObject* object : objects) object->Draw(context, kDrawNormal, kAllObjects, kRunStopped);
}
