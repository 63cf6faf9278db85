// The property pane of a net label: its text in the edit box, its
// direction and outline style as two rows of four choices, and buttons for
// its colour and for the sheet's font of labels. It has no grid.
#pragma once

#include <cstdint>

#include "editor/panes/edit_dlg.h"
#include "sdk/records.h"

class CDrawLabel;
class IFontChooser;

class CEditDlgLabelEdit : public CEditDlg {
 public:
  CEditDlgLabelEdit() : CEditDlg(354) {}

  bool HasTextBox() const override { return true; }
  void LoadObject(CKestrolinDoc& sheet, CDrawLabel& label);
  // The chosen direction (0-3) and outline style (0-3).
  int32_t Direction() const { return direction_; }
  int32_t Style() const { return style_; }
  void ChooseDirection(int32_t direction);
  void ChooseStyle(int32_t style);
  // The label's colour, which the colour button's dialog starts from.
  COLORREF Colour() const;
  void ChooseColour(COLORREF colour);
  // Lets the user choose the sheet's font of labels.
  void ChooseFont(IFontChooser& chooser);

 private:
  void OnRowChanged(int32_t) override {}
  void OnBoxTextChanged() override;
  void Reload() override;
  void FillControls();
  void TakeControls();

  int32_t direction_ = 0;
  int32_t style_ = 0;
};
