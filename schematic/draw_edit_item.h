// The selection edit tracker: the sheet's current tool whenever nothing is
// being drawn. It picks objects under the pointer, selects them (Ctrl
// toggles), shows a single selected object in its property pane, drags the
// selection with the wires attached to it following (CDragUtils), drags the
// grips of a single object, selects by a rubber band, pops up the context
// menus, and deletes, rotates and mirrors the selection.
//
// Clicks and releases act only while the run state last passed to Draw is
// stopped: a running simulation's threads walk the sheet. A tool is never in
// the sheet's object list.
#pragma once

#include <cstdint>
#include <memory>

#include "schematic/drag_utils.h"
#include "schematic/drawing_object.h"

class CDrawEditItem : public CDrawingObject {
 public:
  // The menus shown for the empty space or several objects, and for a pending
  // vertex or polygon tool.
  static constexpr int32_t kGeneralMenu = 326;
  // The grip-less cursor codes: over a selected object, and with Alt held.
  static constexpr int32_t kCursorOverSelection = 11;
  static constexpr int32_t kCursorAlt = 12;

  explicit CDrawEditItem(CKestrolinDoc* sheet);
  CDrawEditItem(const CDrawEditItem& other);

  std::unique_ptr<CDrawingObject> Clone() const override;
  int32_t GetType() const override;
  int32_t GetPlaceCommand() const override;

  void PlaceMove(Point snapped, Point raw) override;
  // Picks and starts a drag, a grip drag or a band; answers false.
  bool PlaceClick(Point snapped, Point raw) override;
  void PlaceDragRelease(Point snapped, Point raw) override;
  // Picks (only while stopped), then shows the context menu; answers true.
  bool PlaceFinish(Point snapped, Point raw) override;
  int32_t GetCursorCode(Point p) const override;
  // Remembers the run state and draws the band.
  void Draw(CContext& context, int32_t mode, int32_t filter, int32_t runState) override;
  // Invalidates the outline of the band.
  void Invalidate(int32_t flag) override;
  void ShowProperties(int32_t flag) override;
  // Ends the edit: the pane of the single selected object is refreshed, the
  // wires are tidied, the selection emptied; a drag still in progress is
  // taken back.
  void RefreshProperties() override;
  // Delete (32825) deletes the selection; any other command goes to the
  // single object shown in its pane.
  void ApplyEditCommand(int32_t command, Point p) override;
  void ApplyDefaults() override;

  // The object at `p`: the nearest within 10 pixels at the sheet's zoom (a
  // tie goes to the later object), else the last one exactly hit (a placed
  // component by its box); null for none.
  CDrawingObject* HitObject(Point p) const;
  // Ends the edit of the single selected object; the selection stays.
  void EndEdit();
  // Tidies the wires, refreshes the pane of the single selected object and
  // empties the selection.
  void ClearSelectionEdit();
  // Turns the selection (origin marks excepted) about the grid point nearest
  // its middle: kRotateCounterClockwise, kRotateClockwise or kRotateMirror.
  void RotateSelection(int32_t code);

  // No object shows in its property pane.
  bool editIdle = true;
  // The left button drags the selection or a grip.
  bool moving = false;
  // The rubber band shows, between point 1 and point 2.
  bool band = false;
  // The grip being dragged; -1 none.
  int32_t handle = -1;
  // The snapped point of the last pointer event.
  Point lastPoint{-1, -1};
  // |height / width| of the single selected object, kept by a Ctrl-resize;
  // 0 when the object has no width or no height.
  double aspectRatio = 1;
  CDragUtils dragUtils;

 private:
  CDrawingObject* SingleSelected() const;
  bool ControlDown() const;
  bool AltDown() const;
  // Selects what lies under the pointer as a left click does.
  void PickAt(Point snapped, Point raw);
  void ClearHighlight();
  void SetHighlight(CDrawingObject* object);
  // Keeps the grip's delta on the object's diagonal.
  void ConstrainToAspect(Point& delta) const;
  void MoveSelectionAlone(Point delta);
  void ShowSingleInPane();
  void UpdateViews(int32_t hint);

  // The undo position before the click that started the drag in progress.
  uint32_t dragUndoStart = 0;
};

// |height / width| of the object's corner points; 0 when either is 0.
double AspectRatioOf(const CDrawingObject& object);
