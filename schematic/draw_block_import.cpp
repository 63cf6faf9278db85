#include "schematic/draw_block_import.h"

#include <algorithm>

#include "document/doc_invalidrect.h"
#include "document/kestrolin_doc.h"
#include "document/sheet_owner.h"
#include "schematic/grid_setting.h"
#include "schematic/object_kinds.h"

CDrawBlockImport::CDrawBlockImport(CKestrolinDoc* sheet) : CDrawingObject(sheet) {}

std::unique_ptr<CDrawingObject> CDrawBlockImport::Clone() const {
  return std::make_unique<CDrawBlockImport>(*this);
}

int32_t CDrawBlockImport::GetPlaceCommand() const {
  return object_kinds::kBlockImport.placeCommand;
}

void CDrawBlockImport::BeginPlacement() {
  if (!document->selection.empty()) {
    point2 = {0, 0};
    for (CDrawingObject* object : document->selection) {
      point2.x = std::max({point2.x, object->point1.x, object->point2.x});
      point2.y = std::max({point2.y, object->point1.y, object->point2.y});
      object->Invalidate(1);
    }
    point2 = {SnapToGrid(document->grid, point2.x), SnapToGrid(document->grid, point2.y)};
    finished = false;
  }
  document->OnPasted();
  document->RecordUndoForSelection();
}

void CDrawBlockImport::PlaceMove(Point snapped, Point) {
  if (finished) return;
  const Point delta{snapped.x - point2.x, snapped.y - point2.y};
  if (delta.x == 0 && delta.y == 0) return;
  document->MoveSelection(delta);
  point2 = snapped;
}

bool CDrawBlockImport::PlaceClick(Point, Point) {
  document->StartUndoStep();
  if (finished) return false;
  PutDown();
  // Ends and destroys this tool.
  document->SetEditTool();
  // The pasted components are now the sheet's: the lists of its components
  // take them in, as after placing a component.
  return true;
}

bool CDrawBlockImport::PlaceFinish(Point, Point) {
  if (finished) return false;
  // Taking the block back is an undo step of its own, which Undo reverses;
  // a design unchanged before the block arrived is unchanged again.
  document->TakeBackSelection();
  document->UpdateAllViews(kHintRepaintAll);
  finished = true;
  point1 = point2;
  return false;
}

void CDrawBlockImport::RefreshProperties() {
  if (finished) return;
  // Another tool, or leaving the window, takes nothing away: the block
  // stays where it is, as a click would have put it down.
  document->StartUndoStep();
  PutDown();
}

void CDrawBlockImport::PutDown() {
  document->ClearSelection();
  finished = true;
}
