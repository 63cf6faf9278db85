// The empty property pane, shown while no object is edited: the property
// window is hidden behind it.
#pragma once

#include "editor/panes/edit_dlg.h"

class CEditDlgNoTool : public CEditDlg {
 public:
  CEditDlgNoTool() : CEditDlg(333) {}

 private:
  void OnRowChanged(int32_t) override {}
  void Reload() override {}
};
