// The modal dialog "设计环境": a property grid over the grid rows of
// CGlobalOptionsModel (显示, 间距, 捕获) and the unit, with 确定 and 取消.
#pragma once

#include "app/global_options_model.h"
#include "app/settings_dialog.h"

class wxPropertyGridEvent;

class CDlgGlobalOptions : public CSettingsDialog {
 public:
  CDlgGlobalOptions(wxWindow* parent, CKestrolinDoc& sheet);

  CGlobalOptionsModel& Model() { return model_; }

 private:
  void ReadRows();
  void OnOK(wxCommandEvent& event);

  CGlobalOptionsModel model_;
};
