// The controls of one property pane, bound to its rules: the edit box of
// the panes that have one and a property grid built from the pane's rows.
// A value the user changes goes into the row and to the pane's rules; the
// grid then shows the rows again (held values, greyed rows). Escape in a
// row's editor cancels its edit; an edit still open when the pane goes
// reaches nothing.
//
// Tab and Shift+Tab go from row to row, as in a dialog's grid: an open
// edit ends as Return ends it, and the next (previous) row the user can
// change opens for typing, its text selected; the next key is that row's,
// however quickly it follows. Past the last row (before the first) they go
// to the pane's edit box, and from the edit box to the first (last) row; a
// pane without an edit box goes round to the first (last) row. With the
// grid's keys on a row and no edit open, they open that row.
#pragma once

#include <wx/panel.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <optional>

#include "platform/gui/property_grid_edits.h"

class CEditDlg;
struct PaneRow;

class CPaneWindow : public wxPanel {
 public:
  // `size` in dialog units.
  CPaneWindow(wxWindow* parent, CEditDlg& pane, wxSize size);

  CEditDlg& Pane() { return pane_; }
  wxPropertyGrid* Grid() { return grid_ != nullptr ? grid_->GetGrid() : nullptr; }
  wxTextCtrl* TextBox() { return text_; }
  // The grid property of row `key`, or null.
  wxPGProperty* Property(int32_t key);

  // Shows the pane's rows and edit-box text again.
  virtual void ShowAll();
  // The edit box takes the focus with its whole text selected.
  void FocusText();

 protected:
  wxBoxSizer* Sizer() { return sizer_; }

 private:
  void BuildGrid();
  void ShowRows();
  // `refreshEditor`: the row's open editor shows the value too.
  void ShowRow(wxPGProperty& property, const PaneRow& row, bool refreshEditor);
  void TakeRow(wxPGProperty& property, PaneRow& row);
  void OnGridChanged(wxPropertyGridEvent& event);
  void OnText(wxCommandEvent& event);
  void OnTabKey(wxKeyEvent& event);
  // The row Tab (`backward`: Shift+Tab) goes to from `from`, or from the
  // pane's start (end) without `from`; null past the last (first) row.
  wxPGProperty* NextTabRow(wxPGProperty* from, bool backward);
  // The row's editor takes the keys, its text selected.
  void OpenRow(wxPGProperty& row);

  CEditDlg& pane_;
  wxBoxSizer* sizer_ = nullptr;
  wxTextCtrl* text_ = nullptr;
  wxPropertyGridManager* grid_ = nullptr;
  uint32_t builtLayout_ = 0;
  std::optional<CPropertyGridEdits> edits_;
};
