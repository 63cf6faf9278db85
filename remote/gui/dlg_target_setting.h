// The modal dialog "远程模块": a property grid over the rows of
// CTargetSettingModel (the connected module, the sheet's platform and
// sampling interval, the pin-assignment options) with the buttons 帮助, 确定
// and 取消. OK stores the rows through the model. A sampling value beyond
// what the module takes is shown, marked and told, as the value OK stores.
// An edit open in the grid is dropped by Cancel and ended by OK as Return
// ends it.
#pragma once

#include <wx/dialog.h>

#include <optional>

#include "platform/gui/property_grid_edits.h"
#include "remote/target_setting_model.h"

class wxPGProperty;
class wxPropertyGridEvent;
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
  // The sampling row's integer, beyond 32 bits too.
  int64_t SamplingRowValue() const;
  void OnPropertyChanged(wxPropertyGridEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnHelp(wxCommandEvent& event);

  CTargetSettingModel model_;
  platform::IUserMessages& messages_;
  wxPropertyGridManager* grid_ = nullptr;
  std::optional<CPropertyGridEdits> edits_;
};
