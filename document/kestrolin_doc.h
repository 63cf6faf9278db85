// One schematic sheet: it owns its objects in drawing order and their
// resource tables, and tells the views of the design document that owns it
// what to repaint.
#pragma once

#include <list>
#include <memory>

#include "document/design_options.h"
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

  ISheetOwner* owner;
  DesignOptions options;
  // The zoom and scroll origin of the views.
  ViewTransform viewTransform;
  // Drawing order: the first is drawn first.
  std::list<std::unique_ptr<CDrawingObject>> objects;
  int32_t newStepPending = 0;
  // While set, AddObject adds nothing: copies made meanwhile stay detached.
  int32_t addSuppressed = 0;
  GridSetting grid;
};
