// The modal dialog "设计环境": a property grid over the grid rows of
// CGlobalOptionsModel (显示, 间距, 捕获) and the unit, with 确定 and 取消. A
// spacing it does not take is marked in its row and told in a message.
#pragma once

#include "app/global_options_model.h"
#include "app/settings_dialog.h"

class wxPropertyGridEvent;
namespace platform {
class IUserMessages;
}

class CDlgGlobalOptions : public CSettingsDialog {
 public:
  CDlgGlobalOptions(wxWindow* parent, CKestrolinDoc& sheet, platform::IUserMessages& messages);

  CGlobalOptionsModel& Model() { return model_; }

 private:
  void ReadRows(wxPropertyGridEvent& event);
  void OnOK(wxCommandEvent& event);

  CGlobalOptionsModel model_;
  platform::IUserMessages& messages_;
};
