// The modal dialog "远程模块": a property grid over the rows of
// CTargetSettingModel (the connected module, the sheet's platform and
// sampling interval, the pin-assignment options) with the buttons 帮助, 确定
// and 取消. OK stores the rows through the model.
#pragma once

#include <wx/dialog.h>

#include "remote/target_setting_model.h"

class wxPGProperty;
class wxPropertyGridManager;

namespace platform {
class IUserMessages;
}

class CDlgTargetSetting : public wxDialog {
 public:
  static constexpr int kGridId = 1011;
  static constexpr int kHelpId = 1127;

  // A help document that cannot be opened is reported through `messages`.
  CDlgTargetSetting(wxWindow* parent, CKestrolinDoc& sheet, bool connected, int32_t moduleType,
                    const RemoteModuleInfo& info, platform::IUserMessages& messages);

  // The row of `id` (CTargetSettingModel::RowId), or null.
  wxPGProperty* Row(int32_t id) const;
  wxPropertyGridManager& Grid() { return *grid_; }

 private:
  void BuildGrid();
  void OnOK(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);

  CTargetSettingModel model_;
  platform::IUserMessages& messages_;
  wxPropertyGridManager* grid_ = nullptr;
};
