// The modal dialog "颜色设置": a property grid of the 47 colour rows of
// CColoursModel with the buttons 默认, 确定 and 关闭. A changed row changes
// the edited table; OK applies it to the sheet and the settings.
#pragma once

#include "app/colours_model.h"
#include "app/settings_dialog.h"

class wxPropertyGridEvent;

class CDlgColours : public CSettingsDialog {
 public:
  static constexpr int kDefaultsId = 1062;

  CDlgColours(wxWindow* parent, CKestrolinDoc& sheet);

  CColoursModel& Model() { return model_; }

 private:
  void ShowColours();
  void OnPropertyChanged(wxPropertyGridEvent& event);
  void OnOK(wxCommandEvent& event);

  CColoursModel model_;
};
