// The property pane of a free text: the text in the edit box, its rotation,
// colour and font. The font becomes the sheet's default font of free texts.
#pragma once

#include "editor/panes/edit_dlg.h"
#include "sdk/records.h"

class CDrawText;

class CEditDlgTextEdit : public CEditDlg {
 public:
  enum Row : int32_t { kRotation = 2, kFont = 3, kColour = 4 };
  static constexpr int32_t kTextGroup = 100;

  CEditDlgTextEdit();

  bool HasTextBox() const override { return true; }
  void LoadObject(CKestrolinDoc& sheet, CDrawText& text);
  // The font row: the sheet's default font of the text's kind, in `colour`.
  void SetFontRow(COLORREF colour);

 private:
  void OnRowChanged(int32_t key) override;
  void OnBoxTextChanged() override;
  void Reload() override;
  void FillRows();
  void TakeTextAndRotation();
};
