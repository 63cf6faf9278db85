/*
 * Turns the pin records of a sheet's components into a grid of editable texts and back into codes.
 * FillGrid copies the records, FillRows renders them as cells, edits change the cell texts, and
 * WriteBackRecords parses those texts into the copies, which WriteBackPins hands to the sheet.
 * Initialize has to run first, since it sets the pin count, the choice lists and the snapshot that
 * Changed compares with. The used-pin maps and the free choices are caches of the remote-pin
 * column, refreshed by a collection followed by BuildAvailablePinChoices.
 */
#include "remote/gpio_assign_model.h"

#include <algorithm>
#include <cwctype>
#include <optional>
#include <set>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "platform/registry.h"
#include "remote/trigger_pin_tables.h"
#include "schematic/draw_method.h"
#include "schematic/word_lists.h"

namespace {

// FillGrid casts an object of this type to CDrawMethod without a further check, so the value must
// stay the one that class goes by.
constexpr int32_t kComponentType = 50;
constexpr std::wstring_view kUnassigned = L"未分配";
// These words are compared with cell texts taken from the word lists, so they must match the list
// entries character for character. A type text that matches no known word is stored as code 0.
constexpr std::wstring_view kNone = L"无";
constexpr std::wstring_view kInput = L"输入";
constexpr std::wstring_view kOutput = L"输出";
constexpr std::wstring_view kGround = L"接地";
constexpr std::wstring_view kPower = L"电源";

// Codes of the electrical types.
constexpr int32_t kElecInput = 0;
constexpr int32_t kElecOutput = 1;
constexpr int32_t kElecBidirectional = 2;

// Indexed by Column, so the order here must follow that enum.
constexpr std::array<std::wstring_view, CGpioAssignModel::kColumnCount> kCaptions = {
    L"序号",     L"器件名称", L"参考编号", L"引脚编号", L"引脚名称",
    L"电气类型", L"默认电平", L"附加项",   L"触发类型", L"远程引脚编号"};

// The settings value and the options field of each column's width.
struct WidthSetting {
  const wchar_t* name;
  int32_t DesignOptions::*field;
};
// Also indexed by Column: ColumnWidths reads through the field pointer, and OnOK writes through
// the same pointer and saves under the name.
constexpr std::array<WidthSetting, CGpioAssignModel::kColumnCount> kWidthSettings = {{
    {L"GpioNumberColWidth", &DesignOptions::GpioNumberColWidth},
    {L"GpioDeviceNameColWidth", &DesignOptions::GpioDeviceNameColWidth},
    {L"GpioDeviceRefColWidth", &DesignOptions::GpioDeviceRefColWidth},
    {L"GpioPinNumColWidth", &DesignOptions::GpioPinNumColWidth},
    {L"GpioPinNameColWidth", &DesignOptions::GpioPinNameColWidth},
    {L"GpioPinTypeColWidth", &DesignOptions::GpioPinTypeColWidth},
    {L"GpioPinDefLevelColWidth", &DesignOptions::GpioPinDefLevelColWidth},
    {L"GpioPinExtraColWidth", &DesignOptions::GpioPinExtraColWidth},
    {L"GpioPinTriggerColWidth", &DesignOptions::GpioPinTriggerColWidth},
    {L"GpioTargetNumColWidth", &DesignOptions::GpioTargetNumColWidth},
}};

template <size_t N>
std::vector<std::wstring> Texts(const std::array<std::wstring_view, N>& words) {
  return std::vector<std::wstring>(words.begin(), words.end());
}

// The word at `code`, or the list's first word for a code outside it.
template <size_t N>
std::wstring WordOrFirst(const std::array<std::wstring_view, N>& words, int32_t code) {
  return std::wstring(code >= 0 && static_cast<size_t>(code) < N ? words[code] : words[0]);
}

// The position of `text` in `words`, or `otherwise`.
template <size_t N>
int32_t CodeOf(const std::array<std::wstring_view, N>& words, std::wstring_view text, int32_t otherwise) {
  const auto found = std::find(words.begin(), words.end(), text);
  return found == words.end() ? otherwise : static_cast<int32_t>(found - words.begin());
}

std::wstring Trimmed(std::wstring_view text) {
  const auto space = [](wchar_t c) { return std::iswspace(c) != 0; };
  const auto first = std::find_if_not(text.begin(), text.end(), space);
  // base() turns the reverse position into the one just past the last non-space character. For
  // text of white space alone, first is the end and last the beginning, so the test below yields
  // an empty string.
  const auto last = std::find_if_not(text.rbegin(), text.rend(), space).base();
  return first < last ? std::wstring(first, last) : std::wstring();
}

// A cell text read as a decimal number; 0 when it is none.
int32_t Number(std::wstring_view text) {
  return static_cast<int32_t>(platform::ParseInteger(text, 10));
}

// The pin number a remote-pin text names: decimal digits only, around them
// white space; none for any other text.
std::optional<int32_t> TypedPinNumber(std::wstring_view text) {
  const std::wstring digits = Trimmed(text);
  constexpr size_t kMaxDigits = 9;
  // Nine digits, at most 999999999, fit an int32_t, so the conversion below cannot overflow.
  // Leading zeros count towards the limit.
  if (digits.empty() || digits.size() > kMaxDigits) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
    return std::nullopt;
  return Number(digits);
}

// Decides in both directions, rendering and writing back, whether a pin may carry a trigger; when
// writing back it also decides whether a pull code is kept.
bool TakesPull(int32_t elec) { return elec == kElecInput || elec == kElecBidirectional; }

// Rows of these types get no remote pin from AutoAssign and keep their type in SetPinTypes.
bool IsPowerOrNone(std::wstring_view type) { return type == kGround || type == kPower || type == kNone; }

}  // namespace

// The row colours and the exceed option are copied once, so a later change of the options does not
// reach them. The remote-pin colours and the reassign options are read from the sheet at each use
// instead.
CGpioAssignModel::CGpioAssignModel(CKestrolinDoc& sheet)
    : sheet_(sheet),
      exceedAllowed_(sheet.options.AssignGpioNumExceedAllowed != 0),
      oddBackground_(sheet.options.colours[ColourKey::PINASSIGN_UNFIXODD_BKCLR]),
      evenBackground_(sheet.options.colours[ColourKey::PINASSIGN_UNFIXEVEN_BKCLR]),
      oddText_(sheet.options.colours[ColourKey::PINASSIGN_UNFIXODD_TXTCLR]),
      evenText_(sheet.options.colours[ColourKey::PINASSIGN_UNFIXEVEN_TXTCLR]),
      triggerColour_(sheet.options.colours[ColourKey::PINASSIGN_TRIGGER_BKCLR]),
      controllerColour_(sheet.options.colours[ColourKey::PINASSIGN_CNTLR_BKCLR]),
      powerColour_(sheet.options.colours[ColourKey::PINASSIGN_PWRGND_BKCLR]),
      noElecColour_(sheet.options.colours[ColourKey::PINASSIGN_NOELEC_BKCLR]) {}

// The order matters: the free choices need the full choice list and the pins in use, and FillGrid
// copies the free choices and the word lists into the cells. The snapshot comes last, so that it
// holds the finished rows.
void CGpioAssignModel::Initialize() {
  BuildRemotePinChoices();
  CollectComponentPins();
  BuildAvailablePinChoices();
  inputExtras_ = Texts(PinPullNames);
  outputExtras_ = Texts(PinDriveNames);
  levels_ = Texts(LevelNames);
  types_ = Texts(PinElectricalTypeNames);
  triggers_ = Texts(TriggerTypeNames);
  FillGrid();
  ColourRemotePinColumn();
  loaded_ = rows_;
}

const std::array<std::wstring_view, CGpioAssignModel::kColumnCount>& CGpioAssignModel::Captions() {
  return kCaptions;
}

CGpioAssignModel::Widths CGpioAssignModel::ColumnWidths() const {
  Widths widths;
  for (size_t i = 0; i < widths.size(); ++i) widths[i] = sheet_.options.*kWidthSettings[i].field;
  return widths;
}

COLORREF CGpioAssignModel::OutsideColour() const {
  return sheet_.options.colours[ColourKey::PINASSIGN_OFFBK];
}

COLORREF CGpioAssignModel::HeaderBackground() const {
  return sheet_.options.colours[ColourKey::PINASSIGN_FIXCELL_BKCLR];
}

COLORREF CGpioAssignModel::HeaderTextColour() const {
  return sheet_.options.colours[ColourKey::PINASSIGNFIXCELL_TXTCLR];
}

COLORREF CGpioAssignModel::GridLineColour() const {
  return sheet_.options.colours[ColourKey::PINASSIGN_GLINE_CLR];
}

// Rows count from 1, so row 0 wraps to a huge index and at() throws std::out_of_range, as it does
// for a row or column past the end.
const GpioCell& CGpioAssignModel::Cell(int32_t row, int32_t column) const {
  return rows_.at(static_cast<size_t>(row - 1)).cells.at(static_cast<size_t>(column));
}

GpioCell& CGpioAssignModel::Cell(int32_t row, int32_t column) {
  return rows_.at(static_cast<size_t>(row - 1)).cells.at(static_cast<size_t>(column));
}

void CGpioAssignModel::BuildRemotePinChoices() {
  remotePinCount_ = kRemotePinCount;
  BuildTriggerPinGroups();
  BuildPreferredTriggerPins();
  choices_.clear();
  // Entry 0 is the unassigned word, which makes the index equal the pin number: with 18 pins there
  // are 19 entries and entry 5 is "5".
  for (int32_t i = 0; i <= remotePinCount_; ++i) {
    choices_.push_back(i == 0 ? std::wstring(kUnassigned) : std::to_wstring(i));
  }
}

// Fills both maps together so that they agree. The text key is spelled by std::to_wstring like the
// entries of choices_, which lets BuildAvailablePinChoices look choices up directly. A number used
// twice simply overwrites its own entry.
void CGpioAssignModel::UseNumber(int32_t number) {
  usedByText_[std::to_wstring(number)] = number;
  usedByNumber_[number] = std::to_wstring(number);
}

// Reads the sheet's own records, because the grid has no rows yet at this point of Initialize.
// Numbers above the module's range are entered too, but match no choice.
void CGpioAssignModel::CollectComponentPins() {
  usedByText_.clear();
  usedByNumber_.clear();
  for (const auto& object : sheet_.objects) {
    for (const PINDATA& pin : object->Records().pinData) {
      if (pin.tnumber >= 1) UseNumber(pin.tnumber);
    }
  }
}

void CGpioAssignModel::CollectGridPins() {
  usedByText_.clear();
  usedByNumber_.clear();
  for (int32_t row = 1; row <= RowCount(); ++row) {
    const int32_t number = Number(Cell(row, kRemoteColumn).text);
    // An unassigned cell reads as 0 and is entered as "0". No choice has that text, so the
    // unassigned word stays among the free choices.
    if (number >= 0 && number <= remotePinCount_) UseNumber(number);
  }
}

void CGpioAssignModel::BuildAvailablePinChoices() {
  freeChoices_.clear();
  for (const std::wstring& choice : choices_) {
    if (usedByText_.count(choice) == 0) freeChoices_.push_back(choice);
  }
}

void CGpioAssignModel::SetComboOptions(int32_t row, int32_t column, const std::vector<std::wstring>& list) {
  GpioCell& cell = Cell(row, column);
  cell.combo = true;
  cell.options = list;
  // The cell's text is replaced by the first option. A caller that wants another text has to set
  // it afterwards; OnEndEdit uses the reset to drop an extra that belonged to the previous type.
  if (!list.empty()) cell.text = list.front();
}

void CGpioAssignModel::FillGrid() {
  records_.clear();
  componentOrdinals_.clear();
  int32_t ordinal = 0;
  for (const auto& object : sheet_.objects) {
    if (object->GetType() != kComponentType) continue;
    auto* component = static_cast<CDrawMethod*>(object.get());
    // A component without pins still takes a number, so the components shown before and after it
    // can have the same row colour.
    ++ordinal;
    // Has to come before the copy below, since the reference column is filled from the copied
    // pins.
    component->CopyReferenceToPins();
    const std::list<PINDATA> pins = component->Records().pinData;
    for (PINDATA pin : pins) {
      pin.owner = component;
      records_.push_back(pin);
      componentOrdinals_.push_back(ordinal);
    }
  }
  FillRows();
}

// Rebuilds the rows from records_ and discards the old ones, so references to cells taken before
// the call are no longer valid.
void CGpioAssignModel::FillRows() {
  rows_.clear();
  for (size_t i = 0; i < records_.size(); ++i) {
    PINDATA& pin = records_[i];
    const int32_t row = static_cast<int32_t>(i) + 1;
    // WriteBackRecords finds a record's row through this id, so it must be renewed whenever the
    // rows are rebuilt.
    pin.id = row;
    const bool odd = componentOrdinals_[i] % 2 == 1;
    const COLORREF background = odd ? oddBackground_ : evenBackground_;
    const COLORREF textColour = odd ? oddText_ : evenText_;
    COLORREF pinColour = background;
    // Later tests override earlier ones: a pin with both a trigger and a controller gets the
    // controller colour, and a power, ground or non-electrical type wins over both.
    if (pin.ttrigger != 0) pinColour = triggerColour_;
    if (pin.tcontroller != 0) pinColour = controllerColour_;
    if (pin.elec == 3 || pin.elec == 4) pinColour = powerColour_;
    if (pin.elec == 5) pinColour = noElecColour_;

    Row& added = rows_.emplace_back();
    for (int32_t column = 0; column < kColumnCount; ++column) {
      GpioCell& cell = added.cells[column];
      // The columns before the type identify the pin and are not written back, so they cannot be
      // edited.
      cell.readOnly = column < kTypeColumn;
      // Number, device, reference and remote pin keep the component's colour here. The recolouring
      // methods later read it back from the untouched cells.
      cell.background = column >= kPinNumberColumn && column <= kTriggerColumn ? pinColour : background;
      cell.textColour = textColour;
    }
    added.cells[kNumberColumn].text = std::to_wstring(row);
    added.cells[kDeviceColumn].text = pin.device;
    added.cells[kReferenceColumn].text = pin.reference;
    added.cells[kPinNumberColumn].text = pin.number;
    added.cells[kPinNameColumn].text = pin.name;

    // The lists go in first, because SetComboOptions also sets the text; the lines after them put
    // in the texts that stand for the record's codes.
    SetComboOptions(row, kTypeColumn, types_);
    SetComboOptions(row, kLevelColumn, levels_);
    // The extra code has two meanings, drive for an output and pull otherwise, so both the list
    // and the text depend on the type.
    SetComboOptions(row, kExtraColumn, pin.elec == kElecOutput ? outputExtras_ : inputExtras_);
    SetComboOptions(row, kTriggerColumn, triggers_);
    SetComboOptions(row, kRemoteColumn, freeChoices_);
    Cell(row, kTypeColumn).text = WordOrFirst(PinElectricalTypeNames, pin.elec);
    Cell(row, kLevelColumn).text = std::wstring(LevelNames[pin.deflevel == 1 ? 1 : 0]);
    Cell(row, kExtraColumn).text = pin.elec == kElecOutput ? WordOrFirst(PinDriveNames, pin.extra)
                                                           : WordOrFirst(PinPullNames, pin.extra);
    Cell(row, kTriggerColumn).text =
        TakesPull(pin.elec) ? WordOrFirst(TriggerTypeNames, pin.ttrigger) : std::wstring(kNone);
    // Without the exceed option, a stored number that is no remote pin number shows as unassigned;
    // writing the rows back then stores 0 for it.
    const bool shown = exceedAllowed_ ? pin.tnumber > 0 : IsRemotePinNumber(pin.tnumber);
    Cell(row, kRemoteColumn).text = shown ? std::to_wstring(pin.tnumber) : std::wstring(kUnassigned);
  }
}

void CGpioAssignModel::ColourRemotePinColumn() {
  ColourTable& colours = sheet_.options.colours;
  for (int32_t row = 1; row <= RowCount(); ++row) {
    GpioCell& cell = Cell(row, kRemoteColumn);
    const std::wstring text = Trimmed(cell.text);
    if (text == kUnassigned) {
      cell.background = colours[ColourKey::PINASSIGN_UNASSIGNED_BKCLR];
      continue;
    }
    // Read as unsigned: a negative number counts as beyond the module.
    const auto number = static_cast<uint32_t>(Number(text));
    // With 18 pins, 18 gets the assigned colour and 19 the exceed colour; -1 becomes 4294967295
    // and so counts as exceeding too.
    cell.background = number <= static_cast<uint32_t>(remotePinCount_)
                          ? colours[ColourKey::PINASSIGN_ASSIGNED_BKCLR]
                          : colours[ColourKey::PINASSIGN_EXCEED_BKCLR];
  }
}

// Needs rows_ to match records_, one row per record id. The type is parsed first, because it
// decides how the extra, the trigger and the remote pin are read.
void CGpioAssignModel::WriteBackRecords() {
  for (PINDATA& pin : records_) {
    const int32_t row = pin.id;
    const std::wstring& type = Cell(row, kTypeColumn).text;
    // The codes mirror the tests in FillRows: 3 is ground, 4 power and 5 no electrical type. Any
    // other text falls to 0, the input.
    pin.elec = type == kOutput ? 1 : type == L"双向" ? 2 : type == kNone ? 5 : type == kPower ? 4 : type == kGround ? 3 : 0;
    pin.deflevel = Cell(row, kLevelColumn).text == L"低" ? 0 : 1;
    const std::wstring& extra = Cell(row, kExtraColumn).text;
    const std::wstring& trigger = Cell(row, kTriggerColumn).text;
    if (pin.elec == kElecOutput) {
      pin.extra = extra == L"开漏" ? 1 : 0;
    } else {
      pin.extra = TakesPull(pin.elec) ? CodeOf(PinPullNames, extra, 0) : 0;
    }
    pin.ttrigger = TakesPull(pin.elec) ? CodeOf(TriggerTypeNames, trigger, 0) : 0;
    // Ground, power and non-electrical pins take no remote pin, so a number still standing in the
    // cell is dropped here.
    if (pin.elec >= 3) {
      pin.tnumber = 0;
      continue;
    }
    // The unassigned word is no number and reads as 0, which is the stored form of an unassigned
    // pin.
    pin.tnumber = Number(Cell(row, kRemoteColumn).text);
    if (!exceedAllowed_ && (pin.tnumber < 0 || pin.tnumber > remotePinCount_)) pin.tnumber = 0;
  }
}

void CGpioAssignModel::WriteBackPins() {
  WriteBackRecords();
  sheet_.ApplyPinAssignment(records_);
}

// Bulk changes such as OnUnassignAll do not refresh the free choices themselves, so a click
// recollects them from the grid.
void CGpioAssignModel::OnGridClick() {
  CollectGridPins();
  BuildAvailablePinChoices();
  ColourRemotePinColumn();
}

void CGpioAssignModel::OnBeginEdit(int32_t row, int32_t column) {
  if (row < 1 || row > RowCount() || column != kRemoteColumn) return;
  GpioCell& cell = Cell(row, column);
  // There is one saved text for the whole grid, so edits must not overlap, and this call must
  // precede the OnEndEdit or OnEditCancelled that restores from it.
  savedText_ = cell.text;
  // The free pins and the cell's own, in the order of their numbers: an
  // edit left without a choice keeps the pin the cell holds.
  std::vector<std::wstring> options = freeChoices_;
  if (std::find(options.begin(), options.end(), cell.text) == options.end()) {
    const int32_t own = Number(cell.text);
    // The own pin goes before the first larger number: with 2, 5 and 9 free, a cell holding 7
    // gives 2, 5, 7, 9. The unassigned word reads as 0 and stays in front.
    const auto after = std::find_if(options.begin(), options.end(),
                                    [own](const std::wstring& option) { return Number(option) > own; });
    options.insert(after, cell.text);
  }
  cell.options = std::move(options);
}

std::wstring CGpioAssignModel::OnEndEdit(int32_t row, int32_t column) {
  if (row < 1 || row > RowCount()) return {};
  // The typed text is checked and normalised before anything else, so a refused edit leaves the
  // used pins and the other rows alone.
  if (column == kRemoteColumn) {
    const std::wstring refusal = TakeRemotePinText(row);
    if (!refusal.empty()) return refusal;
  }
  const std::wstring text = Trimmed(Cell(row, column).text);
  if (column == kRemoteColumn) {
    const bool noReassign = sheet_.options.ReassignNotAllowed != 0;
    const bool autoUnassign = sheet_.options.AutoUnassignOther != 0;
    // Runs before the collection, so that the number the cell falls back to is the one counted as
    // used. With reassignment allowed, neither duplicate rule applies and two rows may share a
    // pin.
    if (noReassign && !autoUnassign) RevertDuplicate(row, text);
    CollectGridPins();
    BuildAvailablePinChoices();
    // Can follow the collection: the pin is still held by this row, so clearing it in other rows
    // leaves the used pins as collected.
    if (noReassign && autoUnassign) UnassignDuplicates(row, text);
    ColourRemotePinColumn();
  } else if (column == kTypeColumn) {
    // An output has drive words instead of pull words and no trigger, so both cells are reset to
    // match the new type.
    if (text == kOutput) {
      SetComboOptions(row, kExtraColumn, outputExtras_);
      Cell(row, kTriggerColumn).text = kNone;
    } else if (text == kNone || text == kPower) {
      Cell(row, kTriggerColumn).text = kNone;
    } else {
      SetComboOptions(row, kExtraColumn, inputExtras_);
    }
    // Follows the text changes above, since the colour depends on the trigger text as well as the
    // type.
    RecolourRowForType(row);
  } else if (column == kTriggerColumn) {
    RecolourRowForTrigger(row);
  }
  return {};
}

// OK stores only "未分配" or a pin number of the module (with the exceed
// option, any pin number): any other typed text is refused when the edit
// ends, so that the cell never shows what would not be stored.
std::wstring CGpioAssignModel::TakeRemotePinText(int32_t row) {
  GpioCell& cell = Cell(row, kRemoteColumn);
  if (Trimmed(cell.text) == kUnassigned) {
    cell.text = kUnassigned;
    return {};
  }
  const std::optional<int32_t> pin = TypedPinNumber(cell.text);
  if (pin && (exceedAllowed_ ? *pin > 0 : *pin >= 1 && *pin <= remotePinCount_)) {
    // Stores the plain spelling, so " 007 " becomes "7". The duplicate checks and the lookup in
    // the free choices compare texts and would miss the other spelling.
    cell.text = std::to_wstring(*pin);
    return {};
  }
  cell.text = savedText_;
  ColourRemotePinColumn();
  return exceedAllowed_ ? std::wstring(L"远程引脚编号只能是“未分配”或大于0的引脚号")
                        : platform::FormatW(L"远程引脚编号只能是“未分配”或1到%d的引脚号", remotePinCount_);
}

void CGpioAssignModel::OnEditCancelled(int32_t row, int32_t column) {
  if (row < 1 || row > RowCount() || column != kRemoteColumn) return;
  Cell(row, column).text = savedText_;
  ColourRemotePinColumn();
}

void CGpioAssignModel::OnEditClosed(int32_t row, int32_t column) {
  if (row >= 1 && row <= RowCount() && column == kRemoteColumn) ColourRemotePinColumn();
}

std::wstring CGpioAssignModel::RemoteText(int32_t row) const { return Trimmed(Cell(row, kRemoteColumn).text); }

// The edited row gives way: it returns to its text from before the edit, and the row that already
// held the pin keeps it. Several rows may be unassigned, so that word is no duplicate.
void CGpioAssignModel::RevertDuplicate(int32_t row, const std::wstring& text) {
  if (text == kUnassigned) return;
  for (int32_t other = 1; other <= RowCount(); ++other) {
    if (other != row && RemoteText(other) == text) {
      Cell(row, kRemoteColumn).text = savedText_;
      return;
    }
  }
}

// The opposite rule to RevertDuplicate: the edited row keeps the pin and the other rows holding it
// lose it.
void CGpioAssignModel::UnassignDuplicates(int32_t row, const std::wstring& text) {
  if (text == kUnassigned) return;
  for (int32_t other = 1; other <= RowCount(); ++other) {
    if (other != row && RemoteText(other) == text) Cell(other, kRemoteColumn).text = kUnassigned;
  }
}

// Leaves the number, device and reference cells alone, because the recolouring methods take the
// component's base colour from them.
void CGpioAssignModel::SetRowColour(int32_t row, COLORREF colour) {
  for (int32_t column = kPinNumberColumn; column <= kTriggerColumn; ++column) {
    Cell(row, column).background = colour;
  }
}

void CGpioAssignModel::RecolourRowForType(int32_t row) {
  const std::wstring& type = Cell(row, kTypeColumn).text;
  // The number cell still has the component's colour from FillRows, which serves when neither the
  // type nor a trigger asks for another one.
  COLORREF colour = Cell(row, kNumberColumn).background;
  if (type == kGround || type == kPower) {
    colour = powerColour_;
  } else if (type == kNone) {
    colour = noElecColour_;
  } else if (Cell(row, kTriggerColumn).text != kNone) {
    colour = triggerColour_;
  }
  SetRowColour(row, colour);
}

void CGpioAssignModel::RecolourRowForTrigger(int32_t row) {
  const bool trigger = Cell(row, kTriggerColumn).text != kNone && Cell(row, kTypeColumn).text == kInput;
  SetRowColour(row, trigger ? triggerColour_ : Cell(row, kReferenceColumn).background);
}

void CGpioAssignModel::OnUnassignAll() {
  for (int32_t row = 1; row <= RowCount(); ++row) Cell(row, kRemoteColumn).text = kUnassigned;
  ColourRemotePinColumn();
}

void CGpioAssignModel::SetPinTypes(std::wstring_view type, bool allRows) {
  for (int32_t row = 1; row <= RowCount(); ++row) {
    if (IsPowerOrNone(Cell(row, kTypeColumn).text)) continue;
    // Unless all rows are asked for, a row with a remote pin keeps its type; the unassigned word
    // reads as 0 and lets the row through.
    if (!allRows && Number(Cell(row, kRemoteColumn).text) != 0) continue;
    Cell(row, kTypeColumn).text = type;
  }
  ColourRemotePinColumn();
}

void CGpioAssignModel::AutoAssign(bool full) {
  // Writing the texts to the records and rendering them again normalises the grid: power, ground
  // and non-electrical rows lose their number, and rows that take no trigger show none. Edits made
  // so far survive, and the sheet is not touched.
  WriteBackRecords();
  FillRows();
  std::set<int32_t> used;
  for (int32_t row = 1; row <= RowCount(); ++row) {
    std::wstring& text = Cell(row, kRemoteColumn).text;
    const int32_t number = Number(text);
    // A partial run keeps the numbers already set and reserves them. A full run clears the column,
    // so the set of used pins starts empty.
    if (!full && text != kUnassigned && number > 0) {
      used.insert(number);
    } else {
      text = kUnassigned;
    }
  }
  const auto take = [&](int32_t row, int32_t pin) {
    Cell(row, kRemoteColumn).text = std::to_wstring(pin);
    used.insert(pin);
  };
  // Trigger rows first: the preferred pins, then the lowest pin that the
  // pair rule allows.
  for (int32_t row = 1; row <= RowCount(); ++row) {
    const std::wstring& type = Cell(row, kTypeColumn).text;
    const bool trigger = Cell(row, kTriggerColumn).text != kNone && (type == kInput || type == L"双向");
    if (!trigger || (!full && Cell(row, kRemoteColumn).text != kUnassigned)) continue;
    bool served = false;
    if (!PreferredTriggerPins.empty()) {
      for (int32_t pin : PreferredTriggerPins.front()) {
        // In a partial run the set can hold pins kept from before, so a preferred pin must also
        // pass CanUseTriggerPin. A full run takes the preferred pins in list order, skipping those
        // already taken.
        if (used.count(pin) == 0 && (full || CanUseTriggerPin(pin, used))) {
          take(row, pin);
          served = true;
          break;
        }
      }
    }
    for (int32_t pin = 1; !served && pin <= remotePinCount_; ++pin) {
      if (used.count(pin) == 0 && CanUseTriggerPin(pin, used)) {
        take(row, pin);
        served = true;
      }
    }
  }
  // Every other row that can carry a pin: the lowest free one.
  for (int32_t row = 1; row <= RowCount(); ++row) {
    // A trigger row that found no pin above is still unassigned and takes part here as well. When
    // all pins are used, the remaining rows stay unassigned.
    if (Cell(row, kRemoteColumn).text != kUnassigned || IsPowerOrNone(Cell(row, kTypeColumn).text)) continue;
    for (int32_t pin = 1; pin <= remotePinCount_; ++pin) {
      if (used.count(pin) == 0) {
        take(row, pin);
        break;
      }
    }
  }
  CollectGridPins();
  BuildAvailablePinChoices();
  ColourRemotePinColumn();
}

// Goes through the rows in order and compares each trigger pin with those met before it, so a
// conflict is filed under the later row. If a group held 2 and 3, with row 1 on pin 2 and row 4 on
// pin 3, the message would show 4[2 3].
std::wstring CGpioAssignModel::CheckAssignment() const {
  std::set<int32_t> triggerPins;
  std::map<int32_t, std::set<int32_t>> conflicts;
  // Tells whether a pin already belongs to a reported group, which keeps further rows from
  // reporting the same group again.
  const auto recorded = [&](int32_t pin) {
    return std::any_of(conflicts.begin(), conflicts.end(),
                       [pin](const auto& conflict) { return conflict.second.count(pin) != 0; });
  };
  for (int32_t row = 1; row <= RowCount(); ++row) {
    const int32_t number = Number(Cell(row, kRemoteColumn).text);
    if (Cell(row, kTriggerColumn).text == kNone || Cell(row, kRemoteColumn).text == kUnassigned ||
        number < 1 || number > remotePinCount_) {
      continue;
    }
    // Inserted before the groups are searched; the row's own number is skipped there, so two rows
    // on one pin are not a conflict by themselves.
    triggerPins.insert(number);
    bool found = false;
    for (const std::set<int32_t>& group : TriggerPinGroups) {
      if (found || group.count(number) == 0) continue;
      for (int32_t member : group) {
        if (member == number || triggerPins.count(member) == 0 || recorded(member)) continue;
        conflicts.emplace(row, group);
        found = true;
        break;
      }
    }
  }
  if (conflicts.empty()) return L"未发现引脚分配问题\n";
  std::wstring message = L"已发现引脚分配问题\n";
  message += L"不能同时分配的触发引脚组(格式:行号[引脚组编号]):";
  for (const auto& [row, group] : conflicts) {
    std::wstring entry = platform::FormatW(L"%d[", row);
    for (int32_t pin : group) entry += platform::FormatW(L"%d ", pin);
    entry = Trimmed(entry);
    message += entry + L"] ";
  }
  if (!triggerPins.empty()) {
    message += L"\n其他可优先分配的触发引脚号:";
    if (!PreferredTriggerPins.empty()) {
      for (int32_t pin : PreferredTriggerPins.front()) {
        // Goes by the last collection and not by the cells, so edits not yet collected do not show
        // in this list.
        if (usedByNumber_.count(pin) == 0) message += platform::FormatW(L" %d ", pin);
      }
    }
  }
  return message;
}

void CGpioAssignModel::OnOK(const Widths& widths) {
  // Widths are kept even when no row has changed, so this comes before the early return.
  for (size_t i = 0; i < widths.size(); ++i) {
    sheet_.options.*kWidthSettings[i].field = widths[i];
    CRegistry::SetInt(kWidthSettings[i].name, widths[i]);
  }
  // Writing back can alter records by itself, for example by setting a number outside the module's
  // range to 0, so unchanged rows must not get that far.
  if (!Changed()) return;
  WriteBackPins();
  // The assignment is part of the design: it is saved with it.
  sheet_.MarkDesignModified();
}

bool CGpioAssignModel::Changed() const {
  if (rows_.size() != loaded_.size()) return true;
  for (size_t row = 0; row < rows_.size(); ++row) {
    // Compares texts from the type to the remote pin, the columns a user can edit. Colours and
    // option lists are left out, since they change without an edit of the row.
    for (int32_t column = kTypeColumn; column <= kRemoteColumn; ++column) {
      if (rows_[row].cells[column].text != loaded_[row].cells[column].text) return true;
    }
  }
  return false;
}
