#include "platform/gui/dialog_grid.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/grid_tab_order.h"

namespace {

// Asks UseDialogGridKeys' handling of the grid to cancel the open edit.
wxDEFINE_EVENT(kCancelCellEdit, wxCommandEvent);

// The editor of the grid's current cell, released when done.
class CurrentEditor {
 public:
  explicit CurrentEditor(wxGrid& grid)
      : editor_(grid.GetCellEditor(grid.GetGridCursorRow(), grid.GetGridCursorCol())) {}
  ~CurrentEditor() { editor_->DecRef(); }
  CurrentEditor(const CurrentEditor&) = delete;
  CurrentEditor& operator=(const CurrentEditor&) = delete;
  wxGridCellEditor* operator->() const { return editor_; }
  wxGridCellEditor* get() const { return editor_; }

 private:
  wxGridCellEditor* editor_;
};

void CancelEdit(wxGrid& grid, const std::function<void(int, int)>& cancelled) {
  const int row = grid.GetGridCursorRow();
  const int column = grid.GetGridCursorCol();
  CurrentEditor(grid)->Reset();
  // Unchanged, the edit ends without a change reaching the cell.
  grid.DisableCellEditControl();
  if (cancelled) cancelled(row, column);
}

// The open editor is a list of choices that also takes typed text.
bool EditingTypedChoice(wxGrid& grid) {
  if (!grid.IsCellEditControlShown()) return false;
  auto* combo = dynamic_cast<wxComboBox*>(CurrentEditor(grid)->GetWindow());
  return combo != nullptr && !combo->HasFlag(wxCB_READONLY);
}

// Ends the open edit, then makes `move` once its control is gone: the
// control is destroyed in a call queued as the edit ends (see
// UseDialogGridKeys), and a move that scrolled the grid before that would
// move the hidden control too. No move when the edit stays open (refused)
// or another cell was chosen meanwhile.
void MoveAfterEdit(wxGrid& grid, std::function<void()> move) {
  if (!grid.IsCellEditControlShown()) return move();
  const int row = grid.GetGridCursorRow();
  const int column = grid.GetGridCursorCol();
  grid.DisableCellEditControl();
  grid.CallAfter([&grid, row, column, move = std::move(move)] {
    if (!grid.IsCellEditControlEnabled() && grid.GetGridCursorRow() == row && grid.GetGridCursorCol() == column)
      move();
  });
}

// Up or Down in such an editor ends the edit as Return does, and moves the
// cursor the key's way: the list's next item does not replace what was
// typed.
void EndTypedChoice(wxGrid& grid, bool down) {
  MoveAfterEdit(grid, [&grid, down] {
    if (down)
      grid.MoveCursorDown(false);
    else
      grid.MoveCursorUp(false);
  });
}

// The control after (`backward`: before) the grid among its siblings that
// takes the focus from the keyboard, wrapping around; null when none.
wxWindow* NeighbourControl(wxGrid& grid, bool backward) {
  const wxWindowList& siblings = grid.GetParent()->GetChildren();
  std::vector<wxWindow*> order(siblings.begin(), siblings.end());
  const auto self = std::find(order.begin(), order.end(), &grid);
  if (self == order.end()) return nullptr;
  const size_t count = order.size();
  size_t index = static_cast<size_t>(self - order.begin());
  for (size_t step = 1; step < count; ++step) {
    index = backward ? (index + count - 1) % count : (index + 1) % count;
    if (order[index]->CanAcceptFocusFromKeyboard()) return order[index];
  }
  return nullptr;
}

void OnTab(wxGrid& grid, wxGridEvent& event) {
  const bool backward = event.ShiftDown();
  std::optional<GridCell> next;
  if (!event.ControlDown())
    next = NextTabCell({event.GetRow(), event.GetCol()}, grid.GetNumberRows(), grid.GetNumberCols(), backward);
  if (next) {
    MoveAfterEdit(grid, [&grid, cell = *next] { grid.GoToCell(cell.row, cell.column); });
    return;
  }
  grid.DisableCellEditControl();
  if (wxWindow* control = NeighbourControl(grid, backward)) control->SetFocusFromKbd();
}

// Delete on a text cell: its editor opens without the text. Cells of other
// kinds (choices) take no part.
bool ClearCell(wxGrid& grid) {
  if (grid.IsCellEditControlEnabled() || !grid.CanEnableCellControl()) return false;
  if (dynamic_cast<wxGridCellTextEditor*>(CurrentEditor(grid).get()) == nullptr) return false;
  grid.EnableCellEditControl();
  if (!grid.IsCellEditControlShown()) return true;
  if (auto* text = dynamic_cast<wxTextCtrl*>(CurrentEditor(grid)->GetWindow())) text->ChangeValue(wxString());
  return true;
}

}  // namespace

void UseDialogGridKeys(wxGrid& grid, std::function<void(int row, int column)> cancelled) {
  // wxWidgets 3.2 moves the grid's hidden editor controls too when the grid
  // scrolls, which GTK reports as a misuse: an editor's control is
  // destroyed once its edit is over, and made again for the next edit. The
  // keys that end an edit and move to another cell move once it is gone.
  grid.Bind(wxEVT_GRID_EDITOR_HIDDEN, [&grid](wxGridEvent& event) {
    const int row = event.GetRow();
    const int column = event.GetCol();
    grid.CallAfter([&grid, row, column] {
      if (grid.IsCellEditControlEnabled() || row >= grid.GetNumberRows() || column >= grid.GetNumberCols()) return;
      wxGridCellEditor* editor = grid.GetCellEditor(row, column);
      if (editor->IsCreated()) editor->Destroy();
      editor->DecRef();
    });
    event.Skip();
  });
  grid.Bind(wxEVT_CHAR_HOOK, [&grid, cancelled](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (event.HasAnyModifiers())
      event.Skip();
    else if (key == WXK_ESCAPE && grid.IsCellEditControlShown())
      CancelEdit(grid, cancelled);
    else if ((key == WXK_DOWN || key == WXK_UP) && EditingTypedChoice(grid))
      EndTypedChoice(grid, key == WXK_DOWN);
    else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && grid.IsCellEditControlShown())
      // Return ends the edit and moves down, as the grid's own does.
      MoveAfterEdit(grid, [&grid] { grid.MoveCursorDown(false); });
    else
      event.Skip();
  });
  grid.Bind(kCancelCellEdit, [&grid, cancelled](wxCommandEvent&) {
    if (grid.IsCellEditControlShown()) CancelEdit(grid, cancelled);
  });
  grid.Bind(wxEVT_GRID_TABBING, [&grid](wxGridEvent& event) { OnTab(grid, event); });
  grid.Bind(wxEVT_KEY_DOWN, [&grid](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_DELETE || event.HasAnyModifiers() || !ClearCell(grid)) event.Skip();
  });
}

void CancelCellEdit(wxGrid& grid) {
  wxCommandEvent cancel(kCancelCellEdit);
  if (!grid.ProcessWindowEvent(cancel) && grid.IsCellEditControlShown()) CancelEdit(grid, {});
}

CDialogGridEdits::CDialogGridEdits(wxGrid& grid, wxButton& ok) : grid_(grid) {
  ok.Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    refusalsAtPress_ = refusals_;
    event.Skip();
  });
}

bool CDialogGridEdits::EndForOk() {
  const int before = refusalsAtPress_.value_or(refusals_);
  refusalsAtPress_.reset();
  // Disabling hides the editor before its value is saved, so the end that
  // the editor's lost focus asks for later finds nothing more to save.
  if (grid_.IsCellEditControlEnabled()) grid_.DisableCellEditControl();
  if (refusals_ == before) return true;
  grid_.SetFocus();
  return false;
}

void CDialogGridEdits::DropOpenEdit() {
  if (grid_.IsCellEditControlShown()) CancelEdit(grid_, {});
}
