/*
 * Shows a component's fixed fields, flags and custom fields as rows and writes changed rows back.
 * Loading runs FillRows, which fills the fixed rows and rebuilds the custom ones. A change goes
 * one of three ways: direction and mirror set the orientation, the other fixed rows are written
 * together by ApplyRows, and a custom row writes its one field. The unlock row changes only the
 * pane. Fixed fields are found by position, custom ones by the index held in their row key, so the
 * order of the component's fields matters to both.
 */
#include "editor/panes/edit_dlg_method_edit.h"

#include <algorithm>

#include "editor/panes/field_row_rules.h"
#include "platform/text_compare.h"
#include "schematic/draw_method.h"
#include "schematic/word_lists.h"
#include "simulation/model_file.h"
#include "simulation/sim_messages.h"

namespace {

// Positions of the fixed fields every component carries.
enum Field : size_t { kNameField, kRefField, kSimTypeField, kSimFileField, kSimParamField, kValField };

// The value kinds of custom fields.
enum FieldKind : int32_t { kNumberField = 1, kYesNoField, kColourField, kFileField, kListField };

// Fields with an id of 100 or more get a row in the custom group; RebuildCustomRows passes over
// lower ids.
constexpr int32_t kCustomIds = 100;

// Null for a component with fewer fields than the index needs. Callers then show an empty or
// hidden value, or skip the write.
CComponentField* FieldAt(CDrawMethod& component, size_t index) {
  return index < component.fields.size() ? &component.fields[index] : nullptr;
}

// Turns the field's stored text into the form its kind is edited in; CustomValue is the way back.
// An unknown kind is edited as plain text.
PaneRow CustomRow(const CComponentField& field, int32_t key) {
  PaneRow row;
  row.key = key;
  row.id = field.id;
  row.label = field.name;
  row.description = field.description;
  switch (field.pt) {
    case kNumberField: {
      row.kind = RowKind::kNumber;
      row.number = ReadDecimal(field.value);
      // Without a range in the field's extra text, spin stays unset and ApplyCustomRow stores the
      // number as typed.
      if (const auto range = SpinRange(field.extra)) {
        row.spin = true;
        row.spinMin = range->first;
        row.spinMax = range->second;
      }
      break;
    }
    case kYesNoField:
      row.kind = RowKind::kYesNo;
      // Any non-zero number counts as yes, so a stored 5 shows as yes and becomes 1 or 0 only when
      // the row is changed.
      row.yes = ReadDecimal(field.value) != 0;
      break;
    case kColourField:
      row.kind = RowKind::kColour;
      row.colour = ReadHexColour(field.value);
      break;
    case kFileField:
      row.kind = RowKind::kFile;
      row.description.clear();
      row.filter = FileFilter(field.extra);
      row.text = field.value;
      break;
    case kListField:
      row.choices = ExtraChoices(field.extra);
      // A list without choices falls back to a text row, so its value can still be typed.
      row.kind = row.choices.empty() ? RowKind::kText : RowKind::kEditChoice;
      row.text = field.value;
      break;
    default:
      row.text = field.value;
      break;
  }
  return row;
}

std::wstring CustomValue(const PaneRow& row, int32_t kind) {
  switch (kind) {
    case kNumberField:
      return DecimalText(row.number);
    case kYesNoField:
      return row.yes ? L"1" : L"0";
    case kColourField:
      return ColourText(row.colour);
    default:
      return row.text;
  }
}

}  // namespace

CEditDlgMethodEdit::CEditDlgMethodEdit() : CEditDlg(345) {
  PaneGroup& part = rows_.AddGroup(0, L"元件");
  PaneRow name = TextRow(kName, L"元件名称", L"元件的名称");
  name.readOnly = true;
  part.rows.push_back(name);
  part.rows.push_back(TextRow(kReference, L"参考编号", L"元件的参考编号（位号）"));
  part.rows.push_back(TextRow(kValue, L"值", L"元件的值"));
  part.rows.push_back(ChoiceRow(kDirection, L"方向", L"元件的方向", DirectionNames, L""));
  part.rows.push_back(YesNoRow(kMirror, L"镜像", L"将元件本体镜像", false));
  part.rows.push_back(YesNoRow(kScale, L"允许缩放", L"允许将元件本体进行放大或缩小", false));
  PaneGroup& sim = rows_.AddGroup(0, L"仿真");
  sim.rows.push_back(YesNoRow(
      kSimAllow, L"参与",
      L"该元件是否参与仿真。如果你并不关心某个元件的仿真结果，可以选择在仿真序列中将其排除，如果该"
      L"元件所消耗的仿真资源非常多（除此之外的元件保持默认“参与仿真”即可），也就能够改善仿真效果及"
      L"人机交互流畅度",
      true));
  sim.rows.push_back(YesNoRow(kRunInfo, L"运行信息",
                              L"如果该元件对应的仿真模型能够输出运行信息，是否允许其显示出来。在模"
                              L"型开发过程中，显示运行信息是一种较佳的调试手段",
                              false));
  sim.rows.push_back(YesNoRow(
      kUnlock, L"允许修改",
      L"是否允许修改仿真相关的参数，仿真参数意外错误修改会导致仿真不正常，请慎重操作！", false));
  sim.rows.push_back(ChoiceRow(
      kSimType, L"类型",
      L"仿真时调用的模型类型，目前仅有动态链接库（Dynamic Link Library, DLL）", ModelKindNames,
      ModelKindNames[0]));
  sim.rows.push_back(TextRow(kSimFile, L"文件名", L"仿真时调用的文件名"));
  sim.rows.push_back(TextRow(kSimParam, L"附加参数", L"仿真时传递给模型的附加参数"));
  PaneGroup& display = rows_.AddGroup(kDisplayGroup, L"显示");
  display.rows.push_back(YesNoRow(kShowName, L"名称", L"是否显示元件的名称", false));
  display.rows.push_back(YesNoRow(kShowReference, L"参考编号", L"是否显示元件的参考编号", true));
  display.rows.push_back(YesNoRow(kShowValue, L"值", L"是否显示元件的值", true));
  display.rows.push_back(YesNoRow(kShowPinNames, L"引脚名", L"是否显示元件引脚的名称", true));
  display.rows.push_back(YesNoRow(kShowPinNumbers, L"引脚号", L"是否显示元件引脚的编号", true));
  rows_.AddGroup(kCustomGroup, L"自定义");
  // Comes last because it looks up the simulation rows added above.
  SetUnlocked();
}

CDrawMethod& CEditDlgMethodEdit::Component() const { return static_cast<CDrawMethod&>(*object_); }

void CEditDlgMethodEdit::LoadObject(CKestrolinDoc& sheet, CDrawMethod& component) {
  Begin(sheet, component);
  FillRows();
  End();
}

void CEditDlgMethodEdit::Reload() { FillRows(); }

void CEditDlgMethodEdit::FillRows() {
  CDrawMethod& component = Component();
  // rotate packs the direction in its low two bits and the mirror in the bit of value 4: 6 is
  // direction 2, mirrored.
  WordAt(DirectionNames, component.rotate & 3, rows_[kDirection].text);
  rows_[kMirror].yes = (component.rotate & 4) != 0;
  rows_[kSimAllow].yes = component.GetSimAllow() != 0;
  rows_[kRunInfo].yes = component.GetRunInfo() != 0;
  const auto shown = [&](size_t index) {
    const CComponentField* field = FieldAt(component, index);
    return field != nullptr && field->show != 0;
  };
  const auto value = [&](size_t index) {
    const CComponentField* field = FieldAt(component, index);
    return field != nullptr ? field->value : std::wstring();
  };
  rows_[kShowReference].yes = shown(kRefField);
  rows_[kShowValue].yes = shown(kValField);
  rows_[kShowName].yes = shown(kNameField);
  // Bit 2 of showOther stands for the pin numbers and bit 4 for the pin names, so 6 shows both.
  rows_[kShowPinNumbers].yes = (component.showOther & 2) != 0;
  rows_[kShowPinNames].yes = (component.showOther & 4) != 0;
  rows_[kScale].yes = component.canScale != 0;
  rows_[kReference].text = value(kRefField);
  rows_[kName].text = value(kNameField);
  rows_[kValue].text = value(kValField);
  if (EqualIgnoringCase(value(kSimTypeField), L"0")) rows_[kSimType].text = ModelKindNames[0];
  rows_[kSimFile].text = value(kSimFileField);
  rows_[kSimParam].text = value(kSimParamField);
  RebuildCustomRows();
}

// The key carries the field's index in the component, not the row's place in the group: if the
// first custom field is fields[6], its row has key kCustomKeyBase + 6. Keys therefore hold only
// until the fields change order, and the rows are built anew at each load.
void CEditDlgMethodEdit::RebuildCustomRows() {
  PaneGroup* group = rows_.Group(kCustomGroup);
  if (group == nullptr) return;
  group->rows.clear();
  const std::vector<CComponentField>& fields = Component().fields;
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].id >= kCustomIds)
      group->rows.push_back(CustomRow(fields[i], kCustomKeyBase + static_cast<int32_t>(i)));
  ++rows_.layout;
}

// Packs the two rows as FillRows unpacks them: direction 1 with mirror gives 5. A direction word
// that is not found gives 0, whatever the mirror row says.
uint8_t CEditDlgMethodEdit::OrientationFromRows() const {
  const int32_t turn = WordIndex(DirectionNames, rows_.Find(kDirection)->text, true);
  if (turn < 0) return 0;
  return static_cast<uint8_t>(turn + (rows_.Find(kMirror)->yes ? 4 : 0));
}

// Follows the unlock row alone. FillRows does not touch that row, so the choice stays from one
// component to the next.
void CEditDlgMethodEdit::SetUnlocked() {
  const bool unlocked = rows_[kUnlock].yes;
  rows_[kSimType].kind = unlocked ? RowKind::kEditChoice : RowKind::kChoice;
  rows_[kSimFile].readOnly = !unlocked;
  rows_[kSimParam].readOnly = !unlocked;
}

void CEditDlgMethodEdit::OnRowChanged(int32_t key) {
  // Custom keys start at kCustomKeyBase and have no case below, so they are taken out first.
  if (key >= kCustomKeyBase) return ApplyCustomRow(key);
  switch (key) {
    case kDirection:
    case kMirror:
      EditObject([this] {
        CDrawMethod& component = Component();
        // Invalidated on both sides of the change: once with the old orientation and layout, once
        // with the new.
        component.Invalidate(1);
        component.rotate = OrientationFromRows();
        component.UpdateLayout();
        component.Invalidate(1);
      });
      break;
    case kUnlock:
      SetUnlocked();
      break;
    case kReference:
    case kScale:
    case kSimFile:
    case kSimParam:
    case kSimType:
    case kShowName:
    case kShowReference:
    case kValue:
    case kShowValue:
    case kShowPinNames:
    case kShowPinNumbers:
    case kSimAllow:
    case kRunInfo:
      ApplyRows();
      if (key == kReference || key == kSimAllow) RefreshLists();
      break;
    default:
      break;
  }
}

// Writes all the rows it covers, not just the changed one, so they must already match the
// component, as FillRows leaves them. The whole write is one undo step.
void CEditDlgMethodEdit::ApplyRows() {
  // The model library is a plain file name in the model folder: a path
  // is refused and the row shows the stored name again.
  PaneRow& modelRow = rows_[kSimFile];
  // Only whether the name resolves matters here; the result is not kept. An empty name is
  // accepted. The test stands before EditObject so that a refused path never reaches the field,
  // while the other rows are still written.
  if (!modelRow.text.empty() && !ResolveModelFile({}, modelRow.text)) {
    const CComponentField* model = FieldAt(Component(), kSimFileField);
    modelRow.text = model != nullptr ? model->value : std::wstring();
  }
  EditObject([this] {
    CDrawMethod& component = Component();
    component.Invalidate(1);
    const auto set = [&](size_t index, auto&& write) {
      if (CComponentField* field = FieldAt(component, index)) write(*field);
    };
    // The show flags and canScale store yes as -1, while simAllow and runInfo below store 1.
    // FillRows tests them against 0, so either reads as yes.
    const auto flag = [this](int32_t key) { return rows_[key].yes ? -1 : 0; };
    set(kRefField, [&](CComponentField& f) { f.show = flag(kShowReference); });
    set(kNameField, [&](CComponentField& f) { f.show = flag(kShowName); });
    set(kValField, [&](CComponentField& f) { f.show = flag(kShowValue); });
    component.canScale = flag(kScale);
    set(kRefField, [&](CComponentField& f) { f.value = rows_[kReference].text; });
    set(kValField, [&](CComponentField& f) { f.value = rows_[kValue].text; });
    // An unlocked type row can hold a word outside the list; its negative index is stored as 0.
    const int32_t kindCode = WordIndex(ModelKindNames, rows_[kSimType].text, false);
    set(kSimTypeField, [&](CComponentField& f) { f.value = DecimalText(kindCode < 0 ? 0 : kindCode); });
    set(kSimFileField, [&](CComponentField& f) { f.value = rows_[kSimFile].text; });
    set(kSimParamField, [&](CComponentField& f) { f.value = rows_[kSimParam].text; });
    // Only bits 2 and 4 are replaced and the others are kept: 9 with pin numbers on and names off
    // becomes 11.
    component.showOther = (component.showOther & ~6u) | (rows_[kShowPinNumbers].yes ? 2u : 0u) |
                          (rows_[kShowPinNames].yes ? 4u : 0u);
    component.simAllow = rows_[kSimAllow].yes ? 1 : 0;
    component.runInfo = rows_[kRunInfo].yes ? 1 : 0;
    component.Invalidate(1);
  });
}

// Either lookup can fail, for a key past the last field or one without a row, and nothing is
// changed then.
void CEditDlgMethodEdit::ApplyCustomRow(int32_t key) {
  const size_t index = static_cast<size_t>(key - kCustomKeyBase);
  CComponentField* field = FieldAt(Component(), index);
  PaneRow* row = rows_.Find(key);
  if (field == nullptr || row == nullptr) return;
  // A number typed outside the range its field gives (the range its spin
  // buttons step within) is brought into it, and the row shows it so: the
  // component's model reads the field within that range.
  if (row->kind == RowKind::kNumber && row->spin) row->number = std::clamp(row->number, row->spinMin, row->spinMax);
  std::wstring value = CustomValue(*row, field->pt);
  // EditObject runs the change before it returns, so the captured pointer and the reference to the
  // local value are still valid.
  EditObject([field, &value] { field->value = std::move(value); });
}

// Called after a change of the reference or the simulation choice, once the component holds the
// new values. Without a host or an active view no message is sent.
void CEditDlgMethodEdit::RefreshLists() {
  IPaneHost* host = Host();
  if (host == nullptr || !host->HasActiveView()) return;
  host->SendSimMessage(WM_SIM_COMPONENT_LIST, 0, 0);
  host->SendSimMessage(WM_SIM_PRESET_TREE, 0, 3);
}
