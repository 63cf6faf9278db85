// The component attribute editor: the fixed properties in a property grid,
// the user attributes in a grid of five columns, the CSV import and export
// and the status line (CMakeDeviceModel's rules). The CSV file dialogs are
// asked through a chooser, which tests replace. An edit open in the property
// grid is dropped by Cancel and ended by OK as Return ends it.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "library/make_device_model.h"
#include "platform/gui/property_grid_edits.h"

class wxButton;
class wxGrid;
class wxGridEvent;
class wxKeyEvent;
class wxPropertyGridEvent;
class wxPropertyGridManager;
class wxStaticText;

// The CSV file to import (`save` false) or to export to; none when cancelled.
using CsvFileChooser = std::function<std::optional<std::wstring>(wxWindow* owner, bool save)>;
CsvFileChooser CsvFileDialogChooser();

class CDlgMakeDevice : public wxDialog {
 public:
  // `set` is the component (at least one record); see CMakeDeviceModel.
  CDlgMakeDevice(wxWindow* parent, CLibraryStoreNameSet& set, CLibraryStore* library,
                 MakeDeviceMode mode, CKestrolinMultiDoc* design,
                 platform::IUserMessages& messages,
                 CsvFileChooser chooser = CsvFileDialogChooser(),
                 CMakeDeviceModel::StoreEdited store = {});

  CMakeDeviceModel& Model() { return model_; }
  wxGrid& AttributeGrid() { return *grid_; }
  wxPropertyGridManager& Properties() { return *properties_; }

 private:
  void BuildPropertyGrid();
  // Shows the rows, the selection, the status line and the delete button.
  void ShowModel();
  void OnOk();
  void OnCharHook(wxKeyEvent& event);
  void OnPropertyChanged(wxPropertyGridEvent& event);
  void OnCellChanged(wxGridEvent& event);

  CMakeDeviceModel model_;
  CsvFileChooser chooser_;
  wxPropertyGridManager* properties_ = nullptr;
  wxGrid* grid_ = nullptr;
  wxStaticText* status_ = nullptr;
  wxButton* delete_ = nullptr;
  std::optional<CPropertyGridEdits> edits_;
};
