/*
 * Turns pointer events into picking, dragging, band selection and edit commands on the sheet's
 * selection. PlaceClick picks through PickAt and sets `handle`, `moving` or `band`; PlaceMove acts
 * on the first of these that applies, and PlaceDragRelease clears them. Wires that follow a drag
 * are held in `dragUtils`, and are tidied when the selection is given up rather than on release.
 * `editIdle` is false while the single selected object is being edited, and that edit is ended
 * through the object's RefreshProperties.
 */
#include "schematic/draw_edit_item.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "document/doc_invalidrect.h"
#include "document/kestrolin_doc.h"
#include "document/sheet_owner.h"
#include "document/undo_step.h"
#include "schematic/canvas.h"
#include "schematic/context.h"
#include "schematic/junction_utils.h"
#include "schematic/object_kinds.h"
#include "schematic/point_index.h"

namespace {

constexpr int32_t kDeleteCommand = 32825;
// The band's pens: 4 on, 4 off when drawn to the right, else 8, 4, 3, 4.
constexpr int32_t kBandRightPen = 9;
constexpr int32_t kBandLeftPen = 10;
// How far from the pointer, in pixels, an object is still picked.
constexpr double kPickPixels = 10;

bool Negligible(Point delta) {
  return std::fabs(delta.x) < kEqualTolerance && std::fabs(delta.y) < kEqualTolerance;
}

bool IsComponent(const CDrawingObject& object) {
  return object.GetType() == object_kinds::kMethod.typeCode;
}

}  // namespace

// A box 40 wide and 20 high gives 0.5. The 0 for a flat box makes ConstrainToAspect leave the
// movement free.
double AspectRatioOf(const CDrawingObject& object) {
  const double width = object.point2.x - object.point1.x;
  const double height = object.point2.y - object.point1.y;
  // A box without width or height keeps no proportions.
  if (width == 0 || height == 0) return 0;
  return std::fabs(height / width);
}

CDrawEditItem::CDrawEditItem(CKestrolinDoc* sheet) : CDrawingObject(sheet), dragUtils(sheet) {}

CDrawEditItem::CDrawEditItem(const CDrawEditItem& other) = default;

std::unique_ptr<CDrawingObject> CDrawEditItem::Clone() const {
  return std::make_unique<CDrawEditItem>(*this);
}

int32_t CDrawEditItem::GetType() const { return object_kinds::kEditItem.typeCode; }

int32_t CDrawEditItem::GetPlaceCommand() const { return object_kinds::kEditItem.placeCommand; }

// Null stands for an empty selection as well as for several objects.
CDrawingObject* CDrawEditItem::SingleSelected() const {
  return document->selection.size() == 1 ? *document->selection.begin() : nullptr;
}

bool CDrawEditItem::ControlDown() const {
  return document->owner != nullptr && document->owner->IsControlKeyDown();
}

bool CDrawEditItem::AltDown() const {
  return document->owner != nullptr && document->owner->IsAltKeyDown();
}

void CDrawEditItem::UpdateViews(int32_t hint) { document->UpdateAllViews(hint); }

CDrawingObject* CDrawEditItem::HitObject(Point p) const {
  // The reach is fixed on the screen, so it shrinks on the sheet as the zoom grows: 10 pixels at
  // zoom 2 are 5 units.
  const double reach = kPickPixels / document->viewTransform.zoom;
  CDrawingObject* nearest = nullptr;
  // Also a limit: an object more than 100 units away is not taken as nearest, even when a small
  // zoom makes the reach longer.
  double nearestDistance = 100;
  CDrawingObject* exact = nullptr;
  const auto consider = [&](CDrawingObject* object) {
    const double d = object->DistanceTo(p);
    // With equal distances the later object wins, which is the one drawn on top.
    if (d <= nearestDistance) {
      nearestDistance = d;
      nearest = object;
    }
    // A component can be picked anywhere inside its box, even where its own distance is not 0.
    if (d == 0 || (IsComponent(*object) && object->IntersectsRect(p.x, p.x, p.y, p.y)))
      exact = object;
  };
  // Only what draws within reach of the point can be picked: the sheet's
  // index offers those, in drawing order, once it is current.
  const WorldRect around{p.x - reach, p.y - reach, p.x + reach, p.y + reach};
  if (const std::vector<CDrawingObject*>* near = document->paintIndex.ObjectsIn(*document, around)) {
    for (CDrawingObject* object : *near) consider(object);
  } else {
    for (const auto& owned : document->objects) consider(owned.get());
  }
  // A nearest distance above 0 means that nothing lies exactly at the point, so `exact` can only
  // be a component whose box holds it. A wire 3 units away, within reach, is then preferred to
  // that box.
  if (nearest != nullptr && nearestDistance > 0 && nearestDistance <= reach) return nearest;
  return exact;
}

void CDrawEditItem::ClearHighlight() { SetHighlight(nullptr); }

void CDrawEditItem::SetHighlight(CDrawingObject* object) {
  CDrawingObject*& highlighted = document->highlighted;
  // The pointer reports many moves over one object; stopping here avoids a repaint for each.
  if (highlighted == object) return;
  if (highlighted != nullptr) highlighted->Invalidate(1);
  highlighted = object;
  if (highlighted != nullptr) highlighted->Invalidate(1);
}

void CDrawEditItem::ShowSingleInPane() {
  CDrawingObject* single = SingleSelected();
  if (single != nullptr && single->HasProperties()) {
    single->ShowProperties(1);
    editIdle = false;
  } else {
    editIdle = true;
  }
}

void CDrawEditItem::PickAt(Point snapped, Point raw) {
  lastPoint = snapped;
  // With Alt held the selection stays as it is; PlaceClick starts a band instead.
  if (AltDown()) return;
  // A handle of the object already selected goes before anything else under the pointer, and its
  // state is recorded before the handle moves.
  if (CDrawingObject* single = SingleSelected()) {
    aspectRatio = AspectRatioOf(*single);
    handle = single->HandleAt(raw);
    if (handle != -1) {
      document->StartUndoStep();
      document->RecordUndo(UndoEntry::kModified, single);
      moving = true;
      return;
    }
  }
  const bool control = ControlDown();
  CDrawingObject* object = HitObject(raw);
  // Clicking a member of a selected group keeps the group, so that it can be dragged as a whole.
  // Otherwise the selection is cleared, and the object is looked up again because tidying may have
  // deleted the wire found before.
  if (!control && (object == nullptr || !document->IsSelected(object))) {
    ClearSelectionEdit();
    object = HitObject(raw);
  }
  if (object == nullptr) return;
  if (!editIdle) {
    if (CDrawingObject* single = SingleSelected()) {
      single->RefreshProperties();
      // Ending a line's edit may tidy wires away.
      object = HitObject(raw);
      editIdle = true;
      if (object == nullptr) return;
    }
  }
  bool fresh = false;
  if (control) {
    if (document->IsSelected(object))
      document->Unselect(object);
    else
      document->Select(object);
  } else {
    document->StartUndoStep();
    document->Select(object);
    document->RecordUndo(UndoEntry::kModified, object);
    fresh = true;
  }
  object->Invalidate(1);
  CDrawingObject* single = SingleSelected();
  // The anchor area is left alone for a group, so the one set by a band still decides which wire
  // ends move.
  if (single == nullptr) {
    editIdle = true;
    return;
  }
  // A drag that starts on the end of a wire moves only that end.
  dragUtils.Reset(snapped, snapped);
  if (single->HasProperties() && !fresh) document->StartUndoStep();
  ShowSingleInPane();
}

bool CDrawEditItem::PlaceClick(Point snapped, Point raw) {
  if (lastRunState != 1) return false;
  // Taken before PickAt, which may open an undo step; comparing the two positions shows whether it
  // did.
  const uint32_t undoBefore = document->undoPosition;
  PickAt(snapped, raw);
  if (document->selection.empty() || AltDown()) {
    moving = false;
    point1 = point2 = raw;
    band = true;
    Invalidate(1);
  } else {
    // PickAt may have selected another object, so the handle is looked up on the one selected now.
    if (CDrawingObject* single = SingleSelected()) handle = single->HandleAt(raw);
    moving = true;
    dragUndoStart = undoBefore;
    // A drag that the click opened no step for gets a step of its own.
    if (document->undoPosition == undoBefore) document->StartUndoStep();
  }
  UpdateViews(kHintSetCursor);
  document->RefreshTitles();
  return false;
}

void CDrawEditItem::ConstrainToAspect(Point& delta) const {
  const double a = aspectRatio;
  if (!(a > 0) || !std::isfinite(a)) return;
  const double sign = handle == 0 || handle == 2 ? 1 : handle == 1 || handle == 3 ? -1 : 0;
  if (sign == 0) return;
  if (std::fabs(delta.x) > std::fabs(delta.y))
    delta.y = sign * a * delta.x;
  else
    delta.x = sign * delta.y / a;
}

void CDrawEditItem::MoveSelectionAlone(Point delta) {
  // BeginDrag is needed even though the attached wires stay behind: it records the undo entries of
  // the selection and collects the wires that Finish tidies.
  if (dragUtils.active == 0) dragUtils.BeginDrag();
  // Selected wires move whole here, while MoveBy may move one end only.
  for (CDrawingObject* object : document->selection) {
    object->Invalidate(1);
    dragUtils.junctions.AddObject(*object);
    object->Move(delta);
    dragUtils.junctions.AddObject(*object);
    object->Invalidate(1);
  }
  dragUtils.anchor1 = {dragUtils.anchor1.x + delta.x, dragUtils.anchor1.y + delta.y};
  dragUtils.anchor2 = {dragUtils.anchor2.x + delta.x, dragUtils.anchor2.y + delta.y};
  dragUtils.junctions.Update(false);
}

void CDrawEditItem::PlaceMove(Point snapped, Point raw) {
  // Measured from the previous snapped point, which is updated at the end of each call, so every
  // step carries only the new movement.
  Point delta{snapped.x - lastPoint.x, snapped.y - lastPoint.y};
  // Tested first because `moving` is set during a handle drag too.
  if (handle != -1) {
    ClearHighlight();
    if (CDrawingObject* single = SingleSelected()) {
      if (ControlDown() && single->CanScaleAsBox()) ConstrainToAspect(delta);
      single->MoveHandle(handle, delta);
    }
  } else if (band) {
    ClearHighlight();
    if (std::fabs(raw.x - point2.x) >= kEqualTolerance ||
        std::fabs(raw.y - point2.y) >= kEqualTolerance) {
      // The first call covers the old band and the second the new one.
      Invalidate(1);
      point2 = raw;
      Invalidate(1);
    }
  } else if (moving) {
    ClearHighlight();
    if (!Negligible(delta)) {
      // Ctrl inverts the automatic dragging of wires.
      const bool wiresFollow = (document->options.AutoDrag == 1) != ControlDown();
      if (wiresFollow)
        dragUtils.MoveBy(delta);
      else
        MoveSelectionAlone(delta);
    }
  } else {
    CDrawingObject* single = SingleSelected();
    if (single != nullptr && single->HandleAt(snapped) != -1)
      ClearHighlight();
    else
      SetHighlight(HitObject(raw));
  }
  lastPoint = snapped;
}

void CDrawEditItem::PlaceDragRelease(Point snapped, Point) {
  if (lastRunState != 1) return;
  lastPoint = snapped;
  handle = -1;
  // The collected wires are not tidied yet; ClearSelectionEdit or RefreshProperties does that
  // through Finish.
  if (moving) {
    moving = false;
    return;
  }
  if (band) {
    // Has to come before the points are reset, as they give the area to repaint.
    Invalidate(1);
    band = false;
  } else {
    point1 = point2 = {0, 0};
  }
  // A band without extent was a plain click, so there is nothing to select.
  if (PointsCoincide(point1, point2)) {
    point1 = point2 = {0, 0};
    return;
  }
  // With Ctrl held, the objects in the band are added to the selection.
  if (!ControlDown()) ClearSelectionEdit();
  document->SelectInRect(point1, point2);
  // The band becomes the anchor area: a selected wire with one end inside it is stretched by that
  // end, while the other stays.
  dragUtils.Reset(point1, point2);
  point1 = point2 = {0, 0};
  ShowSingleInPane();
}

bool CDrawEditItem::PlaceFinish(Point snapped, Point raw) {
  // While a simulation runs its threads walk the sheet: nothing is picked.
  if (lastRunState == 1) PickAt(snapped, raw);
  // PickAt may have set both for a drag; they are dropped so that moves after the menu do not drag
  // the object.
  handle = -1;
  moving = false;
  if (band) {
    Invalidate(1);
    band = false;
    point1 = point2 = {0, 0};
  }
  CDrawingObject* single = SingleSelected();
  // An object's own menu is offered only while it is being edited; otherwise the general one is
  // shown.
  const int32_t menu = !editIdle && single != nullptr ? single->GetContextMenuId() : kGeneralMenu;
  if (document->owner != nullptr) document->owner->ShowContextMenu(menu);
  return true;
}

int32_t CDrawEditItem::GetCursorCode(Point p) const {
  if (band) return -1;
  const bool alt = AltDown();
  if (!document->selection.empty() && !alt) {
    if (CDrawingObject* single = SingleSelected()) return single->HitCode(p);
    const double reach = kPickPixels / document->viewTransform.zoom;
    // In a group only components change the cursor; pointing at a selected wire does not.
    for (const CDrawingObject* object : document->selection)
      if (IsComponent(*object) &&
          (object->IntersectsRect(p.x, p.x, p.y, p.y) || object->DistanceTo(p) <= reach))
        return kCursorOverSelection;
  }
  return handle == -1 && alt ? kCursorAlt : -1;
}

void CDrawEditItem::Draw(CContext& context, int32_t, int32_t, int32_t runState) {
  // The clicks read this value, so they act on the run state of the latest draw.
  lastRunState = runState;
  if (!band) return;
  context.SelectHollowBrush();
  context.SelectPenEx(point2.x > point1.x ? kBandRightPen : kBandLeftPen, 1, 0, 0, 0, 0);
  context.SetROP2(kRopCopyPen);
  context.Rectangle(WorldRect{point1.x, point1.y, point2.x, point2.y});
}

void CDrawEditItem::Invalidate(int32_t flag) {
  // Coinciding points mean that there is no band, and so nothing to repaint.
  if (PointsCoincide(point1, point2)) return;
  document->InvalidateRect(point1.x, point1.y, point2.x, point2.y, flag, 1, true);
}

void CDrawEditItem::ShowProperties(int32_t) {
  aspectRatio = 1;
  if (CDrawingObject* single = SingleSelected()) {
    single->ShowProperties(1);
    editIdle = false;
    aspectRatio = AspectRatioOf(*single);
  }
}

void CDrawEditItem::RefreshProperties() {
  Invalidate(1);
  if (!editIdle) {
    if (CDrawingObject* single = SingleSelected()) single->RefreshProperties();
  }
  // Finish runs while the selection still stands, because merging spares the sole selected object.
  dragUtils.Finish();
  for (CDrawingObject* object : document->selection) object->Invalidate(1);
  document->selection.clear();
  editIdle = true;
  if (moving) {
    // The tool is replaced while the button is still down: the drag's one
    // step is taken back, and only when the drag recorded one.
    if (document->undoPosition > dragUndoStart) document->Undo(true);
    moving = false;
  }
  if (band) {
    Invalidate(1);
    band = false;
  }
  document->RefreshTitles();
}

// Ends the object's edit but keeps the selection, unlike ClearSelectionEdit.
void CDrawEditItem::EndEdit() {
  moving = false;
  if (!editIdle) {
    if (CDrawingObject* single = SingleSelected()) {
      single->RefreshProperties();
      single->Invalidate(1);
    }
  }
  editIdle = true;
}

void CDrawEditItem::ClearSelectionEdit() {
  // This may delete wires, so a caller must look up again any object it found before the call.
  dragUtils.Finish();
  if (!editIdle) {
    if (CDrawingObject* single = SingleSelected()) {
      single->RefreshProperties();
      single->Invalidate(1);
    }
  }
  for (CDrawingObject* object : document->selection) object->Invalidate(1);
  document->selection.clear();
  editIdle = true;
}

void CDrawEditItem::ApplyEditCommand(int32_t command, Point p) {
  if (command != kDeleteCommand) {
    // Other commands go to the single selected object, and only while it is being edited.
    if (!editIdle) {
      if (CDrawingObject* single = SingleSelected()) single->ApplyEditCommand(command, p);
    }
    return;
  }
  if (document->selection.empty()) return;
  CJunctionUtils junctions(document);
  // The objects are noted while they still exist; the junctions are updated once they are gone.
  for (const CDrawingObject* object : document->selection) junctions.AddObject(*object);
  // The edit is ended first, while its object is still there to be refreshed.
  EndEdit();
  document->StartUndoStep();
  document->DeleteSelection();
  // The wires the last drag collected may be gone.
  dragUtils.Reset(dragUtils.anchor1, dragUtils.anchor2);
  junctions.Update(true);
  UpdateViews(kHintRepaintAll);
}

void CDrawEditItem::ApplyDefaults() {
  for (CDrawingObject* object : document->selection) object->ApplyDefaults();
}

void CDrawEditItem::RotateSelection(int32_t code) {
  if (document->selection.empty()) return;
  document->StartUndoStep();
  // The limits start reversed, so the first point sets all four.
  double minX = std::numeric_limits<double>::max();
  double minY = minX;
  double maxX = std::numeric_limits<double>::lowest();
  double maxY = maxX;
  bool any = false;
  for (CDrawingObject* object : document->selection) {
    if (object->IsOrigin()) continue;
    document->RecordUndo(UndoEntry::kModified, object);
    for (const Point& p : {object->point1, object->point2}) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    any = true;
  }
  // Nothing to turn when the selection holds only origins, and the limits would be meaningless.
  if (!any) return;
  const GridSetting& grid = document->grid;
  Point centre{SnapToGrid(grid, (minX + maxX) / 2), SnapToGrid(grid, (minY + maxY) / 2)};
  const double s = grid.spacing;
  if (s != 0) {
    // An odd number of grid steps one way and an even number the other:
    // the centre moves by a step along the odd one.
    const double mx = (SnapToGrid(grid, maxX) + SnapToGrid(grid, minX)) / 2;
    const double my = (SnapToGrid(grid, minY) + SnapToGrid(grid, maxY)) / 2;
    // With a spacing of 10 and a box of 30 by 20 from (0, 0), the middle is (15, 10): x falls
    // between grid points and y on one, so the centre moves 10 along x.
    if (centre.x == mx && centre.y != my)
      centre.y += s;
    else if (centre.x != mx && centre.y == my)
      centre.x += s;
  }
  CJunctionUtils junctions(document);
  for (CDrawingObject* object : document->selection) {
    if (object->IsOrigin()) continue;
    // Noted before and after the turn, so that junctions at both the old and the new places are
    // looked at.
    junctions.AddObject(*object);
    object->Rotate(centre, code);
    junctions.AddObject(*object);
  }
  junctions.Update(false);
  CDrawingObject::Rotate(centre, code);
  Invalidate(1);
  UpdateViews(kHintRepaintAll);
}
