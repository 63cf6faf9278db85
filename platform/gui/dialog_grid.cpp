#include "platform/gui/dialog_grid.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/grid_tab_order.h"
#include "platform/gui/choice_cell_editor.h"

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

// What a grid owes once the keys that ended an edit have been handled:
// the ended edits' controls, hidden but not yet destroyed, and the scroll
// that brings the cursor's cell into view. wxWidgets 3.2 moves a grid's
// hidden child controls too when the grid scrolls, which GTK reports as a
// misuse; a control is destroyed once its edit is over (made again for the
// next edit), and only then does the grid scroll. Neither is done inside
// the ended edit's own key handling, whose control must outlive it: they
// wait until the queue is idle, or until the next key reaches the grid,
// whichever comes first.
struct PendingAfterEdit {
  std::vector<GridCell> endedCells;
  bool scroll = false;
};
using Pending = std::shared_ptr<PendingAfterEdit>;

void SettlePending(wxGrid& grid, PendingAfterEdit& pending) {
  const std::vector<GridCell> ended = std::exchange(pending.endedCells, {});
  for (const GridCell& cell : ended) {
    if (cell.row >= grid.GetNumberRows() || cell.column >= grid.GetNumberCols()) continue;
    wxGridCellEditor* editor = grid.GetCellEditor(cell.row, cell.column);
    // An editor serves every cell of its column or kind: the one that a new
    // edit has opened meanwhile stays.
    const bool open = grid.IsCellEditControlEnabled() && editor == CurrentEditor(grid).get();
    if (!open && editor->IsCreated() && !editor->GetWindow()->IsShown()) editor->Destroy();
    editor->DecRef();
  }
  if (std::exchange(pending.scroll, false))
    grid.MakeCellVisible(grid.GetGridCursorRow(), grid.GetGridCursorCol());
}

void SettleLater(wxGrid& grid, const Pending& pending) {
  grid.CallAfter([&grid, pending] { SettlePending(grid, *pending); });
}

// The open edit's list, closed but not yet judged (see CChoiceCellEditor),
// or null.
CChoiceCellEditor* ClosedList(wxGrid& grid) {
  if (!grid.IsCellEditControlShown()) return nullptr;
  auto* list = dynamic_cast<CChoiceCellEditor*>(CurrentEditor(grid).get());
  return list != nullptr && list->ListClosed() ? list : nullptr;
}

// Ends the open edit as Return does; one whose list has just closed ends as
// the list asks, before the key that follows acts.
void EndEdit(wxGrid& grid) {
  if (CChoiceCellEditor* list = ClosedList(grid))
    list->EndClosedList();
  else
    grid.DisableCellEditControl();
}

// Ends the open edit and puts the cursor on `to` at once, so that the next
// key lands there however soon it comes; the scroll that shows the cell
// waits until the ended edit's control is gone. No move when the edit
// stays open (refused) or the edit's end chose another cell.
void MoveAfterEdit(wxGrid& grid, const Pending& pending, GridCell to) {
  if (!grid.IsCellEditControlShown()) return grid.GoToCell(to.row, to.column);
  const GridCell from{grid.GetGridCursorRow(), grid.GetGridCursorCol()};
  EndEdit(grid);
  if (grid.IsCellEditControlEnabled() || GridCell{grid.GetGridCursorRow(), grid.GetGridCursorCol()} != from) return;
  if (to == from) return;
  grid.ClearSelection();
  grid.SetGridCursor(to.row, to.column);
  pending->scroll = true;
  SettleLater(grid, pending);
}

// The cell a row above or below the cursor; the cursor's own at the grid's
// first or last row.
GridCell RowAway(wxGrid& grid, int rows) {
  const int row = std::clamp(grid.GetGridCursorRow() + rows, 0, grid.GetNumberRows() - 1);
  return {row, grid.GetGridCursorCol()};
}

// The open editor takes typed text on one line: a text box, or a list of
// choices that also takes typed text. Up and Down end its edit as Return
// does, and move the cursor the key's way (in a list, its next item does not
// replace what was typed).
bool EditingTypedText(wxGrid& grid) {
  if (!grid.IsCellEditControlShown()) return false;
  wxWindow* control = CurrentEditor(grid)->GetWindow();
  if (auto* text = dynamic_cast<wxTextCtrl*>(control)) return !text->IsMultiLine();
  auto* combo = dynamic_cast<wxComboBox*>(control);
  return combo != nullptr && !combo->HasFlag(wxCB_READONLY);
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

void OnTab(wxGrid& grid, const Pending& pending, wxGridEvent& event) {
  const bool backward = event.ShiftDown();
  std::optional<GridCell> next;
  if (!event.ControlDown())
    next = NextTabCell({event.GetRow(), event.GetCol()}, grid.GetNumberRows(), grid.GetNumberCols(), backward);
  if (next) return MoveAfterEdit(grid, pending, *next);
  EndEdit(grid);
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
  auto pending = std::make_shared<PendingAfterEdit>();
  grid.Bind(wxEVT_GRID_EDITOR_HIDDEN, [&grid, pending](wxGridEvent& event) {
    pending->endedCells.push_back({event.GetRow(), event.GetCol()});
    SettleLater(grid, pending);
    event.Skip();
  });
  grid.Bind(wxEVT_CHAR_HOOK, [&grid, pending, cancelled](wxKeyEvent& event) {
    // The keys come one after another without the queue ever being idle
    // when typed quickly: what the last one left owing is settled before
    // this one acts. With an edit open, the keys are its control's.
    if (!grid.IsCellEditControlShown()) SettlePending(grid, *pending);
    const int key = event.GetKeyCode();
    if (event.HasAnyModifiers()) {
      event.Skip();
    } else if (key == WXK_ESCAPE && ClosedList(grid) != nullptr) {
      // The list's close is judged as if the queue had been idle before
      // this key; Escape is then the dialog's.
      EndEdit(grid);
      event.Skip();
    } else if (key == WXK_ESCAPE && grid.IsCellEditControlShown()) {
      CancelEdit(grid, cancelled);
    } else if ((key == WXK_DOWN || key == WXK_UP) && (EditingTypedText(grid) || ClosedList(grid) != nullptr)) {
      MoveAfterEdit(grid, pending, RowAway(grid, key == WXK_DOWN ? 1 : -1));
    } else if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && grid.IsCellEditControlShown()) {
      // Return ends the edit and moves down, as the grid's own does.
      MoveAfterEdit(grid, pending, RowAway(grid, 1));
    } else {
      event.Skip();
    }
  });
  grid.Bind(kCancelCellEdit, [&grid, cancelled](wxCommandEvent&) {
    if (grid.IsCellEditControlShown()) CancelEdit(grid, cancelled);
  });
  grid.Bind(wxEVT_GRID_TABBING, [&grid, pending](wxGridEvent& event) { OnTab(grid, pending, event); });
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
