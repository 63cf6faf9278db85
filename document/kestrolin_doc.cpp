/*
 * Keeps a sheet's objects, selection, current tool and grid, and passes what changes on to the
 * owner. An edit is recorded in the undo log around the change to the object list, while the
 * object still exists. Objects call back into InvalidateRect to be repainted; it files the area in
 * the paint index, counts the change and then notifies the owner. The selection and the highlight
 * are plain pointers into the object list, so they must be cleared before an object is destroyed.
 */
#include "document/kestrolin_doc.h"

#include <algorithm>

#include "document/doc_invalidrect.h"
#include "document/sheet_owner.h"
#include "platform/registry.h"
#include "schematic/cairo_canvas.h"
#include "schematic/context.h"
#include "schematic/draw_edit_item.h"
#include "schematic/drawing_object.h"
#include "schematic/list_of_fonts.h"
#include "schematic/object_kinds.h"

namespace {

constexpr std::wstring_view kRegGridSpacing = L"GridSpacingF";
constexpr std::wstring_view kRegGridSnap = L"GridSnap";

}  // namespace

CKestrolinDoc::CKestrolinDoc(ISheetOwner* sheetOwner) : owner(sheetOwner) {
  grid = GridSetting{10.0, 1};
  options.LoadDefaults(this);
  // newEditTool is still empty during construction, so the first tool is a CDrawEditItem.
  SetEditTool();
  // The registry holds the spacing times ten: the default 100 gives a spacing of 10.0. The
  // destructor multiplies again before saving.
  grid.spacing = CRegistry::GetDouble(kRegGridSpacing, 100) / 10;
  grid.snap = CRegistry::GetInt(kRegGridSnap, 1) != 0 ? 1 : 0;
}

CKestrolinDoc::~CKestrolinDoc() {
  // A sheet that goes tells nobody: its owner may be going too.
  owner = nullptr;
  CRegistry::SetDouble(kRegGridSpacing, grid.spacing * 10);
  CRegistry::SetInt(kRegGridSnap, grid.snap);
  if (tool) {
    tool->RefreshProperties();
    tool.reset();
  }
  // Must come before objects.clear(), because it calls Invalidate on each selected object through
  // its plain pointer.
  ClearSelection();
  highlighted = nullptr;
  objects.clear();
  undoPosition = 0;
  TruncateRedo();
  undoSteps.clear();
}

std::wstring CKestrolinDoc::GetName() const { return name; }

void CKestrolinDoc::SetName(const wchar_t* text) { name = text != nullptr ? text : L""; }

std::wstring_view CKestrolinDoc::GetXmlElementName() const { return L"Kestrolin"; }

bool CKestrolinDoc::IsSymbolSheet() const { return false; }

void CKestrolinDoc::OnPasted() {}

std::wstring CKestrolinDoc::GetDefaultReference() const { return L"H?"; }

void CKestrolinDoc::AddObject(std::unique_ptr<CDrawingObject>& object) {
  if (!object || addSuppressed != 0) return;
  // The plain pointer is taken first because push_back leaves the caller's pointer null, and the
  // recording below still needs the object.
  CDrawingObject* added = object.get();
  objects.push_back(std::move(object));
  if (replayCounter != 0) return;
  RecordUndo(UndoEntry::kAdded, added);
  RefreshTitles();
}

// The erase destroys the object, so repainting, dropping the highlight, unselecting and recording
// all come before it.
void CKestrolinDoc::DeleteObject(ObjectList::iterator position) {
  CDrawingObject* object = position->get();
  object->Invalidate(1);
  if (highlighted == object) {
    object->Invalidate(0);
    highlighted = nullptr;
  }
  selection.erase(object);
  RecordUndo(UndoEntry::kRemoved, object);
  objects.erase(position);
  RefreshTitles();
}

void CKestrolinDoc::BringSelectionToFront() {
  if (selection.empty()) return;
  paintIndex.Invalidate();
  ObjectList moved;
  for (auto it = objects.begin(); it != objects.end();) {
    // The successor is taken before the splice, since a spliced node belongs to the other list and
    // its iterator would continue there.
    auto next = std::next(it);
    if (selection.count(it->get()) != 0) {
      RecordUndo(UndoEntry::kRemoved, it->get());
      moved.splice(moved.end(), objects, it);
    }
    it = next;
  }
  while (!moved.empty()) {
    // With A, B, C, D and B and D selected, the list is now A, C; appending in turn gives A, C, B,
    // D, so the moved objects keep their relative order.
    CDrawingObject* object = moved.front().get();
    objects.splice(objects.end(), moved, moved.begin());
    RecordUndo(UndoEntry::kAdded, object);
    object->Invalidate(1);
  }
}

void CKestrolinDoc::SendSelectionToBack() {
  if (selection.empty()) return;
  paintIndex.Invalidate();
  ObjectList moved;
  for (auto it = objects.begin(); it != objects.end();) {
    auto next = std::next(it);
    if (selection.count(it->get()) != 0) {
      RecordUndo(UndoEntry::kRemoved, it->get());
      moved.splice(moved.end(), objects, it);
    }
    it = next;
  }
  // This stays on the first object left behind while each moved one goes in before it: B and D out
  // of A, B, C, D give B, D, A, C. If everything was selected it is end(), and the splices append.
  auto insertBefore = objects.begin();
  while (!moved.empty()) {
    CDrawingObject* object = moved.front().get();
    objects.splice(insertBefore, moved, moved.begin());
    RecordUndo(UndoEntry::kAdded, object);
  }
  for (const auto& object : objects) object->Invalidate(1);
}

CKestrolinDoc::ObjectRefs CKestrolinDoc::ListObjects(bool selectedOnly) const {
  ObjectRefs list;
  for (const auto& object : objects)
    if (!selectedOnly || IsSelected(object.get())) list.push_back(object.get());
  return list;
}

void CKestrolinDoc::Select(CDrawingObject* object) { selection.insert(object); }

void CKestrolinDoc::Unselect(CDrawingObject* object) { selection.erase(object); }

bool CKestrolinDoc::IsSelected(const CDrawingObject* object) const {
  return selection.count(const_cast<CDrawingObject*>(object)) != 0;
}

void CKestrolinDoc::ClearSelection() {
  for (CDrawingObject* object : selection) object->Invalidate(1);
  selection.clear();
}

void CKestrolinDoc::SelectInRect(Point corner1, Point corner2) {
  const double left = std::min(corner1.x, corner2.x);
  const double right = std::max(corner1.x, corner2.x);
  const double top = std::min(corner1.y, corner2.y);
  const double bottom = std::max(corner1.y, corner2.y);
  // Dragging from x 0 to x 50 takes whatever the rectangle touches, from 50 to 0 only what lies
  // inside; equal x values count as the second case.
  const bool crossing = corner2.x > corner1.x;
  for (const auto& object : objects) {
    const bool qualifies = crossing ? object->IntersectsRect(left, right, top, bottom)
                                    : object->IsInsideRect(left, right, top, bottom);
    if (!qualifies) continue;
    if (object->GetType() == object_kinds::kJunction.typeCode && options.AutoJunc == 1) continue;
    object->Invalidate(1);
    Select(object.get());
  }
}

void CKestrolinDoc::InvalidateRect(double x1, double y1, double x2, double y2, int32_t erase,
                                   int32_t margin, bool edgesOnly) {
  // Corners may come in any order: x values 30 and 10 with margin 2 give 8 to 32.
  const WorldRect area{std::min(x1, x2) - margin, std::min(y1, y2) - margin,
                       std::max(x1, x2) + margin, std::max(y1, y2) + margin};
  // While DrawnArea gathers, the area only joins the union: the index, the change count and the
  // views are left alone. This precedes the edgesOnly case, so an outline counts as its full
  // rectangle.
  if (gathered_ != nullptr) {
    std::optional<WorldRect>& all = *gathered_;
    all = !all ? area
               : WorldRect{std::min(all->x1, area.x1), std::min(all->y1, area.y1),
                           std::max(all->x2, area.x2), std::max(all->y2, area.y2)};
    return;
  }
  if (edgesOnly) {
    // Each side is a rectangle without thickness that only the margin widens, so the interior is
    // not repainted.
    InvalidateRect(x1, y1, x2, y1, erase, margin, false);
    InvalidateRect(x2, y1, x2, y2, erase, margin, false);
    InvalidateRect(x2, y2, x1, y2, erase, margin, false);
    InvalidateRect(x1, y2, x1, y1, erase, margin, false);
    return;
  }
  // What draws here may have changed.
  paintIndex.NoteChange(area);
  // Counted even without an owner, since OpenStepChanged relies on the count to know when its
  // remembered answer is out of date.
  ++changes_;
  if (owner == nullptr) return;
  const doc_invalidrect rect{x1, y1, x2, y2, margin};
  owner->UpdateAllViews(erase != 0 ? kHintInvalidateErase : kHintInvalidate, &rect);
}

std::optional<WorldRect> CKestrolinDoc::DrawnArea(CDrawingObject& object) {
  // An origin mark asks for a repaint of everything instead.
  if (object.IsOrigin()) return std::nullopt;
  std::optional<WorldRect> area;
  // Points at a local variable, so it must be null again before returning; otherwise later repaint
  // requests would be swallowed.
  gathered_ = &area;
  object.Invalidate(0);
  gathered_ = nullptr;
  return area;
}

// The old tool is destroyed before the new one shows its properties, and the new one is stored
// last, so GetCurrentTool answers null during those calls.
void CKestrolinDoc::SetCurrentTool(std::unique_ptr<CDrawingObject> newTool) {
  if (tool) {
    tool->RefreshProperties();
    tool.reset();
  }
  if (newTool) {
    const int32_t type = newTool->GetType();
    // The kEditItem and kBlockImport tools leave newStepPending as it was; making one current does
    // not by itself begin an undo step.
    if (type != object_kinds::kEditItem.typeCode && type != object_kinds::kBlockImport.typeCode)
      newStepPending = 1;
    newTool->ShowProperties(0);
  }
  RefreshTitles();
  tool = std::move(newTool);
}

void CKestrolinDoc::SetEditTool() {
  SetCurrentTool(newEditTool ? newEditTool(*this) : std::make_unique<CDrawEditItem>(this));
}

void CKestrolinDoc::RefreshTitles() {
  ++changes_;
  if (owner == nullptr) return;
  // What the step being recorded has changed by now marks the design, also
  // for an owner that does not look into its sheets' open steps.
  if (!owner->IsModified() && OpenStepChanged()) owner->SetModifiedFlag(1);
  owner->RefreshTitles();
}

void CKestrolinDoc::UpdateAllViews(int32_t hint) {
  ++changes_;
  if (owner != nullptr) owner->UpdateAllViews(hint, nullptr);
}

void CKestrolinDoc::MarkDesignModified() {
  if (owner == nullptr) return;
  owner->SetModifiedFlag(1);
  // The change is in no sheet's log: no undo or redo brings the saved
  // design back.
  ForgetSavedStates();
  for (int i = 0; i < owner->GetSheetCount(); ++i)
    if (CKestrolinDoc* sheet = owner->GetSheet(i); sheet != nullptr) sheet->ForgetSavedStates();
  owner->RefreshTitles();
}

void CKestrolinDoc::StartUndoStep() { newStepPending = 1; }

WorldSize CKestrolinDoc::GetTextExtent(int16_t fontIndex, const std::wstring& text) {
  return MeasuringContext(fontIndex).GetTextExtent(text);
}

double CKestrolinDoc::GetAverageCharWidth(int16_t fontIndex) {
  return MeasuringContext(fontIndex).GetAverageCharWidth();
}

CContext& CKestrolinDoc::MeasuringContext(int16_t fontIndex) {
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
  // The context is shared by all measurements, so the font is selected on each call; the returned
  // reference keeps that font only until the next call.
  measuringContext->SelectFont(GetFontOfIndex(fontIndex), DirectionRight);
  return *measuringContext;
}

LogFont CKestrolinDoc::GetFontOfIndex(int16_t fontIndex) const {
  return ResolveEntry(options.fonts, fontIndex).font;
}

void CKestrolinDoc::SetMeasuringWindow(DrawingWindow* window) {
  // The context goes before the canvas because it was made on a plain pointer to it. The next
  // measurement makes a new one for the window now set.
  measuringContext.reset();
  measuringCanvas.reset();
  measuringWindow = window;
}

// A linear search that compares addresses only and does not look into `object`.
CKestrolinDoc::ObjectList::iterator CKestrolinDoc::Find(const CDrawingObject* object) {
  return std::find_if(objects.begin(), objects.end(),
                      [object](const auto& owned) { return owned.get() == object; });
}
