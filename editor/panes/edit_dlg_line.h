// The property pane of wires, buses and graphic lines: whether the line is
// drawn in the colour table's style of its kind, its own pen (colour,
// width, style), and whether a change reaches every wire of its net. The
// pen becomes the sheet's default style of the line's kind.
#pragma once

#include "editor/panes/edit_dlg.h"
#include "sdk/records.h"

class CDrawLine;

class CEditDlgLine : public CEditDlg {
 public:
  enum Row : int32_t { kNormalStyle = 1, kColour = 2, kWidth = 3, kStyle = 4, kApplyToNet = 5 };

  CEditDlgLine();
  void LoadObject(CKestrolinDoc& sheet, CDrawLine& line);

 private:
  void OnRowChanged(int32_t key) override;
  void Reload() override;
  void FillRows();
  void EnablePenRows();
  void ApplyPen();

  PENDATA pen_{0, 1, 0};
};
