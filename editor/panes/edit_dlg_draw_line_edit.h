// The pane that holds the drawing modes of wires and polygons. It is never
// shown: the line and polygon tools keep the modes themselves and read them
// while they draw.
#pragma once

#include "editor/panes/edit_dlg.h"

class CEditDlgDrawLineEdit : public CEditDlg {
 public:
  CEditDlgDrawLineEdit() : CEditDlg(356) {}

 private:
  void OnRowChanged(int32_t) override {}
  void Reload() override {}
};
