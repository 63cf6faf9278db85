#include "document/kestrolin_doc.h"

#include "document/doc_invalidrect.h"
#include "document/sheet_owner.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/drawing_object.h"
#include "schematic/list_of_fonts.h"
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

bool CKestrolinDoc::IsSymbolSheet() const { return false; }

WorldSize CKestrolinDoc::GetTextExtent(int16_t fontIndex, const std::wstring& text) {
  if (!measuringContext) {
    ViewTransform unit;
    unit.originX = -1;
    unit.originY = -1;
    if (measuringWindow != nullptr) {
      measuringContext = std::make_unique<CContext>(measuringWindow, unit);
    } else {
      measuringCanvas = CairoCanvas::CreateImage(1, 1);
      measuringContext = std::make_unique<CContext>(measuringCanvas.get(), unit, nullptr);
    }
  }
  measuringContext->SelectFont(GetFontOfIndex(fontIndex), DirectionRight);
  return measuringContext->GetTextExtent(text);
}

LogFont CKestrolinDoc::GetFontOfIndex(int16_t fontIndex) const {
  return ResolveEntry(options.fonts, fontIndex).font;
}

void CKestrolinDoc::SetMeasuringWindow(DrawingWindow* window) {
  measuringContext.reset();
  measuringCanvas.reset();
  measuringWindow = window;
}
