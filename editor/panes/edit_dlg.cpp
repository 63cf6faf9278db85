/*
 * Gates user edits of a pane and turns them into undo steps. RowChanged and BoxTextChanged pass
 * through MayChange before a pane's handler runs, and the handler is expected to call EditObject.
 * Begin records the sheet and object that these methods share, and Forget drops them.
 */
#include "editor/panes/edit_dlg.h"

#include "document/kestrolin_doc.h"
#include "document/undo_step.h"
#include "schematic/drawing_object.h"
#include "schematic/list_of_fonts.h"

void CEditDlg::RowChanged(int32_t key) {
  if (MayChange()) OnRowChanged(key);
}

void CEditDlg::BoxTextChanged(const std::wstring& text) {
  // Filling the box while loading is not an edit.
  if (!MayChange()) return;
  boxText_ = text;
  typedForTool_ = sheet_->GetCurrentTool() == object_;
  OnBoxTextChanged();
}

bool CEditDlg::HoldsTypedToolText(const CDrawingObject& tool) const {
  return typedForTool_ && object_ == &tool && sheet_ != nullptr && sheet_->GetCurrentTool() == &tool;
}

bool CEditDlg::MayChange() {
  if (loading_ != 0 || object_ == nullptr || sheet_ == nullptr) return false;
  // An object that left its sheet (and is no longer its tool) is not edited.
  if (sheet_->Find(object_) == sheet_->objects.end() && sheet_->GetCurrentTool() != object_) {
    Forget();
    return false;
  }
  if (Editable()) return true;
  // The rows show the object again.
  loading_ = 1;
  // With loading_ set, a change reported while the rows fill ends at the first test above.
  Reload();
  loading_ = 0;
  return false;
}

void CEditDlg::Forget() {
  sheet_ = nullptr;
  object_ = nullptr;
  // A merge is recognised by address, which a later object could share.
  merged_ = {};
  typedForTool_ = false;
}

void CEditDlg::Begin(CKestrolinDoc& sheet, CDrawingObject& object) {
  loading_ = 1;
  typedForTool_ = false;
  // Loading the same object again keeps the merge, so a reload between two letters does not split
  // the typing step.
  if (&object != object_) merged_ = {};
  sheet_ = &sheet;
  object_ = &object;
  objectType_ = object.GetType();
}

// A tool is not among the sheet's objects, so its change runs without an undo step. Typing "abc"
// opens a step at "a"; "b" and "c" join it while the undo position and step count stay as merged_
// noted them.
void CEditDlg::EditObject(const std::function<void()>& change, int32_t mergeKey) {
  CKestrolinDoc* sheet = sheet_;
  if (sheet == nullptr || object_ == nullptr || sheet->Find(object_) == sheet->objects.end()) {
    change();
    return;
  }
  const bool merging = mergeKey != 0 && merged_.key == mergeKey && merged_.object == object_ &&
                       merged_.sheet == sheet && merged_.position == sheet->undoPosition &&
                       merged_.steps == sheet->undoSteps.size() && sheet->newStepPending == 0;
  if (!merging) {
    sheet->StartUndoStep();
    sheet->RecordUndo(UndoEntry::kModified, object_);
  }
  change();
  sheet->RefreshTitles();
  if (mergeKey != 0)
    merged_ = {mergeKey, object_, sheet, sheet->undoPosition, sheet->undoSteps.size()};
  else
    merged_ = {};
}

bool CEditDlg::IsKindFont(int32_t type, const LogFont& font) const {
  if (sheet_ == nullptr) return false;
  DesignOptions& options = sheet_->options;
  ListOfFonts taken;
  taken.font = font;
  return taken.Equals(ResolveEntry(options.fonts, static_cast<int16_t>(options.typeFonts[type])));
}
