// What the settings dialogs share: a modal dialog of a given size in dialog
// units around one property grid (control 1011: name column 220 pixels, no
// header, a description area, changed values in bold), its buttons placed
// in dialog units, and the grid's rows found by their integer ids.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <string>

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
  // Hands what is being typed in the grid's editor over to its row.
  void CommitTypedValue();

 private:
  wxPropertyGridManager* grid_ = nullptr;
  wxPropertyGridPage* page_ = nullptr;
};
