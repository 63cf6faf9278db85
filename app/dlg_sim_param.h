// The modal dialog "仿真参数": a property grid over the rows of
// CSimParamModel with the buttons 帮助, 确定 and 取消. 允许修改 enables the
// advanced rows; OK stores every row through the model, enabled or not.
#pragma once

#include "app/settings_dialog.h"
#include "simulation/sim_param_model.h"

class wxPropertyGridEvent;

namespace platform {
class IUserMessages;
}

class CDlgSimParam : public CSettingsDialog {
 public:
  static constexpr int kHelpId = 1133;

  // A help document that cannot be opened is reported through `messages`.
  CDlgSimParam(wxWindow* parent, CKestrolinDoc& sheet, platform::IUserMessages& messages);

 private:
  void BuildGrid();
  void EnableAdvancedRows(bool on);
  void OnPropertyChanged(wxPropertyGridEvent& event);
  void OnOK(wxCommandEvent& event);

  CSimParamModel model_;
};
