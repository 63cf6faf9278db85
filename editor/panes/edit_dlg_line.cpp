/*
 * Edits the pen that the sheet's options hold for a line's kind. FillRows copies that style into
 * pen_, a changed row alters one part of it, and ApplyPen enters the whole pen in the style table
 * and points the kind at it. The normal-style and net choices live in CDrawLine::paneOptions,
 * shared by all lines.
 */
#include "editor/panes/edit_dlg_line.h"

#include <algorithm>

#include "document/kestrolin_doc.h"
#include "schematic/draw_line.h"
#include "schematic/list_of_styles.h"
#include "schematic/word_lists.h"

CEditDlgLine::CEditDlgLine() : CEditDlg(360) {
  PaneGroup& basic = rows_.AddGroup(0, L"基本");
  basic.rows.push_back(YesNoRow(kNormalStyle, L"普通样式", L"使用普通样式", true));
  basic.rows.push_back(ColourRow(kColour, L"颜色", L"", 0));
  basic.rows.push_back(NumberRow(kWidth, L"宽度", L"连线的宽度", 1, 10));
  basic.rows.push_back(ChoiceRow(kStyle, L"样式", L"连线的样式", LineStyleNames, L""));
  basic.rows.push_back(
      YesNoRow(kApplyToNet, L"应用网络", L"将配置的参数应用于选择的整个网络", true));
}

void CEditDlgLine::LoadObject(CKestrolinDoc& sheet, CDrawLine& line) {
  Begin(sheet, line);
  FillRows();
  End();
}

void CEditDlgLine::Reload() { FillRows(); }

void CEditDlgLine::FillRows() {
  const CDrawLine& line = static_cast<const CDrawLine&>(*object_);
  DesignOptions& options = sheet_->options;
  // The pen comes from the sheet's style for this kind, not from the line itself.
  const ListOfStyles& style =
      ResolveEntry(options.styles, static_cast<int16_t>(options.typeStyles[line.kind]));
  pen_ = PENDATA{style.style, style.thickness, style.color};
  WordAt(LineStyleNames, pen_.style, rows_[kStyle].text);
  rows_[kWidth].number = pen_.width;
  rows_[kColour].colour = pen_.color;
  // The net choice is the user's, kept from one line to the next.
  CDrawLine::paneOptions.applyToNet = rows_[kApplyToNet].yes ? 1 : 0;
  rows_[kNormalStyle].yes = CDrawLine::paneOptions.normalStyle != 0;
  EnablePenRows();
}

void CEditDlgLine::EnablePenRows() {
  const bool own = !rows_[kNormalStyle].yes;
  for (const int32_t key : {kColour, kWidth, kStyle}) rows_[key].enabled = own;
}

// A change of the normal-style or net row leaves pen_ alone but still reaches ApplyPen, so the
// line's ApplyDefaults runs with the new option.
void CEditDlgLine::OnRowChanged(int32_t key) {
  const PaneRow& row = rows_[key];
  switch (key) {
    case kNormalStyle:
      CDrawLine::paneOptions.normalStyle = row.yes ? 1 : 0;
      EnablePenRows();
      break;
    case kColour:
      pen_.color = row.colour;
      break;
    case kWidth: {
      // The row takes the held number too: 0 becomes 1 and 120 becomes 99.
      const int32_t width = std::clamp(row.number, 1, 99);
      rows_[kWidth].number = width;
      // A number held to the width the line has changes nothing.
      if (width == pen_.width) return;
      pen_.width = width;
      break;
    }
    case kStyle: {
      const int32_t style = WordIndex(LineStyleNames, row.text, false);
      // A word not in the list gives a negative index and keeps the pen's style.
      if (style >= 0) pen_.style = style;
      break;
    }
    case kApplyToNet:
      CDrawLine::paneOptions.applyToNet = row.yes ? 1 : 0;
      break;
    default:
      return;
  }
  ApplyPen();
}

void CEditDlgLine::ApplyPen() {
  CDrawLine& line = static_cast<CDrawLine&>(*object_);
  EditObject([&] {
    DesignOptions& options = sheet_->options;
    // The index AddLineStyle returns becomes the kind's entry, which FillRows looks up at the next
    // load.
    options.typeStyles[line.kind] = static_cast<uint16_t>(AddLineStyle(options.styles, pen_));
    line.ApplyDefaults();
  });
}
