// The open edit of a property grid in a dialog or pane: a row's editor that
// takes typed text and has the keyboard focus, or holds text typed since it
// opened that the row has not taken yet (Return, or the focus leaving the
// grid, hands it over). A check box or a fixed list holds no open edit.
//
//   Escape with a row's list open closes the list and cancels the row's
//   edit: the row keeps its value, and the next Escape reaches the dialog.
//   Escape with an open edit cancels that edit only: the editor shows the
//   row's value again and gives the focus back to the grid. Escape without
//   either reaches the dialog, whose Cancel it is.
//   The dialog's OK ends the open edit as Return does (EndForOk). Its Cancel
//   drops the edit unchecked, from the press of the button on, before the
//   focus the button takes could hand the text over (CancelWith).
//   When this object goes, before the grid since the window that holds the
//   grid owns it, the open edit is dropped: the grid hands nothing over to
//   a dialog or pane that is being destroyed.
#pragma once

class wxPropertyGrid;
class wxWindow;

class CPropertyGridEdits {
 public:
  explicit CPropertyGridEdits(wxPropertyGrid& grid);
  ~CPropertyGridEdits();
  CPropertyGridEdits(const CPropertyGridEdits&) = delete;
  CPropertyGridEdits& operator=(const CPropertyGridEdits&) = delete;

  // `cancel` (the dialog's Cancel button) drops the open edit when pressed
  // and when clicked, also by Escape or the close box.
  void CancelWith(wxWindow& cancel);
  // OK: the row takes what its editor holds, as on Return, and the dialog's
  // rules see it. False when the grid refused the text: the dialog stays
  // open with the text in the row's editor.
  bool EndForOk();
  void DropOpenEdit();
  // The list of the row's editor shows: the keys are the list's.
  bool ListOpen() const;
  // The selected row's edit is open (see above).
  bool EditOpen() const;

 private:
  // Closes the list of the row's editor when it shows; false when none
  // shows.
  bool CloseOpenList();

  wxPropertyGrid& grid_;
};
