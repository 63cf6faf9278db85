#include "platform/gui/choice_cell_editor.h"

#include <wx/combobox.h>
#include <wx/grid.h>

#include <utility>

#include "platform/gui/dialog_grid.h"

CChoiceCellEditor::CChoiceCellEditor(const wxArrayString& choices, bool typed)
    : wxGridCellChoiceEditor(choices, typed) {}

wxGridCellEditor* CChoiceCellEditor::Clone() const { return new CChoiceCellEditor(m_choices, m_allowOthers); }

void CChoiceCellEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) {
  wxGridCellChoiceEditor::Create(parent, id, handler);
  Combo()->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& event) {
    chosen_ = false;
    event.Skip();
  });
  Combo()->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
    chosen_ = true;
    event.Skip();
  });
  Combo()->Bind(wxEVT_COMBOBOX_CLOSEUP, &CChoiceCellEditor::OnListClosed, this);
}

void CChoiceCellEditor::BeginEdit(int row, int column, wxGrid* grid) {
  grid_ = grid;
  chosen_ = false;
  listClosed_ = false;
  wxGridCellChoiceEditor::BeginEdit(row, column, grid);
  // A cell that takes typed text shows its value as text only; its list
  // opens on the value's item, so that a list closed without a new choice
  // keeps the value rather than taking the list's first item.
  if (m_allowOthers) {
    const int item = Combo()->FindString(Combo()->GetValue(), true);
    // The text stays selected as the editor's focus selected it: a key
    // typed next replaces it.
    long from = 0;
    long to = 0;
    Combo()->GetSelection(&from, &to);
    if (item != wxNOT_FOUND) Combo()->SetSelection(item);
    Combo()->SetSelection(from, to);
  }
  // The toolkit's editor ends the edit whenever its list closes, keeping
  // what the list shows; the list's close is judged here instead.
  Combo()->Unbind(wxEVT_COMBOBOX_CLOSEUP, &CChoiceCellEditor::OnComboCloseUp,
                  static_cast<wxGridCellChoiceEditor*>(this));
}

void CChoiceCellEditor::StartingKey(wxKeyEvent& event) {
  const wxChar key = event.GetUnicodeKey();
  if (!m_allowOthers || !IsCreated() || key == WXK_NONE || key < WXK_SPACE || key == WXK_DELETE) {
    event.Skip();
    return;
  }
  Combo()->SetValue(wxString(key));
  Combo()->SetInsertionPointEnd();
}

void CChoiceCellEditor::OnListClosed(wxCommandEvent& event) {
  event.Skip();
  // The choice made in the list may be told after the list has closed.
  wxGrid* grid = grid_;
  if (grid == nullptr) return;
  listClosed_ = true;
  grid->CallAfter([this] { EndClosedList(); });
}

void CChoiceCellEditor::EndClosedList() {
  if (!std::exchange(listClosed_, false) || grid_ == nullptr || !grid_->IsCellEditControlShown()) return;
  if (chosen_)
    grid_->DisableCellEditControl();
  else
    CancelCellEdit(*grid_);
}
