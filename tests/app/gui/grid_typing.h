// Typing into a grid's cell as the user does, for the GUI tests and the
// benchmarks that drive a dialog's grid.
#pragma once

#include <wx/grid.h>
#include <wx/textctrl.h>

namespace testing_support {

// Types `text` into the cell's text editor and ends the edit, as the keys
// and a move to another cell do.
inline void TypeInCell(wxGrid& grid, int row, int col, const wxString& text) {
  grid.SetGridCursor(row, col);
  grid.EnableCellEditControl();
  wxGridCellEditor* editor = grid.GetCellEditor(row, col);
  static_cast<wxTextCtrl*>(editor->GetControl())->SetValue(text);
  editor->DecRef();
  grid.DisableCellEditControl();
}

}  // namespace testing_support
