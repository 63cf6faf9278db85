/*
 * Shows a pin's fields as rows and writes edits straight back to it. FillRows turns the pin's
 * codes into words and TakeCode turns words back into codes. OnRowChanged sends the text, number
 * and yes/no rows, and the direction, to ApplyRows, which stores the whole set and makes part of
 * it the sheet's defaults. The other lists change one code each, with the electrical type and the
 * controller also clearing codes that depend on them. Each change to the pin's fields runs inside
 * EditObject.
 */
#include "editor/panes/edit_dlg_pin_edit.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "document/kestrolin_doc.h"
#include "platform/registry.h"
#include "schematic/draw_pin.h"
#include "schematic/word_lists.h"

namespace {

// Electrical types that take no trigger, and those that take no controller.
constexpr int32_t kOutput = 1;
// Codes 0 and 2 keep both trigger and controller, code 1 loses only the trigger, and codes from 3
// up lose both.
constexpr int32_t kFirstPassive = 3;

// The row shows the word of `code`, or nothing for a code outside the list,
// so that a later edit does not write another pin's word into this one.
void ShowCode(PaneRow& row, std::span<const std::wstring_view> words, int32_t code) {
  // This matters because ApplyRows reads the direction, shape and electrical type rows even when
  // the user changed another one, such as the name.
  if (!WordAt(words, code, row.text)) row.text.clear();
}

// Stores the position of `row`'s word in `words` into `code`, letter case
// ignored; a word outside the list changes nothing.
template <typename Code>
bool TakeCode(const PaneRow& row, std::span<const std::wstring_view> words, Code& code) {
  const int32_t index = WordIndex(words, row.text, true);
  if (index < 0) return false;
  code = static_cast<Code>(index);
  return true;
}

}  // namespace

CEditDlgPinEdit::CEditDlgPinEdit() : CEditDlg(336) {
  PaneGroup& basic = rows_.AddGroup(0, L"基本");
  basic.rows.push_back(TextRow(
      kName, L"名称",
      L"引脚的名称允许为空，但是如果元件模型需要与远程模块配合使用，建议设置不重复的引脚名称（不区分"
      L"大小写），因为在模型开发的特定步骤中，使用引脚名称比引脚编号更方便"));
  basic.rows.push_back(TextRow(
      kNumber, L"编号",
      L"引脚的编号允许包含数字或字母。如果元件模型需要与远程模块配合使用，则该项不能为空，否则将无法"
      L"接收远程模型采集的数据"));
  PaneRow along = NumberRow(
      kNumberAlong, L"编号位移X",
      L"引脚编号的X位移（X表示平行于引脚的方向，Y表示垂直于引脚的方向）", -999, 999);
  along.number = 0;
  basic.rows.push_back(along);
  PaneRow across = NumberRow(
      kNumberAcross, L"编号位移Y",
      L"引脚编号的Y位移（X表示平行于引脚的方向，Y表示垂直于引脚的方向）", -999, 999);
  across.number = 0;
  basic.rows.push_back(across);
  basic.rows.push_back(NumberRow(kLength, L"长度", L"引脚的长度", 1, 999));
  basic.rows.push_back(NumberRow(kWidth, L"宽度", L"引脚的宽度", 1, 100));
  basic.rows.push_back(ChoiceRow(kDirection, L"方向", L"引脚的方向", DirectionNames, L"左"));
  basic.rows.push_back(ChoiceRow(kShape, L"形状", L"引脚的形状", NormalStyleName, L"普通"));
  PaneGroup& special = rows_.AddGroup(0, L"特殊");
  special.rows.push_back(ChoiceRow(
      kElectrical, L"电气类型",
      L"硬件模块本身不支持双向电气类型，但在模型开发过程中可以随时改变为输入或输出以实现双向引脚",
      PinElectricalTypeNames, L"输入"));
  special.rows.push_back(ChoiceRow(kDefaultLevel, L"默认电平",
                                   L"引脚默认的电平，对非输入或输入电气类型引脚无效", LevelNames,
                                   L"低"));
  special.rows.push_back(ChoiceRow(
      kTrigger, L"触发类型",
      L"触发类型表示远程模块采集数据的触发点，不同元件引脚的用途应该设置不同的触发类型。远程模块总是"
      L"会等时采集数据（“选项”菜单中可以设置采样间隔），但是对于有些边沿触发的信号（例如，时钟引脚）"
      L"，设置触发类型能够在引脚出现相应边沿时马上采集数据（不影响等时采集）。注意：远程模块能够同时"
      L"分配的边沿触发引脚有限，请在必要的情况下才设置触发类型。例如，七段LED数码管或LED点阵元件就没"
      L"有必要设置触发类型（除非你想获取所有小于等时采样间隔的电平变化）",
      TriggerTypeNames, L"无"));
  special.rows.push_back(ChoiceRow(
      kController, L"控制器",
      L"有些元件模型可能会使用到远程模块中的某些控制器，但这些控制器相关的引脚通常是固定的（而不是随"
      L"便分配某个引脚即可），如果在此设置正确的控制器类型，将有助于更加方便地分配远程模块的引脚号。"
      L"注意，此项仅用于方便引脚分配，并不影响模型的实际运行",
      SerialModeNames, L"无"));
  special.rows.push_back(ChoiceRow(
      kControllerPin, L"引脚类型",
      L"有些元件模型可能会使用到远程模块中的某些控制器，但这些控制器相关的引脚通常是固定的（而不是随"
      L"便分配某个引脚即可），如果在此设置正确的引脚类型（例如，UART控制器的引脚类型包括RX，TX等），"
      L"将有助于更加方便地分配远程模块的引脚号。注意，此项仅用于方便引脚分配，并不影响模型的实际运行",
      SerialPinRoleNames, L"无"));
  PaneGroup& visible = rows_.AddGroup(0, L"可见性");
  visible.rows.push_back(YesNoRow(kShowName, L"显示名称", L"是否显示名称", true));
  visible.rows.push_back(YesNoRow(kShowNumber, L"显示编号", L"是否显示名称", true));
  visible.rows.push_back(YesNoRow(kCentreName, L"名称居中", L"引脚名称居中显示", false));
}

CDrawPin& CEditDlgPinEdit::Pin() const { return static_cast<CDrawPin&>(*object_); }

void CEditDlgPinEdit::LoadObject(CKestrolinDoc& sheet, CDrawPin& pin) {
  Begin(sheet, pin);
  FillRows();
  pin.Invalidate(1);
  End();
}

void CEditDlgPinEdit::Reload() { FillRows(); }

void CEditDlgPinEdit::FillRows() {
  const CDrawPin& pin = Pin();
  rows_[kName].text = pin.name;
  rows_[kNumber].text = pin.number;
  rows_[kLength].number = pin.length;
  rows_[kNumberAlong].number = pin.number_posx;
  rows_[kNumberAcross].number = pin.number_posy;
  rows_[kWidth].number = pin.thickness;
  ShowCode(rows_[kDefaultLevel], LevelNames, pin.default_level);
  ShowCode(rows_[kTrigger], TriggerTypeNames, pin.trigger_type);
  ShowCode(rows_[kController], SerialModeNames, pin.cntlr_type);
  ShowCode(rows_[kControllerPin], SerialPinRoleNames, pin.cntlr_pin);
  ShowCode(rows_[kDirection], DirectionNames, pin.direction);
  ShowCode(rows_[kShape], NormalStyleName, pin.which);
  ShowCode(rows_[kElectrical], PinElectricalTypeNames, pin.elec);
  // Bit value 1 is the name and 2 the number: a show of 2 means the number alone, 3 means both.
  // ApplyRows builds the same value.
  rows_[kShowName].yes = (pin.show & 1) != 0;
  rows_[kShowNumber].yes = (pin.show & 2) != 0;
  rows_[kCentreName].yes = pin.centre_name != 0;
}

void CEditDlgPinEdit::OnRowChanged(int32_t key) {
  CDrawPin& pin = Pin();
  // A list row: its code, the pin invalidated when one matched.
  const auto take = [&](std::span<const std::wstring_view> words, auto& code) {
    // The lambdas capture locals by reference, so EditObject has to run them before it returns. A
    // word that matches nothing still passes through EditObject but leaves the pin as it was.
    EditObject([&] {
      if (TakeCode(rows_[key], words, code)) pin.Invalidate(1);
    });
  };
  switch (key) {
    case kName:
    case kShowName:
    case kNumber:
    case kShowNumber:
    case kDirection:
    case kCentreName:
    case kLength:
    case kWidth:
    case kNumberAlong:
    case kNumberAcross:
      ApplyRows();
      break;
    case kShape:
      take(NormalStyleName, pin.which);
      break;
    case kElectrical:
      ApplyElectricalType();
      break;
    case kTrigger:
      take(TriggerTypeNames, pin.trigger_type);
      break;
    case kController:
      EditObject([&] {
        if (!TakeCode(rows_[kController], SerialModeNames, pin.cntlr_type)) return;
        // Code 0 is the list's first word and leaves no controller for a pin role to belong to, so
        // the role is cleared. Its row is set by hand because nothing here refills the rows.
        if (pin.cntlr_type == 0) {
          pin.cntlr_pin = 0;
          rows_[kControllerPin].text = SerialPinRoleNames[0];
        }
        pin.Invalidate(1);
      });
      break;
    case kControllerPin:
      take(SerialPinRoleNames, pin.cntlr_pin);
      break;
    case kDefaultLevel:
      take(LevelNames, pin.default_level);
      break;
    default:
      break;
  }
}

// The new type is stored first, since the tests below look at it. Choosing code 1 for a pin with a
// trigger and a controller sets trigger_type to 0 and keeps the controller; choosing 3 sets
// trigger, controller and role to 0. Each cleared field has its row reset as well, so that pane
// and pin agree.
void CEditDlgPinEdit::ApplyElectricalType() {
  CDrawPin& pin = Pin();
  EditObject([&] {
    if (!TakeCode(rows_[kElectrical], PinElectricalTypeNames, pin.elec)) return;
    if (pin.elec >= kFirstPassive) {
      pin.cntlr_pin = 0;
      pin.cntlr_type = 0;
      rows_[kControllerPin].text = SerialPinRoleNames[0];
      rows_[kController].text = SerialModeNames[0];
    }
    if (pin.elec >= kFirstPassive || pin.elec == kOutput) {
      pin.trigger_type = 0;
      rows_[kTrigger].text = TriggerTypeNames[0];
    }
    pin.Invalidate(1);
  });
}

// A change in any one of its rows stores them all, so the rows must match the pin beforehand;
// FillRows sees to that.
void CEditDlgPinEdit::ApplyRows() {
  CDrawPin& pin = Pin();
  DesignOptions& defaults = sheet_->options;
  EditObject([&] {
    // Marks the pin as it stands before the edit. The call at the end marks it again with its new
    // name, direction and length, so both the old and the new look are covered.
    pin.Invalidate(1);
    pin.name = rows_[kName].text;
    defaults.PinName = pin.name;
    CRegistry::SetString(L"PinName", pin.name);
    pin.number = rows_[kNumber].text;
    defaults.PinNumber = pin.number;
    CRegistry::SetString(L"PinNumber", pin.number);
    pin.show = static_cast<uint8_t>((rows_[kShowName].yes ? 1 : 0) | (rows_[kShowNumber].yes ? 2 : 0));
    pin.centre_name = rows_[kCentreName].yes ? 1 : 0;
    TakeCode(rows_[kDirection], DirectionNames, pin.direction);
    // pin.length is 16 bits wide, so the cap keeps the later cast from wrapping. An entry of 40000
    // becomes 32767, 3 becomes 5, and 0 stays 0.
    int32_t length = std::min(rows_[kLength].number, 32767);
    // A pin is either without a line or at least 5 long.
    if (length != 0 && length < 5) length = 5;
    // The offsets go no lower than their rows' own limit, nor beyond the
    // pin's length.
    const int32_t along = std::clamp(rows_[kNumberAlong].number, rows_[kNumberAlong].spinMin, length);
    // At length 20 an offset of 50 becomes 20 and one of -1500 becomes -999. By now length is 0 or
    // at least 5, so the upper bound stays above the negative lower one, as std::clamp requires.
    const int32_t across = std::clamp(rows_[kNumberAcross].number, rows_[kNumberAcross].spinMin, length);
    const int32_t width = std::clamp(rows_[kWidth].number, 1, 10);
    TakeCode(rows_[kShape], NormalStyleName, pin.which);
    TakeCode(rows_[kElectrical], PinElectricalTypeNames, pin.elec);
    pin.length = static_cast<int16_t>(length);
    pin.number_posx = along;
    pin.number_posy = across;
    pin.thickness = static_cast<int16_t>(width);
    // The defaults take the limited values and not the typed ones, so a typed length of 3 is kept
    // as 5.
    defaults.PinLength = length;
    CRegistry::SetInt(L"PinLength", length);
    // Mind the names: PinNumberPos holds the offset along the pin and PinNumberPosx the one across
    // it, while on the pin itself number_posx is the offset along.
    defaults.PinNumberPos = along;
    CRegistry::SetInt(L"PinNumberPos", along);
    defaults.PinNumberPosx = across;
    CRegistry::SetInt(L"PinNumberPosx", across);
    defaults.PinWidth = width;
    CRegistry::SetInt(L"PinWidth", width);
    pin.Invalidate(1);
  });
}
