#include "document/kestrolin_doc.h"

#include "document/doc_invalidrect.h"
#include "document/sheet_owner.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/drawing_object.h"
#include "schematic/object_kinds.h"

CKestrolinDoc::CKestrolinDoc(ISheetOwner* sheetOwner) : owner(sheetOwner) {}

CKestrolinDoc::~CKestrolinDoc() = default;

void CKestrolinDoc::AddObject(std::unique_ptr<CDrawingObject>& object) {
  if (!object || addSuppressed != 0) return;
  objects.push_back(std::move(object));
}

void CKestrolinDoc::InvalidateRect(double x1, double y1, double x2, double y2, int32_t erase,
                                   int32_t margin, bool edgesOnly) {
  if (owner == nullptr) return;
  if (edgesOnly) {
    InvalidateRect(x1, y1, x2, y1, erase, margin, false);
    InvalidateRect(x2, y1, x2, y2, erase, margin, false);
    InvalidateRect(x2, y2, x1, y2, erase, margin, false);
    InvalidateRect(x1, y2, x1, y1, erase, margin, false);
    return;
  }
  const doc_invalidrect rect{x1, y1, x2, y2, margin};
  owner->UpdateAllViews(erase != 0 ? kHintInvalidateErase : kHintInvalidate, &rect);
}

void CKestrolinDoc::StartUndoStep() { newStepPending = 1; }

void CKestrolinDoc::RecordUndo(int32_t kind, CDrawingObject* object) {
  if (object != nullptr) object->OnDocumentChange(kind);
}

void CKestrolinDoc::DeleteObject(std::list<std::unique_ptr<CDrawingObject>>::iterator position) {
  CDrawingObject* object = position->get();
  object->Invalidate(1);
  selection.erase(object);
  RecordUndo(1, object);
  objects.erase(position);
}

std::list<std::unique_ptr<CDrawingObject>>::iterator CKestrolinDoc::Find(
    const CDrawingObject* object) {
  auto it = objects.begin();
  while (it != objects.end() && it->get() != object) ++it;
  return it;
}

void CKestrolinDoc::Unselect(CDrawingObject* object) { selection.erase(object); }

void CKestrolinDoc::Select(CDrawingObject* object) { selection.insert(object); }

void CKestrolinDoc::ClearSelection() {
  for (CDrawingObject* object : selection) object->Invalidate(1);
  selection.clear();
}

void CKestrolinDoc::SetCurrentTool(std::unique_ptr<CDrawingObject> tool) {
  if (currentTool) {
    currentTool->RefreshProperties();
    currentTool.reset();
  }
  if (tool) {
    const int32_t type = tool->GetType();
    if (type != object_kinds::kEditItem.typeCode && type != object_kinds::kBlockImport.typeCode)
      StartUndoStep();
    tool->ShowProperties(0);
  }
  currentTool = std::move(tool);
}

void CKestrolinDoc::SetEditTool() { SetCurrentTool(newEditTool ? newEditTool(*this) : nullptr); }

WorldSize CKestrolinDoc::GetTextExtent(int16_t fontIndex, const std::wstring& text) {
  // Measured as on an unzoomed screen, horizontally.
  const std::unique_ptr<CairoCanvas> canvas = CairoCanvas::CreateImage(1, 1);
  ViewTransform unzoomed;
  unzoomed.originX = -1;
  unzoomed.originY = -1;
  CContext context(canvas.get(), unzoomed, nullptr);
  context.SelectFont(ResolveEntry(options.fonts, fontIndex).font, 3);
  return context.GetTextExtent(text);
}
