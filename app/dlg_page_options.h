// The modal dialog "页面设置": a property grid over the rows of
// CPageOptionsModel (代码, 方向, 宽度, 高度) with 确定 and 取消. OK ends
// the dialog as cancelled when the page would be smaller than 2 mm. A size
// typed that the page will not take as it is is marked in its row and told
// in a message.
#pragma once

#include "app/page_options_model.h"
#include "app/settings_dialog.h"

class wxPropertyGridEvent;
namespace platform {
class IUserMessages;
}

class CDlgPageOptions : public CSettingsDialog {
 public:
  // `pageWidth` x `pageHeight`: the sheet's page, in internal units.
  CDlgPageOptions(wxWindow* parent, int32_t pageWidth, int32_t pageHeight, platform::IUserMessages& messages);

  CPageOptionsModel& Model() { return model_; }

 private:
  void ShowRows();
  void OnPropertyChanged(wxPropertyGridEvent& event);
  void OnOK(wxCommandEvent& event);

  CPageOptionsModel model_;
  platform::IUserMessages& messages_;
};
