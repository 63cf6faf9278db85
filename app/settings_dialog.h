// What the settings dialogs share: a modal dialog of a given size in dialog
// units around one property grid (control 1011: name column 220 pixels, no
// header, a description area, changed values in bold), its buttons placed
// in dialog units, and the grid's rows found by their integer ids. An edit
// open in the grid is dropped by Cancel (the button, Escape, the close box)
// and ended by OK as Return ends it (CPropertyGridEdits).
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gui/property_grid_edits.h"

class wxButton;
class wxPGProperty;
class wxPropertyGridManager;
class wxPropertyGridPage;

class CSettingsDialog : public wxDialog {
 public:
  static constexpr int kGridId = 1011;

  wxPropertyGridManager& Grid() { return *grid_; }
  // The row made with `id`, or null.
  wxPGProperty* Row(int32_t id) const;

 protected:
  // `size` and `grid` in dialog units; `descriptionRows`: the lines of the
  // description area.
  CSettingsDialog(wxWindow* parent, const wchar_t* caption, const wxSize& size, const wxRect& grid,
                  int descriptionRows);

  // A button `id` at (x, y), 50 x 14 dialog units.
  wxButton* AddButton(int id, const wchar_t* label, int x, int y);
  // Appends `row` to the grid under the name of `id` (null `group`: in the
  // group of the row before); `description` may be null.
  wxPGProperty* AddRow(wxPGProperty* row, int32_t id, const wchar_t* group, const wchar_t* description);
  // A row's value: an integer (as typed, beyond 32 bits too), a check box,
  // a text.
  int64_t RowInteger(int32_t id) const;
  bool RowChecked(int32_t id) const;
  std::wstring RowText(int32_t id) const;
  // Sets a row's value as the dialog's own doing: no change is reported.
  void ShowValue(int32_t id, const wxVariant& value);
  // OK: what is being typed in the grid's editor goes to its row, as on
  // Return; false when the row refused it and the dialog stays open.
  bool EndOpenEdit() { return edits_->EndForOk(); }

 private:
  wxPropertyGridManager* grid_ = nullptr;
  wxPropertyGridPage* page_ = nullptr;
  std::optional<CPropertyGridEdits> edits_;
};
