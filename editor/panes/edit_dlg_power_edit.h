// The property pane of a power or ground symbol: net name, direction, mark
// style, line width and whether the name is drawn. The width also becomes
// the sheet's and the settings' width of new power symbols.
#pragma once

#include "editor/panes/edit_dlg.h"

class CDrawPower;

class CEditDlgPowerEdit : public CEditDlg {
 public:
  enum Row : int32_t { kName = 1, kDirection = 2, kStyle = 3, kWidth = 4, kShowName = 5 };
  // The widths the row's spin buttons step through, and a symbol takes.
  static constexpr int32_t kMinWidth = 1;
  static constexpr int32_t kMaxWidth = 100;

  CEditDlgPowerEdit();
  void LoadObject(CKestrolinDoc& sheet, CDrawPower& power);

 private:
  void OnRowChanged(int32_t key) override;
  void Reload() override;
  void FillRows();
};
