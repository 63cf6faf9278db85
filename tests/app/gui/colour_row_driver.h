// Drives a grid's colour row as the user does: picks an entry of its
// drop-down, and answers the colour chooser that "更多颜色" opens.
#pragma once

#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/modalhook.h>
#include <wx/odcombo.h>
#include <wx/propgrid/propgrid.h>

namespace testing_support {

// While it lives, answers every colour chooser without showing it: OK with
// `answer`, or Cancel when `answer` is no colour.
class ColourChooserAnswer : public wxModalDialogHook {
 public:
  explicit ColourChooserAnswer(const wxColour& answer = wxColour()) : answer_(answer) { Register(); }
  ~ColourChooserAnswer() override { Unregister(); }

  int asked = 0;
  // Whether the last chooser opened with its full (custom colour) part.
  bool full = false;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* chooser = dynamic_cast<wxColourDialog*>(dialog);
    if (chooser == nullptr) return wxID_NONE;
    ++asked;
    full = chooser->GetColourData().GetChooseFull();
    if (!answer_.IsOk()) return wxID_CANCEL;
    chooser->GetColourData().SetColour(answer_);
    Access::ToDialog(*chooser);
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}

 private:
  // The native chooser writes its own colour back into its data when it
  // ends, so the answer goes into the chooser too.
  struct Access : wxColourDialog {
    static void ToDialog(wxColourDialog& chooser) { (chooser.*&Access::ColourDataToDialog)(); }
  };

  wxColour answer_;
};

// Opens `row`'s editor and picks the drop-down entry labelled `entry`.
inline void ChooseColourEntry(wxPropertyGrid& grid, wxPGProperty& row, const wxString& entry) {
  grid.SelectProperty(&row, true);
  auto* combo = dynamic_cast<wxOwnerDrawnComboBox*>(grid.GetEditorControl());
  ASSERT_NE(combo, nullptr) << row.GetLabel();
  const int index = row.GetChoices().Index(entry);
  ASSERT_NE(index, wxNOT_FOUND) << entry;
  combo->SetSelection(index);
  wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
  event.SetEventObject(combo);
  event.SetInt(index);
  combo->GetEventHandler()->ProcessEvent(event);
}

}  // namespace testing_support
