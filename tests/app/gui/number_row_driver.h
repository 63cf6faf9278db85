// Drives a grid's row as the user does: clicks its spin buttons, or types
// into its editor.
#pragma once

#include <gtest/gtest.h>
#include <wx/propgrid/propgrid.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "tests/app/gui/gui_test_support.h"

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

// Types `text` into the row's editor by keyboard over what it shows, and
// ends the edit with Return.
inline void KeyIntoRow(wxPropertyGrid& grid, wxPGProperty& row, const char* text) {
  grid.SelectProperty(&row, true);
  ASSERT_TRUE(PumpUntil([&grid] { return dynamic_cast<wxTextCtrl*>(grid.GetEditorControl()) != nullptr; }));
  wxUIActionSimulator keys;
  // Without a window manager the keys go to the window under the pointer.
  keys.MouseMove(grid.GetEditorControl()->GetScreenRect().GetPosition() + wxPoint(4, 4));
  Settle();
  keys.Char('a', wxMOD_CONTROL);
  keys.Text(text);
  ASSERT_TRUE(PumpUntil([&grid, text] {
    auto* editor = dynamic_cast<wxTextCtrl*>(grid.GetEditorControl());
    return editor != nullptr && editor->GetValue() == text;
  }));
  keys.Char(WXK_RETURN);
}

// The text in the grid's open editor, "(none)" without one.
inline wxString RowEditorText(wxPropertyGrid& grid) {
  auto* editor = dynamic_cast<wxTextCtrl*>(grid.GetEditorControl());
  return editor != nullptr ? editor->GetValue() : wxString("(none)");
}

// Clicks the row's value and types `text` over what it shows, by keyboard,
// leaving the edit open.
inline void TypeOverRow(wxPropertyGrid& grid, wxPGProperty& row, const char* text) {
  const wxRect rect = grid.GetPropertyRect(&row, &row);
  ClickAt(grid, wxPoint(grid.GetSplitterPosition() + 20, rect.y + rect.height / 2));
  ASSERT_TRUE(PumpUntil([&grid, &row] { return grid.GetSelection() == &row && grid.IsEditorFocused(); }));
  wxUIActionSimulator keys;
  keys.Char('a', wxMOD_CONTROL);
  keys.Text(text);
  ASSERT_TRUE(PumpUntil([&grid, text] { return RowEditorText(grid) == text; }));
}

// How the user leaves a row's edit open, without Return: Escape (which
// cancels that edit only; a second Escape ends the dialog), a click on 取消
// or 确定, or the close box.
enum class Ending { kEscape, kCancel, kCloseBox, kOk };

// Runs `dialog` modally: types `text` over `row` and ends the dialog with
// `ending`, then lets it go at once, as its opener does.
template <typename Dialog>
int LeaveRowEditOpen(Dialog& dialog, wxPropertyGrid& grid, wxPGProperty& row, const char* text, Ending ending) {
  return RunModal(dialog, [&] {
    const wxString shown = row.GetValueAsString();
    TypeOverRow(grid, row, text);
    wxUIActionSimulator keys;
    switch (ending) {
      case Ending::kEscape:
        keys.Char(WXK_ESCAPE);
        ASSERT_TRUE(PumpUntil([&grid] { return !grid.IsEditorFocused(); }));
        Settle();
        EXPECT_TRUE(dialog.IsModal());
        EXPECT_EQ(RowEditorText(grid), shown);
        EXPECT_EQ(row.GetValueAsString(), shown);
        keys.Char(WXK_ESCAPE);
        PumpUntil([&dialog] { return !dialog.IsModal(); });
        break;
      case Ending::kCloseBox:
        dialog.Close();
        break;
      case Ending::kCancel:
      case Ending::kOk:
        Click(*dialog.FindWindow(ending == Ending::kOk ? wxID_OK : wxID_CANCEL));
        break;
    }
  });
}

}  // namespace testing_support
