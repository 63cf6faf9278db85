// The grid of a dialog, worked with the keyboard alone, and its open edit
// at the dialog's OK and Cancel.
#pragma once

#include <functional>
#include <optional>

class wxButton;
class wxGrid;

// How the grid answers the keyboard:
//   Escape while a cell is edited cancels that edit only: the cell keeps the
//   text it had, and `cancelled` is told which cell once the editor is
//   closed. Escape without an edit reaches the dialog, whose Cancel it is.
//   Up and Down in an open editor that takes typed text (a text cell, a
//   choice cell that also takes typed text) end the edit as Return does,
//   and move to the cell above or below: what was typed is judged, not
//   replaced by the list's next item.
//   Tab moves to the next cell, row after row (NextTabCell), ending an open
//   edit as the grid's own moves do; Tab at the last cell and Shift+Tab at
//   the first move the focus to the dialog's next and previous control, and
//   Ctrl+Tab moves it there from any cell.
//   Return, Tab, Shift+Tab, Up and Down that end an edit have put the cursor
//   on the next cell before the next key is taken, however quickly it
//   follows; the grid scrolls that cell into view once the ended edit's
//   control is gone (the toolkit would move it, hidden, with a scroll).
//   Delete on a text cell opens its editor emptied: Return takes the empty
//   text, Escape brings the old one back.
void UseDialogGridKeys(wxGrid& grid, std::function<void(int row, int column)> cancelled = {});

// Cancels the open edit of the grid's current cell as Escape does, telling
// the `cancelled` of UseDialogGridKeys.
void CancelCellEdit(wxGrid& grid);

// The grid's open edit when the dialog closes. OK ends it and goes ahead
// only when no edit was refused since the OK button was pressed: pressing
// the button takes the focus from the editor, which may end the edit (and
// show its refusal) before the click arrives. After a refusal the dialog
// stays open with the focus on the refused cell. Cancel drops the open edit
// unchecked.
class CDialogGridEdits {
 public:
  CDialogGridEdits(wxGrid& grid, wxButton& ok);

  // The dialog refused an edit, with a message.
  void Refused() { ++refusals_; }
  // OK: true when the dialog may close.
  bool EndForOk();
  // Cancel (button, Escape, close box).
  void DropOpenEdit();

 private:
  wxGrid& grid_;
  int refusals_ = 0;
  // The refusals counted when the OK button was last pressed with the mouse.
  std::optional<int> refusalsAtPress_;
};
