// Drives a grid's number row as the user does: clicks its spin buttons, or
// types into its editor.
#pragma once

#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

namespace testing_support {

// Steps the row once with its spin buttons and answers its value (-1 when
// the row has none).
inline long SpinRow(wxPropertyGrid& grid, wxPGProperty& row, bool up) {
  grid.SelectProperty(&row, true);
  wxWindow* buttons = grid.GetEditorControlSecondary();
  if (buttons == nullptr) return -1;
  wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, buttons->GetId());
  event.SetEventObject(buttons);
  buttons->GetEventHandler()->ProcessEvent(event);
  grid.CommitChangesFromEditor();
  return row.GetValue().GetLong();
}

// Types `text` into the row's editor and hands it to the row.
inline void TypeIntoRow(wxPropertyGrid& grid, wxPGProperty& row, const wxString& text) {
  // A refused value is marked, not reported in a message box that would
  // wait for the user.
  grid.SetValidationFailureBehavior(wxPG_VFB_MARK_CELL);
  grid.SelectProperty(&row, true);
  auto* editor = dynamic_cast<wxTextCtrl*>(grid.GetEditorControl());
  ASSERT_NE(editor, nullptr);
  editor->SetValue(text);
  grid.CommitChangesFromEditor();
}

}  // namespace testing_support
