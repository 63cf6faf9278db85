// The extra-graphic dialog: the selected objects of the active sheet become
// a graphic of a library component; the library, the component and the
// graphic index are chosen in a property grid beside the preview of the
// component's part of that index (CMakeSymbolModel's rules). An edit open
// in the grid is dropped by Cancel and ended by OK as Return ends it.
#pragma once

#include <wx/dialog.h>

#include <optional>
#include <string>

#include "library/make_symbol_model.h"
#include "platform/gui/property_grid_edits.h"

class CSymbolPreviewWnd;
class wxPropertyGridEvent;
class wxPropertyGridManager;
class wxStaticText;

class CDlgMakeSymbol : public wxDialog {
 public:
  // `presetLibrary`: the path of the library chosen last time, or empty.
  CDlgMakeSymbol(wxWindow* parent, const std::wstring& presetLibrary, CKestrolinDoc* sourceSheet,
                 platform::IUserMessages& messages);

  CMakeSymbolModel& Model() { return model_; }
  wxPropertyGridManager& Properties() { return *properties_; }

 private:
  void ShowComponents();
  void ShowPreview();
  void OnPropertyChanged(wxPropertyGridEvent& event);
  void OnOk();

  CMakeSymbolModel model_;
  wxPropertyGridManager* properties_ = nullptr;
  CSymbolPreviewWnd* preview_ = nullptr;
  wxStaticText* status_ = nullptr;
  std::optional<CPropertyGridEdits> edits_;
};
