// One schematic sheet: it owns its objects in drawing order and their
// resource tables, and tells the views of the design document that owns it
// what to repaint.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <set>
#include <string>

#include "document/design_options.h"
#include "schematic/geometry.h"
#include "schematic/grid_setting.h"
#include "schematic/view_transform.h"

class CDrawingObject;
class ISheetOwner;

class CKestrolinDoc {
 public:
  // `owner` may be null: the sheet then notifies nobody.
  explicit CKestrolinDoc(ISheetOwner* owner);
  virtual ~CKestrolinDoc();
  CKestrolinDoc(const CKestrolinDoc&) = delete;
  CKestrolinDoc& operator=(const CKestrolinDoc&) = delete;

  // Appends the object on top and takes it from `object`; a null object, or
  // any while adding is suppressed, stays with the caller.
  void AddObject(std::unique_ptr<CDrawingObject>& object);
  // Asks the owner's views to invalidate the rectangle, erasing the
  // background when `erase` is not 0; with `edgesOnly`, its four sides one by
  // one.
  void InvalidateRect(double x1, double y1, double x2, double y2, int32_t erase, int32_t margin,
                      bool edgesOnly);
  // The next recording of the undo log begins a new step.
  void StartUndoStep();
  void Select(CDrawingObject* object);
  // Invalidates every selected object with erase, then empties the selection.
  void ClearSelection();
  // Ends the current tool (RefreshProperties) and destroys it, then makes
  // `tool` (which may be null) the current tool: a tool other than the
  // selection editor (type 128) and the block placement (type 2) begins a new
  // undo step; the tool is shown in its property pane (ShowProperties(0)).
  void SetCurrentTool(std::unique_ptr<CDrawingObject> tool);
  // Makes a new selection editor the current tool.
  void SetEditTool();
  // Width and height of `text` in the sheet's font `fontIndex`.
  WorldSize GetTextExtent(int16_t fontIndex, const std::wstring& text);
  // Records that `object` is added (0), removed (1) or about to be
  // modified (2).
  void RecordUndo(int32_t kind, CDrawingObject* object);
  // Records the removal of the object at `position`, destroys and unlinks it.
  void DeleteObject(std::list<std::unique_ptr<CDrawingObject>>::iterator position);
  // The position of `object` in the object list; end() when absent.
  std::list<std::unique_ptr<CDrawingObject>>::iterator Find(const CDrawingObject* object);
  void Unselect(CDrawingObject* object);

  // Sheet editing operations (sheet_editing.cpp).
  // Appends a junction at `p` and records it as added.
  void AddJunction(Point p);
  // The connection point or wire point nearest `p` within the snapping
  // range, with `found` 1; else `p` on the grid with `found` 0.
  // `junctionNeeded` is 1 when automatic junctions are on and more than one
  // connection meets at the point found.
  Point SnapToConnection(Point p, int32_t toObjects, int32_t toWires, int32_t& found,
                         int32_t& junctionNeeded);

  ISheetOwner* owner;
  DesignOptions options;
  // Drawing order: the first is drawn first.
  std::list<std::unique_ptr<CDrawingObject>> objects;
  int32_t newStepPending = 0;
  // While set, AddObject adds nothing: copies made meanwhile stay detached.
  int32_t addSuppressed = 0;
  // The object the view feeds mouse and keyboard events to; may be null.
  std::unique_ptr<CDrawingObject> currentTool;
  // Makes the selection editor for SetEditTool; the editor that owns that
  // tool's class sets it. Without it SetEditTool leaves no tool.
  std::function<std::unique_ptr<CDrawingObject>(CKestrolinDoc&)> newEditTool;
  // Ordered by address; not owned.
  std::set<CDrawingObject*> selection;
  // Added to the trailing number of a text after each placement.
  int32_t nameStep = 1;
  GridSetting grid;
  // The transform of the view being edited: its zoom and scroll origin.
  ViewTransform transform;
};
