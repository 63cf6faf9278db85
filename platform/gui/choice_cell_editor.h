// The editor of a dialog grid's cell that offers a list of choices, and
// also takes typed text when made `typed`:
//   The edit begins on the cell's value, and the list opens on its item.
//   The key that starts the edit of a typed cell begins its text, as it
//   does in a text cell: nothing typed is lost.
//   The list closed with a choice made in it ends the edit as Return does.
//   Closed without one (Escape, a click away from it), it cancels the edit
//   as Escape in the cell does (CancelCellEdit): the cell keeps its value.
//   The toolkit may tell the choice after the list has closed: the edit
//   ends once the queue is idle, or before the next key acts (the grid's
//   keys call EndClosedList), whichever comes first.
#pragma once

#include <wx/grid.h>

class CChoiceCellEditor : public wxGridCellChoiceEditor {
 public:
  CChoiceCellEditor(const wxArrayString& choices, bool typed);

  wxGridCellEditor* Clone() const override;
  void Create(wxWindow* parent, wxWindowID id, wxEvtHandler* handler) override;
  void BeginEdit(int row, int column, wxGrid* grid) override;
  void StartingKey(wxKeyEvent& event) override;

  // The list has closed and the edit has not yet ended as it asks.
  bool ListClosed() const { return listClosed_; }
  void EndClosedList();

 private:
  void OnListClosed(wxCommandEvent& event);

  wxGrid* grid_ = nullptr;
  // A choice was made in the list since it opened.
  bool chosen_ = false;
  bool listClosed_ = false;
};
