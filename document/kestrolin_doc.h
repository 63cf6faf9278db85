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
#include "schematic/drawing_records.h"
#include "schematic/geometry.h"
#include "schematic/grid_setting.h"
#include "schematic/view_transform.h"

class Canvas;
class CContext;
class CDrawingObject;
class DrawingWindow;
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
  // A symbol drawing rather than a design sheet.
  virtual bool IsSymbolSheet() const;
  // The size of one line of text in the font table's entry `fontIndex` (the
  // first entry when none has it), measured at zoom 1 in internal units.
  WorldSize GetTextExtent(int16_t fontIndex, const std::wstring& text);
  // The font table's entry `fontIndex` (the first entry when none has it),
  // for a drawing context.
  LogFont GetFontOfIndex(int16_t fontIndex) const;
  // The window text is measured on (the main window); until one is set, an
  // offscreen image.
  void SetMeasuringWindow(DrawingWindow* window);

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
  // The transform of the view being edited: its zoom and scroll origin.
  ViewTransform transform;
  // Added to the trailing number of a pin's name and to a pin's number after
  // each placement of a pin.
  int32_t nameStep = 1;
  int32_t numberStep = 1;
  GridSetting grid;

 private:
  DrawingWindow* measuringWindow = nullptr;
  std::unique_ptr<Canvas> measuringCanvas;
  std::unique_ptr<CContext> measuringContext;
};
