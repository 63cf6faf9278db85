/*
 * Copies a label's text, direction and style into the pane and writes all three back on a change
 * of any of them. Colour and font bypass that copy and go straight to the label or the sheet's
 * options. Each change runs through EditObject.
 */
#include "editor/panes/edit_dlg_label_edit.h"

#include "document/kestrolin_doc.h"
#include "schematic/draw_label.h"

void CEditDlgLabelEdit::LoadObject(CKestrolinDoc& sheet, CDrawLabel& label) {
  Begin(sheet, label);
  FillControls();
  End();
}

void CEditDlgLabelEdit::Reload() { FillControls(); }

void CEditDlgLabelEdit::FillControls() {
  const CDrawLabel& label = static_cast<const CDrawLabel&>(*object_);
  boxText_ = label.text;
  direction_ = label.direction;
  style_ = label.style;
}

void CEditDlgLabelEdit::TakeControls() {
  CDrawLabel& label = static_cast<CDrawLabel&>(*object_);
  // Called before the fields change, while the label still has its old text and direction.
  label.Invalidate(1);
  label.text = boxText_;
  label.direction = static_cast<uint8_t>(direction_);
  label.style = style_;
  label.ApplyDefaults();
}

void CEditDlgLabelEdit::OnBoxTextChanged() {
  EditObject([this] { TakeControls(); }, kTypingStep);
}

void CEditDlgLabelEdit::ChooseDirection(int32_t direction) {
  // MayChange has to come before direction_ is set: when it refuses during a run it refills
  // direction_ from the label.
  if (direction < 0 || direction > 3 || !MayChange()) return;
  direction_ = direction;
  EditObject([this] { TakeControls(); });
}

void CEditDlgLabelEdit::ChooseStyle(int32_t style) {
  if (style < 0 || style > 3 || !MayChange()) return;
  style_ = style;
  EditObject([this] { TakeControls(); });
}

COLORREF CEditDlgLabelEdit::Colour() const {
  return object_ != nullptr ? static_cast<const CDrawLabel&>(*object_).color : 0;
}

void CEditDlgLabelEdit::ChooseColour(COLORREF colour) {
  if (!MayChange()) return;
  // object_ is read only after MayChange, which fails when there is no object or it has left the
  // sheet.
  CDrawLabel& label = static_cast<CDrawLabel&>(*object_);
  EditObject([&] {
    label.color = colour;
    label.ApplyDefaults();
  });
}

void CEditDlgLabelEdit::ChooseFont(IFontChooser& chooser) {
  if (!MayChange()) return;
  CDrawLabel& label = static_cast<CDrawLabel&>(*object_);
  EditObject([&] {
    sheet_->options.ChooseTypeFont(label.GetType(), chooser);
    label.ApplyDefaults();
  });
}
