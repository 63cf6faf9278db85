#include "platform/gui/property_grid_edits.h"

#include <wx/combo.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

namespace {

// The editor takes typed text: a text box, a number with spin buttons, a
// list that also takes text. A check box or a fixed list does not.
bool TakesText(wxWindow* editor) {
  if (dynamic_cast<wxTextCtrl*>(editor) != nullptr) return true;
  const auto* combo = dynamic_cast<wxComboCtrl*>(editor);
  return combo != nullptr && combo->GetTextCtrl() != nullptr;
}

}  // namespace

CPropertyGridEdits::CPropertyGridEdits(wxPropertyGrid& grid) : grid_(grid) {
  // A refused text stays in its editor, marked and told, until it is put
  // right or Escape cancels it, as the grid's message says; the grid would
  // otherwise drop it once told.
  grid_.SetValidationFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY | wxPG_VFB_MARK_CELL | wxPG_VFB_SHOW_MESSAGEBOX);
  grid_.Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers())
      event.Skip();
    else if (CloseOpenList())
      return;
    else if (EditOpen())
      DropOpenEdit();
    else
      event.Skip();
  });
}

CPropertyGridEdits::~CPropertyGridEdits() { grid_.EditorsValueWasNotModified(); }

void CPropertyGridEdits::CancelWith(wxWindow& cancel) {
  const auto drop = [this](wxEvent& event) {
    DropOpenEdit();
    event.Skip();
  };
  cancel.Bind(wxEVT_LEFT_DOWN, drop);
  cancel.Bind(wxEVT_BUTTON, drop);
}

bool CPropertyGridEdits::EndForOk() { return grid_.CommitChangesFromEditor(); }

bool CPropertyGridEdits::ListOpen() const {
  const auto* list = dynamic_cast<wxComboCtrl*>(grid_.GetEditorControl());
  return list != nullptr && list->IsPopupShown();
}

bool CPropertyGridEdits::CloseOpenList() {
  if (!ListOpen()) return false;
  static_cast<wxComboCtrl*>(grid_.GetEditorControl())->HidePopup(true);
  // Text typed into a list that takes text goes with it, and the grid
  // takes the keys: the next Escape reaches the dialog.
  if (EditOpen()) DropOpenEdit();
  return true;
}

bool CPropertyGridEdits::EditOpen() const {
  return grid_.IsEditorsValueModified() || (grid_.IsEditorFocused() && TakesText(grid_.GetEditorControl()));
}

void CPropertyGridEdits::DropOpenEdit() {
  wxPGProperty* row = grid_.GetSelection();
  if (row == nullptr || !EditOpen()) return;
  // What the grid itself does on Escape in a focused editor.
  if (grid_.IsEditorsValueModified()) {
    grid_.EditorsValueWasNotModified();
    if (wxWindow* editor = grid_.GetEditorControl())
      row->GetEditorClass()->SetControlStringValue(row, editor, row->GetDisplayedString());
  }
  grid_.OnValidationFailureReset(row);
  grid_.UnfocusEditor();
}
