// The tool that places a pasted or inserted block: the block's objects are
// already on the sheet and selected; they follow the pointer by the block's
// anchor (its largest x and y, on the grid) until a left click drops them. A
// right click takes them back, as an undo step of its own; a change of tool
// leaves them where they are.
#pragma once

#include <cstdint>
#include <memory>

#include "schematic/drawing_object.h"

class CDrawBlockImport : public CDrawingObject {
 public:
  explicit CDrawBlockImport(CKestrolinDoc* sheet);

  std::unique_ptr<CDrawingObject> Clone() const override;
  int32_t GetPlaceCommand() const override;

  // Takes the anchor from the selection and records the selected objects,
  // whose moves are then one undo step with their arrival.
  void BeginPlacement();
  // Moves the block so that its anchor sits at the snapped point.
  void PlaceMove(Point snapped, Point raw) override;
  // Drops the block and hands over to a new selection editor, which ends
  // this tool; answers true: the sheet's components changed.
  bool PlaceClick(Point snapped, Point raw) override;
  // Removes the block in an undo step of its own; answers false.
  bool PlaceFinish(Point snapped, Point raw) override;
  // A block still following the pointer is put down where it is.
  void RefreshProperties() override;

  // The block has been dropped or removed: further events change nothing.
  bool finished = false;

 private:
  // Leaves the block's objects on the sheet, unselected.
  void PutDown();
};
