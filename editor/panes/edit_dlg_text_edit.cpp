/*
 * Shows a free text's string, rotation, colour and font, and writes changes back along three
 * paths. The edit box and the rotation row are taken together, while the font and colour rows each
 * update the other, because both display the text's colour. The font is not read from the text
 * itself but looked up in the sheet's options by object type, so changing it here changes that
 * shared entry.
 */
#include "editor/panes/edit_dlg_text_edit.h"

#include <array>
#include <string_view>

#include "document/kestrolin_doc.h"
#include "schematic/draw_text.h"
#include "schematic/list_of_fonts.h"
#include "schematic/orientation.h"

namespace {

// Entry 0 stands for DirectionRight and entry 1 for DirectionUp; FillRows and TakeTextAndRotation
// both depend on this order.
constexpr std::array<std::wstring_view, 2> kRotations = {L"0", L"90"};

}  // namespace

CEditDlgTextEdit::CEditDlgTextEdit() : CEditDlg(328) {
  PaneGroup& text = rows_.AddGroup(kTextGroup, L"文本");
  text.rows.push_back(ChoiceRow(kRotation, L"旋转", L"文本的方向", kRotations, kRotations[0]));
  text.rows.push_back(ColourRow(kColour, L"颜色", L"", 0));
  text.rows.push_back(FontRow(kFont, L"字体", L"自由文本的字体"));
}

void CEditDlgTextEdit::LoadObject(CKestrolinDoc& sheet, CDrawText& text) {
  Begin(sheet, text);
  FillRows();
  End();
}

void CEditDlgTextEdit::Reload() { FillRows(); }

void CEditDlgTextEdit::FillRows() {
  const CDrawText& text = static_cast<const CDrawText&>(*object_);
  rows_[kColour].colour = text.color;
  boxText_ = text.text;
  // Every direction other than DirectionRight is shown as 90.
  rows_[kRotation].text = kRotations[text.direction == DirectionRight ? 0 : 1];
  SetFontRow(text.color);
}

void CEditDlgTextEdit::SetFontRow(COLORREF colour) {
  // This method is public, so it may be called while no sheet or object is set; the row then stays
  // as it is.
  if (sheet_ == nullptr || object_ == nullptr) return;
  DesignOptions& options = sheet_->options;
  PaneRow& row = rows_[kFont];
  row.font =
      ResolveEntry(options.fonts, static_cast<int16_t>(options.typeFonts[object_->GetType()])).font;
  row.colour = colour;
}

void CEditDlgTextEdit::TakeTextAndRotation() {
  CDrawText& text = static_cast<CDrawText&>(*object_);
  text.Invalidate(1);
  text.text = boxText_;
  text.direction = rows_[kRotation].text == kRotations[0] ? DirectionRight : DirectionUp;
  text.ApplyDefaults();
}

void CEditDlgTextEdit::OnBoxTextChanged() {
  EditObject([this] { TakeTextAndRotation(); }, kTypingStep);
}

void CEditDlgTextEdit::OnRowChanged(int32_t key) {
  CDrawText& text = static_cast<CDrawText&>(*object_);
  const PaneRow& row = rows_[key];
  switch (key) {
    case kRotation:
      EditObject([this] { TakeTextAndRotation(); });
      break;
    case kFont:
      // The font row reports a change of font or of colour; when neither differs from what is in
      // use, no edit is started.
      if (row.colour == text.color && IsKindFont(text.kind, row.font)) break;
      EditObject([&] {
        DesignOptions& options = sheet_->options;
        // AddFont returns the number of the font's entry, and that number, not the font, is what
        // the options keep for the kind.
        options.typeFonts[text.kind] = static_cast<uint16_t>(options.AddFont(row.font));
        text.color = row.colour;
        rows_[kColour].colour = row.colour;
        text.ApplyDefaults();
      });
      break;
    case kColour:
      EditObject([&] {
        text.color = row.colour;
        // The font row carries its own copy of the colour; left stale, it would put the old colour
        // back at the next font change.
        SetFontRow(row.colour);
        text.ApplyDefaults();
      });
      break;
    default:
      break;
  }
}
