/*
 * Lets the colours of a sheet be edited on a private copy and written back in one step. Rows
 * describes what the grid shows, while Colour, SetColour and RestoreDefaults touch only the copy.
 * Apply compares the copy with the sheet, replaces the sheet's table, saves it and marks the
 * design when something differed. Dropping the model without Apply therefore leaves the sheet as
 * it was.
 */
#include "app/colours_model.h"

#include "document/kestrolin_doc.h"

const std::vector<CColoursModel::Row>& CColoursModel::Rows() {
  using namespace ColourKey;
  // A null group means that the row belongs to the nearest named group above it, so order matters:
  // a row moved to the front of its group must take over the group's name, or it would join the
  // group before.
  static const std::vector<Row> rows = {
      {L"环境", L"原理图页周边", OFFPAGE_COLOR, L"原理图页周边颜色"},
      {nullptr, L"原理图页背景", PAGE_COLOR, L"原理图页背景颜色"},
      {nullptr, L"栅格", GRID_COLOR, L"栅格颜色"},
      {nullptr, L"选择", SELECTED_COLOR, L"对象被选中时呈现的颜色"},
      {nullptr, L"可选择", ID_SELECTABLE_COLOR, L"当鼠标移动到可选中对象上方时呈现的颜色"},
      {L"对象", L"连线", WIRE_COLOR, L"电气相关连线的颜色"},
      {nullptr, L"结点", JUNCTION_COLOR, L"结点颜色"},
      {nullptr, L"电源", POWER_COLOR, L"电源符号的颜色"},
      {nullptr, L"引脚", PIN_COLOR, L"元件引脚的颜色"},
      {nullptr, L"引脚热点", PIN_HOT_SPOT_COLOR,
       L"添加引脚对象时可连线点出现的小矩形框（元件对象中的引脚不显示热点）"},
      {nullptr, L"元件名称", DEVICE_NAME_COLOR, L"元件名称颜色"},
      {nullptr, L"参考编号", REFERENCE_COLOR, L"元件参考编号的颜色"},
      {nullptr, L"元件引脚编号", PIN_NUMBER_COLOR, L"元件引脚编号颜色"},
      {nullptr, L"元件引脚名称", PIN_NAME_COLOR, L"元件引脚名称颜色"},
      {nullptr, L"网络名称", NET_NAME_COLOR, L"网络名称名称颜色"},
      {nullptr, L"自由文本", TEXT_TEXT_COLOR, L"自由文本的前景颜色"},
      {nullptr, L"自由文本填充", TEXT_FILL_COLOR, L"自由文本的背景颜色"},
      {nullptr, L"多行文本", NOTETEXT_TEXT_COLOR, L"多行文本的前景颜色"},
      {nullptr, L"多行文本填充", NOTETEXT_FILL_COLOR, L"多行文本的背影颜色"},
      {nullptr, L"多行文本外框", NOTETEXT_LINE_COLOR, L"多行文本的外框颜色"},
      {L"预置数据表格", L"表格背景", PRODATA_OFFTABLE_BKCLR, L"单元格之外（无内容）区域的颜色"},
      {nullptr, L"固定单元格背景", PRODATA_FIXCELL_BKCLR, L"固定单元格的背景颜色（通常是第一行）"},
      {nullptr, L"固定单元格文本", PRODATA_FIXCELL_TXTCLR, L"固定单元格内的文字（前景）颜色"},
      {nullptr, L"非固定单元格背景", PRODATA_UNFIXCELL_BKCLR, L"非固定单元格的背景颜色"},
      {nullptr, L"非固定单元格文本", PRODATA_UNFIXCELL_TXTCLR, L"非固定单元格内的文字（前景）颜色"},
      {nullptr, L"栅格线", PRODATA_GLINE_CLR, L"栅格线的颜色"},
      {L"引脚分配表格", L"表格背景", PINASSIGN_OFFBK, L"单元格之外（无内容）区域的颜色"},
      {nullptr, L"固定单元格背景", PINASSIGN_FIXCELL_BKCLR, L"固定单元格的背景颜色（通常是第一行）"},
      {nullptr, L"固定单元格文本", PINASSIGNFIXCELL_TXTCLR, L"固定单元格内的文字（前景）颜色"},
      {nullptr, L"元件背景（奇数）", PINASSIGN_UNFIXODD_BKCLR, L"奇数元件对应所有引脚行的背景颜色"},
      {nullptr, L"元件背景（偶数）", PINASSIGN_UNFIXEVEN_BKCLR, L"偶数元件对应所有引脚行的背景颜色"},
      {nullptr, L"元件文本（奇数）", PINASSIGN_UNFIXODD_TXTCLR, L"奇数元件对应所有引脚行的文本颜色"},
      {nullptr, L"元件文本（偶数）", PINASSIGN_UNFIXEVEN_TXTCLR, L"偶数元件对应所有引脚行的文本颜色"},
      {nullptr, L"栅格线", PINASSIGN_GLINE_CLR, L"栅格线的颜色"},
      {nullptr, L"未分配引脚单元", PINASSIGN_UNASSIGNED_BKCLR, L"未分配远程模块引脚编号的单元格颜色"},
      {nullptr, L"已分配引脚单元", PINASSIGN_ASSIGNED_BKCLR,
       L"已分配与当前选择平台适配的远程模块引脚编号的单元格颜色"},
      {nullptr, L"已分配但未适配引脚单元", PINASSIGN_EXCEED_BKCLR,
       L"已分配远程模块引脚编号，但是引脚编号与当前选择的平台不适配的单元格颜色。例如，引脚编号超出范围"},
      {nullptr, L"已设置触发类型的引脚", PINASSIGN_TRIGGER_BKCLR,
       L"如果元件的某个引脚已经设置触发类型，引脚分配时将显示不同颜色以提醒优先分配"},
      {nullptr, L"已设置控制器类型的引脚", PINASSIGN_CNTLR_BKCLR,
       L"如果元件的某个引脚已经设置控制器类型，引脚分配时将显示不同颜色以提醒优先分配。"
       L"如果某个引脚同时还设置了触发类型，则以此颜色为准"},
      {nullptr, L"已设置电源类型的引脚", PINASSIGN_PWRGND_BKCLR, L"设置为电源或接地类型的引脚将显示不同颜色提醒"},
      {nullptr, L"无电气类型的引脚", PINASSIGN_NOELEC_BKCLR, L"没有电气类型的引脚将显示不同颜色提醒"},
      {L"动画", L"正电压", POS_VOLTAGE_COLOR, L"正电压颜色"},
      {nullptr, L"公共地", GROUND_VOLTAGE_COLOR, L"公共地颜色"},
      {nullptr, L"负电压", NEG_VOLTAGE_COLOR, L"负电压颜色"},
      {nullptr, L"逻辑'1'", LOGIC_HIGH_COLOR, L"数字逻辑高电平颜色"},
      {nullptr, L"逻辑'0'", LOGIC_LOW_COLOR, L"数字逻辑低电平颜色"},
      {nullptr, L"不定逻辑'?'", LOGIC_UNKNOW_COLOR, L"数字不定逻辑颜色"},
  };
  return rows;
}

// The sheet is held by reference and must outlive the model; its colours are copied.
CColoursModel::CColoursModel(CKestrolinDoc& sheet) : sheet_(sheet), edited_(sheet.options.colours) {}

// edited_ is mutable, so this const method can index it through the same operator that SetColour
// assigns through.
COLORREF CColoursModel::Colour(ColourId id) const { return edited_[id]; }

void CColoursModel::SetColour(ColourId id, COLORREF colour) { edited_[id] = colour; }

void CColoursModel::RestoreDefaults() { edited_.SetDefaults(); }

void CColoursModel::Apply() {
  ColourTable& sheetColours = sheet_.options.colours;
  bool changed = false;
  // Ids run from 1 to kColourCount inclusive. Looping over Rows() instead would miss a colour
  // without a row that RestoreDefaults changed. The final values are compared, not the edits, so a
  // colour changed and then set back counts as unchanged.
  for (ColourId id = 1; id <= kColourCount; ++id) changed = changed || sheetColours[id] != edited_[id];
  // Must follow the comparison, which would otherwise find both tables equal. The sheet gets its
  // own copy, so edited_ stays usable and a second Apply without edits finds no change.
  sheetColours = ColourTable(edited_);
  // Runs even when nothing changed; only the modified mark depends on the comparison.
  sheetColours.SaveToRegistry();
  if (changed) sheet_.MarkDesignModified();
}
