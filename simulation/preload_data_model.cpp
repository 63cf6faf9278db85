#include "simulation/preload_data_model.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <list>

#include "document/kestrolin_doc.h"
#include "platform/text_compare.h"
#include "platform/user_messages.h"
#include "schematic/drawing_object.h"

namespace {

constexpr int32_t kComponentType = 50;
constexpr const wchar_t* kCaption = L"提示";
constexpr const wchar_t* kNotDecimal = L"您输入的不是十进制整数,请重新输入";
constexpr const wchar_t* kNotHex = L"您输入的不是十六进制正整数,请重新输入";
constexpr const wchar_t* kNotTypeEx =
    L"您输入的不是十六进制整数,请重新输入（此项仅对部分器件有效，请参考帮助文档）";
constexpr const wchar_t* kOutOfRange = L"输入数据已经超出范围";
constexpr const wchar_t* kDeleteAllQuestion = L"确定要删除所有预置数据?";

// 指令 0, 数据 1, 图形 2.
constexpr const wchar_t* kTypeTexts[] = {L"指令", L"数据", L"图形"};

const wchar_t* TypeText(int type) { return kTypeTexts[type == 0 || type == 2 ? type : 1]; }

std::wstring Decimal(int64_t value) { return std::to_wstring(static_cast<long long>(value)); }

// Upper-case hexadecimal without leading zeros; a negative value as its
// 64-bit two's complement. (Formatted by hand: a dialog loads 100,000 rows.)
std::wstring Hex(uint64_t value) {
  wchar_t digits[16];
  wchar_t* first = std::end(digits);
  do {
    *--first = L"0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  return std::wstring(first, std::end(digits));
}

// The text is a character of `first` followed by characters of `rest` only.
bool Matches(const std::wstring& text, const wchar_t* first, const wchar_t* rest) {
  return !text.empty() && std::wcschr(first, text[0]) != nullptr && text[0] != 0 &&
         std::all_of(text.begin() + 1, text.end(),
                     [rest](wchar_t c) { return c != 0 && std::wcschr(rest, c) != nullptr; });
}

constexpr const wchar_t* kDigits = L"0123456789";
constexpr const wchar_t* kHexDigits = L"0123456789abcdefABCDEF";

// A whole text as a signed 64-bit number in `base`, a leading minus sign
// negating it; nothing when it has no digits or does not fit.
std::optional<int64_t> Convert(const std::wstring& text, int base) {
  const bool negative = !text.empty() && text[0] == L'-';
  const std::wstring digits = negative ? text.substr(1) : text;
  if (digits.empty()) return std::nullopt;
  errno = 0;
  wchar_t* end = nullptr;
  const unsigned long long magnitude = std::wcstoull(digits.c_str(), &end, base);
  if (errno == ERANGE || end != digits.c_str() + digits.size()) return std::nullopt;
  const unsigned long long limit = static_cast<unsigned long long>(INT64_MAX) + (negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// A cell read as the C library reads a number: leading white space, an
// optional sign, the digits up to the first other character; too large a
// value is clamped.
int64_t ReadDecimal(const std::wstring& text) { return std::wcstoll(text.c_str(), nullptr, 10); }

int32_t ReadNumber(const std::wstring& text) {
  return static_cast<int32_t>(std::clamp<int64_t>(ReadDecimal(text), INT32_MIN, INT32_MAX));
}

// The 附加 cell holds the value in hexadecimal, as the pre-set tree shows it.
int32_t ReadTypeEx(const std::wstring& text) {
  const unsigned long long value = std::wcstoull(text.c_str(), nullptr, 16);
  return static_cast<int32_t>(static_cast<uint32_t>(std::min<unsigned long long>(value, UINT32_MAX)));
}

// A record as the grid shows it.
PresetRow RowOf(const PRODATA& record) {
  return {std::to_wstring(record.number), TypeText(record.type), Hex(static_cast<uint32_t>(record.typeex)),
          Decimal(record.lldata), Hex(static_cast<uint64_t>(record.lldata)),
          record.info != nullptr ? record.info : L""};
}

std::wstring RightTrimmed(std::wstring text) {
  while (!text.empty() && std::iswspace(text.back())) text.pop_back();
  return text;
}

// A sign at most, then a digit: the C library reads a number from it.
bool StartsWithDigits(const std::wstring& text) {
  const size_t digit = !text.empty() && (text[0] == L'-' || text[0] == L'+') ? 1 : 0;
  return digit < text.size() && std::iswdigit(text[digit]);
}

}  // namespace

const wchar_t* PresetColumnHeader(int column) {
  static constexpr const wchar_t* kHeaders[kPresetColumns] = {L"序号", L"类型", L"附加",
                                                              L"十进制", L"十六进制", L"自定义备注"};
  return kHeaders[column];
}

bool IsPresetTypeText(const std::wstring& text) {
  return std::find(std::begin(kTypeTexts), std::end(kTypeTexts), text) != std::end(kTypeTexts);
}

CDrawingObject* PresetComponent(CKestrolinDoc& sheet) {
  if (sheet.selection.size() != 1) return nullptr;
  CDrawingObject* object = *sheet.selection.begin();
  return object->GetType() == kComponentType ? object : nullptr;
}

PresetRow CPreloadDataModel::NewRow(int number, int type) const {
  return {std::to_wstring(number), TypeText(type), L"0", L"0", L"0", L""};
}

void CPreloadDataModel::LoadRows(const CDrawingObject& component) {
  const std::list<PRODATA> records = component.GetProData();
  rows_.clear();
  rows_.reserve(records.size());
  for (const PRODATA& record : records) rows_.push_back(RowOf(record));
  loadedFrom_ = &component;
}

bool CPreloadDataModel::Changed() const {
  const std::list<PRODATA> records = loadedFrom_ != nullptr ? loadedFrom_->GetProData() : std::list<PRODATA>();
  return !std::equal(rows_.begin(), rows_.end(), records.begin(), records.end(),
                     [](const PresetRow& row, const PRODATA& record) { return row == RowOf(record); });
}

void CPreloadDataModel::StoreRows(CDrawingObject& component) const {
  component.ClearProData(1);
  for (int r = 1; r <= RecordCount(); ++r) {
    const PresetRow& row = Row(r);
    const int32_t number = ReadNumber(row[kNumberColumn]);
    int32_t type = 1;
    if (wcscasecmp(row[kTypeColumn].c_str(), kTypeTexts[0]) == 0) type = 0;
    if (wcscasecmp(row[kTypeColumn].c_str(), kTypeTexts[2]) == 0) type = 2;
    const std::wstring info = RightTrimmed(row[kInfoColumn]);
    const PRODATA record{number != 0 ? number : r, type, ReadTypeEx(row[kTypeExColumn]),
                         ReadDecimal(row[kDecimalColumn]), const_cast<wchar_t*>(info.c_str())};
    component.AddProData(record);
  }
}

CPreloadDataModel::StoreOutcome CPreloadDataModel::StoreChanges(CKestrolinDoc& sheet) const {
  CDrawingObject* component = PresetComponent(sheet);
  if (!Changed()) return StoreOutcome::kUnchanged;
  if (component == nullptr || (loadedFrom_ != nullptr && component != loadedFrom_))
    return StoreOutcome::kNoComponent;
  sheet.StartUndoStep();
  sheet.RecordUndo(UndoEntry::kModified, component);
  StoreRows(*component);
  // What the user does next is a step of its own; the titles show the mark.
  sheet.StartUndoStep();
  sheet.RefreshTitles();
  return StoreOutcome::kStored;
}

void CPreloadDataModel::Renumber(int first, int last) {
  for (int r = std::max(first, 1); r <= std::min(last, RecordCount()); ++r)
    rows_[r - 1][kNumberColumn] = std::to_wstring(r);
}

void CPreloadDataModel::InsertRecord(int position, int type) {
  const int before = RecordCount();
  int row;
  if (position == -1 || position > before) {
    row = before + 1;
  } else if (position <= 1) {
    row = 1;
  } else {
    row = position;
  }
  rows_.insert(rows_.begin() + (row - 1), NewRow(row, type));
  Renumber(row + 1, RecordCount());
}

void CPreloadDataModel::MoveToTop(int row) {
  if (row <= 1 || row > RecordCount()) return;
  std::rotate(rows_.begin(), rows_.begin() + (row - 1), rows_.begin() + row);
  rows_[0][kNumberColumn] = L"1";
  Renumber(2, RecordCount());
}

void CPreloadDataModel::MoveToBottom(int row) {
  if (row < 1 || row >= RecordCount()) return;
  std::rotate(rows_.begin() + (row - 1), rows_.begin() + row, rows_.end());
  rows_.back()[kNumberColumn] = std::to_wstring(RecordCount());
  Renumber(1, RecordCount() - 1);
}

// Only the texts of columns 1 to 5 change places: the 序号 cells keep theirs.
void CPreloadDataModel::MoveUp(int row) {
  if (row <= 1 || row > RecordCount()) return;
  for (int column = kTypeColumn; column < kPresetColumns; ++column)
    std::swap(rows_[row - 2][column], rows_[row - 1][column]);
}

void CPreloadDataModel::MoveDown(int row) {
  if (row < 1 || row >= RecordCount()) return;
  MoveUp(row + 1);
}

void CPreloadDataModel::RemoveRecord(int row) {
  if (row < 1 || row > RecordCount()) return;
  rows_.erase(rows_.begin() + (row - 1));
  Renumber(row, RecordCount());
}

bool CPreloadDataModel::DeleteAll() {
  if (rows_.empty()) return false;
  if (messages_.MessageBox(kDeleteAllQuestion, kCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return false;
  rows_.clear();
  return true;
}

void CPreloadDataModel::Click(int row, int column) {
  selectedRow_ = row >= 1 && row <= RecordCount() ? row : -1;
  selectedColumn_ = column >= 0 && column < kPresetColumns ? column : -1;
  rowButtons_ = selectedRow_ != -1;
}

void CPreloadDataModel::RightClick(int row) {
  selectedRow_ = -1;
  menuRow_ = row;
}

void CPreloadDataModel::SetFocus(int row) {
  if (selectedColumn_ >= 0 && selectedColumn_ < kPresetColumns && row >= 1 &&
      row <= RecordCount() && row < kMaxInsertRows)
    focus_ = std::make_pair(row, selectedColumn_);
}

void CPreloadDataModel::InsertButton(int type) {
  focus_.reset();
  if (RecordCount() >= kMaxInsertRows) return;
  InsertRecord(selectedRow_, type);
  if (selectedRow_ != -1) ++selectedRow_;
  SetFocus(selectedRow_);
}

void CPreloadDataModel::MenuInsert(int type) {
  if (RecordCount() < kMaxInsertRows) InsertRecord(menuRow_, type);
}

void CPreloadDataModel::MoveToTopButton() {
  focus_.reset();
  if (selectedRow_ < 0 || selectedRow_ > RecordCount()) {
    selectedRow_ = -1;
    return;
  }
  MoveToTop(selectedRow_);
  selectedRow_ = 1;
  SetFocus(1);
}

void CPreloadDataModel::MoveUpButton() {
  focus_.reset();
  if (selectedRow_ < 2 || selectedRow_ > RecordCount()) return;
  MoveUp(selectedRow_);
  SetFocus(--selectedRow_);
}

void CPreloadDataModel::MoveDownButton() {
  focus_.reset();
  if (selectedRow_ < 0 || selectedRow_ > RecordCount()) {
    selectedRow_ = -1;
    return;
  }
  MoveDown(selectedRow_);
  SetFocus(++selectedRow_);
}

void CPreloadDataModel::MoveToBottomButton() {
  focus_.reset();
  if (selectedRow_ < 0 || selectedRow_ > RecordCount()) return;
  MoveToBottom(selectedRow_);
  selectedRow_ = RecordCount();
  SetFocus(selectedRow_);
}

// After the last row is deleted the selection points one past the end, so
// that pressing again deletes the rows from the end upward.
void CPreloadDataModel::DeleteButton() {
  focus_.reset();
  const int count = RecordCount();
  if (selectedRow_ >= 0 && selectedRow_ <= count) {
    RemoveRecord(selectedRow_);
    SetFocus(selectedRow_ >= 1 && selectedRow_ <= RecordCount() ? selectedRow_ : RecordCount());
  } else if (selectedRow_ == count + 1) {
    selectedRow_ = count;
    RemoveRecord(count);
    SetFocus(RecordCount());
  } else {
    selectedRow_ = -1;
  }
}

void CPreloadDataModel::DeleteAllButton() {
  focus_.reset();
  DeleteAll();
  selectedRow_ = -1;
}

void CPreloadDataModel::BeginEdit(int row, int column) {
  if (row >= 1 && row <= RecordCount() && column >= kTypeColumn && column <= kHexColumn)
    saved_[column] = Row(row)[column];
}

bool CPreloadDataModel::Refuse(const wchar_t* message, int row, int column) {
  messages_.MessageBox(message, kCaption, MB_OK | MB_ICONQUESTION);
  rows_[row - 1][column] = saved_[column];
  return false;
}

bool CPreloadDataModel::EndEdit(int row, int column) {
  if (row < 1 || row > RecordCount()) return true;
  PresetRow& cells = rows_[row - 1];
  const std::wstring& text = cells[column];
  switch (column) {
    case kTypeColumn:
      if (!IsPresetTypeText(text)) cells[column] = saved_[column];
      break;
    case kTypeExColumn: {
      // 附加 is a 32-bit field: a larger value is refused rather than cut.
      if (!Matches(text, kHexDigits, kHexDigits)) return Refuse(kNotTypeEx, row, column);
      const std::optional<int64_t> value = Convert(text, 16);
      if (!value || *value > UINT32_MAX) return Refuse(kOutOfRange, row, column);
      break;
    }
    case kDecimalColumn: {
      if (!Matches(text, L"0123456789-", kDigits)) return Refuse(kNotDecimal, row, column);
      const std::optional<int64_t> value = Convert(text, 10);
      if (!value) return Refuse(kOutOfRange, row, column);
      cells[kHexColumn] = Hex(static_cast<uint64_t>(*value));
      break;
    }
    case kHexColumn: {
      if (!Matches(text, L"0123456789abcdefABCDEF-", kHexDigits)) return Refuse(kNotHex, row, column);
      const std::optional<int64_t> value = Convert(text, 16);
      if (!value) return Refuse(kOutOfRange, row, column);
      cells[kDecimalColumn] = Decimal(*value);
      break;
    }
    default:
      break;
  }
  return true;
}

std::vector<CPreloadDataModel::ImportChange> CPreloadDataModel::ImportFields(
    const std::vector<std::wstring>& fields) {
  rows_.clear();
  std::vector<ImportChange> changes;
  for (size_t first = 0; first + kPresetColumns <= fields.size(); first += kPresetColumns) {
    PresetRow& row = rows_.emplace_back();
    std::copy_n(fields.begin() + first, kPresetColumns, row.begin());
    const int r = RecordCount();
    const auto change = [&](int column) { changes.push_back({r, column, row[column]}); };
    const std::wstring number(TrimWhiteSpace(row[kNumberColumn]));
    const int32_t stored = ReadNumber(number);
    // 0, a blank and a text without digits take the row's number, as OK
    // stores them: no change to tell.
    const std::optional<int64_t> whole = Convert(number, 10);
    if (whole ? *whole != stored : StartsWithDigits(number)) change(kNumberColumn);
    row[kNumberColumn] = std::to_wstring(stored != 0 ? stored : r);
    const std::wstring typeEx(TrimWhiteSpace(row[kTypeExColumn]));
    const std::optional<int64_t> typeExValue = Convert(typeEx, 16);
    if (!typeEx.empty() && (!typeExValue || typeEx[0] == L'-' || *typeExValue > UINT32_MAX))
      change(kTypeExColumn);
    row[kTypeExColumn] = Hex(static_cast<uint32_t>(ReadTypeEx(typeEx)));
    const std::wstring decimal(TrimWhiteSpace(row[kDecimalColumn]));
    if (!decimal.empty() && !Convert(decimal, 10)) change(kDecimalColumn);
    // The value comes from the 十进制 text alone: 十六进制 shows what OK
    // stores of it, not the file's own field.
    const int64_t value = ReadDecimal(decimal);
    row[kDecimalColumn] = Decimal(value);
    row[kHexColumn] = Hex(static_cast<uint64_t>(value));
  }
  return changes;
}
