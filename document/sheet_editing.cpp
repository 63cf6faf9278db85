// The sheet's editing operations that combine the object store, the
// selection, the undo log and the junction utilities into one step.
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "document/kestrolin_doc.h"
#include "document/legacy_sheet.h"
#include "document/library_entry.h"
#include "document/sheet_owner.h"
#include "document/sheet_element.h"
#include "document/symbol_record.h"
#include "document/undo_step.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_block_import.h"
#include "schematic/draw_junction.h"
#include "schematic/draw_method.h"
#include "schematic/draw_pin.h"
#include "schematic/junction_utils.h"
#include "schematic/line_utils.h"
#include "schematic/object_kinds.h"
#include "schematic/point_index.h"
#include "schematic/view_transform.h"

namespace {

double DistanceBetween(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The point of a slanted wire at x = g.x, or at y = g.y when `atY`, brought
// back to the end on its side when it lies beyond the wire.
Point OnSlantedWire(const CDrawingObject& wire, Point g, bool atY) {
  // The wire must be neither vertical nor horizontal, or one of the divisions below is by zero;
  // SnapToConnection sends those wires to CLineUtils instead. For a wire from (0,0) to (10,5), g.x
  // = 4 gives (4,2), while g.x = 14 gives (14,7), which is brought back to (10,5).
  const Point a = wire.point1;
  const Point b = wire.point2;
  Point c = atY ? Point{a.x + (g.y - a.y) * (b.x - a.x) / (b.y - a.y), g.y}
                : Point{g.x, a.y + (g.x - a.x) * (b.y - a.y) / (b.x - a.x)};
  const auto& [lowX, highX] = a.x < b.x ? std::pair{a, b} : std::pair{b, a};
  if (c.x < lowX.x)
    c = lowX;
  else if (c.x > highX.x)
    c = highX;
  const auto& [lowY, highY] = a.y < b.y ? std::pair{a, b} : std::pair{b, a};
  if (c.y < lowY.y)
    c = lowY;
  else if (c.y > highY.y)
    c = highY;
  return c;
}

// The nearest candidate so far and the connections met at it.
struct SnapSearch {
  // Empty until the first offer; `distance` and `count` mean nothing before that.
  std::optional<Point> best;
  double distance = 0;
  int count = 0;

  void Offer(Point candidate, double d, bool passesThrough) {
    const bool atBest = best && PointsCoincide(candidate, *best);
    // Another connection at the same place adds to the count even when it is no nearer, so this
    // comes before the distance test.
    if (atBest) ++count;
    // A tie keeps the earlier candidate.
    if (best && distance <= d) return;
    // A wire running through the point counts as 2, since it leaves on both sides; a wire end or
    // an object's connection point counts as 1. A nearer candidate at the same place keeps the
    // count gathered so far.
    if (!atBest) count = passesThrough ? 2 : 1;
    best = candidate;
    distance = d;
  }
};

// An internal unit (a fifth of a millimetre) in points.
constexpr double kPointsPerUnit = 72.0 / 25.4 / 5.0;
// The margin around the copied picture, in internal units.
constexpr int32_t kCopyMargin = 10;
// The larger side of the copied PNG image, in pixels, at most.
constexpr double kLargestCopyImage = 4096;

// Cairo calls this repeatedly with pieces of the output, so the bytes are appended and the vector
// has to start empty.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws what a copy shows: the selected objects in drawing order and the
// junctions on their connections, or every object and the page frame.
void DrawCopy(CKestrolinDoc& sheet, CContext& context) {
  if (sheet.selection.empty()) {
    for (const auto& object : sheet.objects) object->Draw(context, 0, 0, 1);
    sheet.DrawSheetFrame(context);
    return;
  }
  // Selected objects are registered as they are drawn, and the marks come last so that they lie on
  // top of the wires.
  CJunctionUtils junctions(&sheet);
  for (const auto& object : sheet.objects) {
    if (!sheet.IsSelected(object.get())) continue;
    junctions.AddObject(*object);
    object->Draw(context, 0, 0, 1);
  }
  junctions.DrawMarks(context);
}

// Draws the copy onto `cr`, scaled by `scale` device units per world unit,
// with `origin` at the top-left corner.
void DrawCopyOn(CKestrolinDoc& sheet, cairo_t* cr, Point origin, double scale) {
  cairo_scale(cr, scale, scale);
  ViewTransform transform;
  transform.originX = origin.x;
  transform.originY = origin.y;
  CairoCanvas canvas(cr);
  {
    CContext context(&canvas, transform, nullptr);
    DrawCopy(sheet, context);
  }
  canvas.Flush();
}

}  // namespace

// Measures what is to be copied, then draws it twice through DrawCopyOn, once as SVG and once as
// PNG. Without a selection the box is the page itself. Both pictures must succeed, or the result
// is emptied.
bool CKestrolinDoc::CopyAsMetafile(SheetPicture& out) {
  WorldRect box{0, 0, static_cast<double>(settings.width), static_cast<double>(settings.height)};
  if (!selection.empty()) {
    ViewTransform measuring;
    measuring.originX = -1;
    measuring.originY = -1;
    // A one-pixel canvas is enough, because this pass is run for the extent the context records
    // and not for its pixels.
    const std::unique_ptr<CairoCanvas> scratch = CairoCanvas::CreateImage(1, 1);
    CContext context(scratch.get(), measuring, nullptr);
    DrawCopy(*this, context);
    const DeviceRect drawn = Normalized(context.GetDrawnRect());
    // The drawn extent is relative to the measuring origin, so adding that origin gives sheet
    // coordinates again.
    box = {drawn.left + measuring.originX, drawn.top + measuring.originY,
           drawn.right + measuring.originX, drawn.bottom + measuring.originY};
  }
  const Point origin{box.x1 - kCopyMargin, box.y1 - kCopyMargin};
  // The margin counts on both sides: a box 100 units wide gives 120 units, about 68 points in the
  // SVG.
  const double width = box.x2 - box.x1 + 2 * kCopyMargin;
  const double height = box.y2 - box.y1 + 2 * kCopyMargin;

  out = {};
  cairo_surface_t* svg = cairo_svg_surface_create_for_stream(
      AppendBytes, &out.svg, width * kPointsPerUnit, height * kPointsPerUnit);
  bool made = cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS;
  if (made) {
    cairo_t* cr = cairo_create(svg);
    DrawCopyOn(*this, cr, origin, kPointsPerUnit);
    cairo_destroy(cr);
    // The SVG is completed when the surface is finished, so the status is asked again afterwards
    // to catch errors in writing the rest.
    cairo_surface_finish(svg);
    made = cairo_surface_status(svg) == CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_destroy(svg);

  // Small pictures keep one pixel per unit. A side of 8192 units gives a scale of 0.5 and 4096
  // pixels; a very narrow picture could truncate to 0 pixels, hence the minimum of 1 below.
  const double scale = std::min(1.0, kLargestCopyImage / std::max(width, height));
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(1, static_cast<int>(width * scale)),
                                 std::max(1, static_cast<int>(height * scale)));
  made = made && cairo_surface_status(image) == CAIRO_STATUS_SUCCESS;
  if (made) {
    cairo_t* cr = cairo_create(image);
    // A new image surface starts out black in this format, so the paper is painted first.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    DrawCopyOn(*this, cr, origin, scale);
    cairo_destroy(cr);
    made = cairo_surface_write_to_png_stream(image, AppendBytes, &out.png) == CAIRO_STATUS_SUCCESS;
  }
  cairo_surface_destroy(image);
  if (!made) {
    // Drops a finished SVG as well when the PNG fails, so that the caller never gets half a copy.
    out = {};
    if (owner != nullptr) owner->ReportError(L"Cannot create enhanced metafile for the copy");
  }
  return made;
}

bool CKestrolinDoc::PasteFromStream(CStream& stream) {
  ObjectList read;
  bool failed = false;
  // A partly read stream is refused whole: the objects in `read` are dropped and the selection
  // stays as it was. Passing false for `full` keeps the sheet's own grid and unit options when the
  // data is in the older record form.
  if (!ReadLegacySheet(*this, stream, false, read, &failed) || failed) return false;
  std::vector<CDrawingObject*> pasted;
  for (auto& object : read) {
    // The pointer is noted before AddObject is handed the owning one.
    pasted.push_back(object.get());
    AddObject(object);
  }
  ClearSelection();
  for (CDrawingObject* object : pasted) Select(object);
  return true;
}

void CKestrolinDoc::DeleteSelection() {
  if (selection.empty()) return;
  CJunctionUtils junctions(this);
  for (auto position = objects.begin(); position != objects.end();) {
    // Taken before the deletion, after which `position` can no longer be advanced.
    const auto next = std::next(position);
    if (IsSelected(position->get())) {
      // The object's connections have to be noted while it is still in the sheet; the junctions
      // are updated once, after all deletions.
      junctions.AddObject(**position);
      DeleteObject(position);
    }
    position = next;
  }
  // IsSelected needs the selection throughout the loop, so it is cleared afterwards.
  selection.clear();
  junctions.Update(true);
  RefreshTitles();
}

void CKestrolinDoc::MoveSelection(Point offset) {
  if (selection.empty()) return;
  CJunctionUtils junctions(this);
  for (CDrawingObject* object : selection) {
    // Invalidate and AddObject run on both sides of the move, so that the old place is repainted
    // and its junctions reconsidered as well as the new one. Updating after the loop lets the
    // junctions see the whole selection in its final place.
    object->Invalidate(1);
    junctions.AddObject(*object);
    object->Move(offset);
    junctions.AddObject(*object);
    object->Invalidate(1);
  }
  junctions.Update(false);
}

CKestrolinDoc::ObjectList CKestrolinDoc::PlacedPartGraphics(CDrawMethod& component) {
  // The placement as it is before the part's extent is taken.
  const std::unique_ptr<CDrawingObject> placement = component.Clone();
  const auto& placed = static_cast<const CDrawMethod&>(*placement);
  Point size;
  DrawingObjectList graphics;
  component.GetPartExtent(size, graphics, 0);
  // Pins point the way the placed component shows them.
  ViewTransform turn;
  turn.orientation = placed.rotate;
  ObjectList copies;
  // The listed graphics are not owned here, so each is cloned, and the clone is tied to this sheet
  // and mapped to sheet coordinates.
  for (const CDrawingObject* graphic : graphics) {
    std::unique_ptr<CDrawingObject> copy = graphic->Clone();
    copy->document = this;
    copy->point1 = placed.SymbolToSheet(copy->point1);
    copy->point2 = placed.SymbolToSheet(copy->point2);
    if (copy->GetType() == object_kinds::kPin.typeCode) {
      auto& pin = static_cast<CDrawPin&>(*copy);
      // The scale is chosen by the pin's direction within the symbol, so this must come before the
      // direction is turned: up and down take yScale, the others xScale.
      const double scale = pin.direction <= DirectionDown ? placed.yScale : placed.xScale;
      // A length of 15 at scale 1.5 gives 22.5 and is cut to 22; 30000 at scale 2 is held at
      // 32767, since converting a double beyond the 16-bit range is undefined.
      pin.length =
          static_cast<int16_t>(std::clamp(std::trunc(pin.length * scale), -32768.0, 32767.0));
      if (pin.direction <= DirectionRight)
        pin.direction = static_cast<uint8_t>(turn.MapDirection(pin.direction));
    }
    copies.push_back(std::move(copy));
  }
  return copies;
}

// Every selected component is replaced.
void CKestrolinDoc::ExplodeSelectedComponents() {
  // Collected first, because the loop below adds to and removes from the object list.
  std::vector<CDrawingObject*> components;
  for (const auto& object : objects)
    if (object->GetType() == object_kinds::kMethod.typeCode && IsSelected(object.get()))
      components.push_back(object.get());
  for (CDrawingObject* object : components) {
    // The order matters: the copies are made while the component still exists, and it leaves the
    // selection before it is deleted. The copies end up selected in its place.
    ObjectList copies = PlacedPartGraphics(static_cast<CDrawMethod&>(*object));
    Unselect(object);
    DeleteObject(Find(object));
    for (auto& copy : copies) {
      CDrawingObject* added = copy.get();
      AddObject(copy);
      added->Invalidate(1);
      Select(added);
    }
  }
}

void CKestrolinDoc::DrawSheetFrame(CContext& context) { settings.Draw(context, options); }

void CKestrolinDoc::AddJunction(Point p) {
  auto junction = std::make_unique<CDrawJunction>(this);
  junction->point1 = junction->point2 = p;
  CDrawingObject* added = junction.get();
  // The junction goes straight into the list instead of through AddObject, so its undo entry and
  // repaint are asked for here.
  objects.push_back(std::move(junction));
  RecordUndo(UndoEntry::kAdded, added);
  added->Invalidate(1);
}

// Offers the candidate points of wires and other objects to one search and answers the nearest to
// p within range, or else the grid point. `found` tells the two apart.
Point CKestrolinDoc::SnapToConnection(Point p, int32_t toObjects, int32_t toWires, int32_t& found,
                                      int32_t& junctionNeeded) {
  const Point g{SnapToGrid(grid, p.x), SnapToGrid(grid, p.y)};
  double range = options.AutoDragRange;
  // Zooming in shrinks the reach, but not below about half the diagonal of a grid cell. With a
  // range of 20, a spacing of 10 and a zoom of 4, 20 / 4 = 5 is raised to 7.1.
  if (viewTransform.zoom > 1) range = std::max(grid.spacing * 0.71, range / viewTransform.zoom);
  found = 0;
  junctionNeeded = 0;
  if (options.AutoSnap != 1) return g;
  SnapSearch search;
  for (const auto& owned : objects) {
    const CDrawingObject& object = *owned;
    if (object.GetType() == object_kinds::kWire.typeCode) {
      if (toWires == 0) continue;
      Point c;
      if (object.point1.x == object.point2.x || object.point1.y == object.point2.y) {
        CLineUtils(object.point1, object.point2).Distance(g, c);
      } else {
        const Point a = OnSlantedWire(object, g, false);
        const Point b = OnSlantedWire(object, g, true);
        // Takes the crossing with the grid line that lies nearer to the pointer, and the one at
        // g.x on a tie. For a wire from (0,0) to (20,10), p = (9,7) and g = (10,10), a is (10,5)
        // at distance 2 and b is (20,10) at 11, so a is taken.
        c = DistanceBetween({g.x, p.y}, a) > DistanceBetween({p.x, g.y}, b) ? b : a;
      }
      const bool atEnd = PointsCoincide(c, object.point1) || PointsCoincide(c, object.point2);
      // The candidate was built from the grid point, but it is ranked by its distance from the
      // unsnapped p.
      search.Offer(c, DistanceBetween(p, c), !atEnd);
      continue;
    }
    if (toObjects == 0) continue;
    // Passes over objects whose box, widened by the range, does not hold p, before their
    // connection points are walked.
    if (p.x < std::min(object.point1.x, object.point2.x) - range ||
        p.x > std::max(object.point1.x, object.point2.x) + range ||
        p.y < std::min(object.point1.y, object.point2.y) - range ||
        p.y > std::max(object.point1.y, object.point2.y) + range)
      continue;
    ConnectionCursor cursor;
    object.BeginConnectionPoints(cursor);
    while (object.NextConnectionPoint(cursor))
      search.Offer(cursor.point, DistanceBetween(p, cursor.point), false);
  }
  // Wires were offered without a range test, so this is where distant ones are rejected. A
  // candidate exactly at the range still counts.
  if (!search.best || search.distance > range) return g;
  found = 1;
  // The middle of a single wire counts 2 and asks for a junction; a lone pin or wire end counts 1
  // and does not.
  junctionNeeded = options.AutoJunc == 1 && search.count > 1 ? 1 : 0;
  return *search.best;
}

void CKestrolinDoc::BeginPlaceComponent(const LibraryEntry& entry) {
  SetEditTool();
  // An empty std::function throws when called, so it is tested first. No symbol ends the operation
  // with the edit tool set.
  std::unique_ptr<CDesignFileSymbol> symbol = entry.createSymbol ? entry.createSymbol(this) : nullptr;
  if (!symbol) return;
  // The definition enters the sheet's symbol table first, because the placing tool refers to it by
  // index.
  const int16_t index =
      options.symbols->FindOrAdd(std::make_unique<ListOfSymbols>(std::move(symbol)), -1);
  SetCurrentTool(std::make_unique<CDrawMethod>(this, index, entry.orientation));
}

void CKestrolinDoc::BeginPlaceSymbolContents(const LibraryEntry& entry) {
  SetCurrentTool(nullptr);
  std::unique_ptr<CDesignFileSymbol> symbol = entry.createSymbol ? entry.createSymbol(this) : nullptr;
  if (symbol) {
    DrawingObjectList graphics;
    symbol->GetPartGraphics(0, false, graphics);
    // Opened before the first object is added, so that the copies fall within the new step.
    StartUndoStep();
    for (const CDrawingObject* graphic : graphics) {
      // The graphics belong to `symbol`, which is destroyed at the end of this block, so the sheet
      // needs copies of its own.
      std::unique_ptr<CDrawingObject> copy = graphic->Clone();
      copy->document = this;
      CDrawingObject* added = copy.get();
      AddObject(copy);
      Select(added);
    }
  }
  auto block = std::make_unique<CDrawBlockImport>(this);
  // Kept because ownership passes to the sheet on the next line; placement begins once the block
  // is the current tool.
  CDrawBlockImport* placing = block.get();
  SetCurrentTool(std::move(block));
  placing->BeginPlacement();
}
