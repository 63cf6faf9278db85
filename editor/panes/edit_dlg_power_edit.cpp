/*
 * Copies a symbol's name, direction, style, width and name visibility into the rows, and on a
 * change to any one of them writes all five back inside a single edit. Direction and style are
 * stored as positions in their word lists, so reordering a list changes what stored numbers mean.
 * The width is also copied to the sheet's options and the settings during the same edit.
 */
#include "editor/panes/edit_dlg_power_edit.h"

#include <algorithm>

#include "document/kestrolin_doc.h"
#include "platform/registry.h"
#include "schematic/draw_power.h"
#include "schematic/word_lists.h"

CEditDlgPowerEdit::CEditDlgPowerEdit() : CEditDlg(376) {
  PaneGroup& basic = rows_.AddGroup(0, L"基本");
  basic.rows.push_back(TextRow(kName, L"名称", L"电源或接地符号的网络名称"));
  basic.rows.push_back(ChoiceRow(kDirection, L"方向", L"方向", DirectionNames, L""));
  basic.rows.push_back(ChoiceRow(kStyle, L"样式", L"电源或接地符号的样式", PowerStyleNames, L""));
  basic.rows.push_back(NumberRow(kWidth, L"宽度", L"绘制符号线条的宽度", kMinWidth, kMaxWidth));
  PaneGroup& visible = rows_.AddGroup(0, L"可见性");
  visible.rows.push_back(YesNoRow(kShowName, L"名称", L"是否显示电源的名称", true));
}

void CEditDlgPowerEdit::LoadObject(CKestrolinDoc& sheet, CDrawPower& power) {
  Begin(sheet, power);
  FillRows();
  End();
}

void CEditDlgPowerEdit::Reload() { FillRows(); }

void CEditDlgPowerEdit::FillRows() {
  const CDrawPower& power = static_cast<const CDrawPower&>(*object_);
  rows_[kName].text = power.text;
  rows_[kWidth].number = power.thickness;
  WordAt(DirectionNames, power.direction, rows_[kDirection].text);
  WordAt(PowerStyleNames, power.which, rows_[kStyle].text);
  // Bit 0 alone decides: 1 and 3 both show yes, 2 shows no.
  rows_[kShowName].yes = (power.show & 1) != 0;
}

void CEditDlgPowerEdit::OnRowChanged(int32_t key) {
  // This range test relies on the Row values running from kName to kShowName without a gap.
  if (key < kName || key > kShowName) return;
  CDrawPower& power = static_cast<CDrawPower&>(*object_);
  EditObject([&] {
    power.Invalidate(1);
    power.text = rows_[kName].text;
    const int32_t direction = WordIndex(DirectionNames, rows_[kDirection].text, false);
    // A word that is not in the list gives a negative index, and the symbol keeps its direction;
    // the style below follows the same rule.
    if (direction >= 0) power.direction = static_cast<uint8_t>(direction);
    const int32_t style = WordIndex(PowerStyleNames, rows_[kStyle].text, false);
    if (style >= 0) power.which = static_cast<uint8_t>(style);
    // A width typed outside the row's range is held to it, and shown as
    // held: a symbol drawn without a line, or with a width cut to its low
    // byte, is not what was asked for.
    rows_[kWidth].number = std::clamp(rows_[kWidth].number, kMinWidth, kMaxWidth);
    // The clamp makes this cast lossless: 300 is stored as 100, where the cast alone would leave
    // 44.
    power.thickness = static_cast<uint8_t>(rows_[kWidth].number);
    power.show = rows_[kShowName].yes ? 1 : 0;
    sheet_->options.PowerThickness = power.thickness;
    CRegistry::SetInt(L"PowerThickness", power.thickness);
    power.LayoutText();
    power.Invalidate(1);
  });
}
