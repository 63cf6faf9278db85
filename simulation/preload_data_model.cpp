/*
 * Holds the rows of a component's preset data while they are edited, and writes them back as an
 * undo step. LoadRows takes the records over, the edit and button methods change only the rows
 * here, and StoreChanges writes them when Changed finds a difference. Rows count from 1, so row r
 * is rows_[r - 1], and a selection of -1 means none. SetCell reads each text into the row at once
 * and leniently; EndEdit then checks it strictly, and Refuse puts the saved row back. Methods that
 * add, remove or reorder rows call DropEdit first, since an edit is tied to a row index.
 */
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

// A type other than 0 and 2 reads as 数据, which also keeps the index inside the array.
const wchar_t* TypeText(int type) { return kTypeTexts[type == 0 || type == 2 ? type : 1]; }

std::wstring Decimal(int64_t value) { return std::to_wstring(static_cast<long long>(value)); }

// Upper-case hexadecimal without leading zeros; a negative value as its
// 64-bit two's complement. (Formatted by hand: a dialog loads 100,000 rows.)
std::wstring Hex(uint64_t value) {
  // 16 digits hold any 64-bit value. They are filled from the back, and the loop runs at least
  // once so that 0 gives "0".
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
  // wcschr also finds the terminating NUL of its set, so a NUL inside the text has to be excluded
  // separately.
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
  // wcstoull reports overflow only through errno and never clears it, so an older error would
  // otherwise be taken for one of this call.
  errno = 0;
  wchar_t* end = nullptr;
  const unsigned long long magnitude = std::wcstoull(digits.c_str(), &end, base);
  if (errno == ERANGE || end != digits.c_str() + digits.size()) return std::nullopt;
  // The negative range reaches one further: 9223372036854775808 fits only with a minus sign.
  const unsigned long long limit = static_cast<unsigned long long>(INT64_MAX) + (negative ? 1 : 0);
  if (magnitude > limit) return std::nullopt;
  // The negation is done unsigned, because negating 2^63 as a signed number would overflow.
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// A cell read as the C library reads a number: leading white space, an
// optional sign, the digits up to the first other character; too large a
// value is clamped.
int64_t ReadDecimal(const std::wstring& text) { return std::wcstoll(text.c_str(), nullptr, 10); }

int32_t ReadNumber(const std::wstring& text) {
  // Clamping comes before the cast, so 3000000000 becomes 2147483647 instead of wrapping to a
  // negative number.
  return static_cast<int32_t>(std::clamp<int64_t>(ReadDecimal(text), INT32_MIN, INT32_MAX));
}

// The 附加 cell holds the value in hexadecimal, as the pre-set tree shows it.
int32_t ReadTypeEx(const std::wstring& text) {
  const unsigned long long value = std::wcstoull(text.c_str(), nullptr, 16);
  // Saturates at FFFFFFFF and then keeps the bit pattern, so "FFFFFFFF" is stored as -1.
  return static_cast<int32_t>(static_cast<uint32_t>(std::min<unsigned long long>(value, UINT32_MAX)));
}

// 指令 0, 图形 2, any other text 1, as OK reads the 类型 text.
int32_t TypeOf(const std::wstring& text) {
  if (wcscasecmp(text.c_str(), kTypeTexts[0]) == 0) return 0;
  if (wcscasecmp(text.c_str(), kTypeTexts[2]) == 0) return 2;
  return 1;
}

std::wstring RightTrimmed(std::wstring text) {
  while (!text.empty() && std::iswspace(text.back())) text.pop_back();
  return text;
}

bool HasTrailingSpace(const wchar_t* text) {
  const size_t length = std::wcslen(text);
  return length > 0 && std::iswspace(text[length - 1]);
}

// `a` must not be null, while a null `b` counts as an empty note, matching what LoadRows makes of
// it. The address test settles notes that were loaded and never edited without reading them.
bool SameNote(const wchar_t* a, const wchar_t* b) {
  return a == b || std::wcscmp(a, b != nullptr ? b : L"") == 0;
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

CPreloadDataModel::CPreloadDataModel(platform::IUserMessages& messages) : messages_(messages) {}

CPreloadDataModel::~CPreloadDataModel() = default;

// The typed texts are duplicated, as each record owns its own; the note is a pointer that both
// records share.
CPreloadDataModel::Record CPreloadDataModel::Copy(const Record& record) {
  Record copy{record.number, record.type, record.typeEx, record.value, record.note, nullptr};
  if (record.typed) copy.typed = std::make_unique<TypedTexts>(*record.typed);
  return copy;
}

// Keeps a typed text only where it differs from how the value itself would be written. After "ff"
// the cell goes on showing "ff", while "FF" equals the written form and needs no storage. Passing
// two empty texts therefore clears the cell's typed text.
void CPreloadDataModel::SetTyped(Record& record, std::wstring TypedTexts::*cell, const std::wstring& text,
                                 const std::wstring& written) {
  if (text == written) {
    if (!record.typed) return;
    record.typed.get()->*cell = std::wstring();
    const TypedTexts& typed = *record.typed;
    // The block goes once its last text is gone, so that rows without special spelling carry no
    // allocation.
    if (typed.typeEx.empty() && typed.decimal.empty() && typed.hex.empty()) record.typed.reset();
    return;
  }
  if (!record.typed) record.typed = std::make_unique<TypedTexts>();
  record.typed.get()->*cell = text;
}

std::wstring CPreloadDataModel::Shown(const Record& record, int column) {
  const TypedTexts* typed = record.typed.get();
  switch (column) {
    case kNumberColumn:
      return std::to_wstring(record.number);
    case kTypeColumn:
      return TypeText(record.type);
    case kTypeExColumn:
      // The cast to 32 bits comes first: -1 shows as FFFFFFFF and not as sixteen digits.
      return typed != nullptr && !typed->typeEx.empty() ? typed->typeEx
                                                        : Hex(static_cast<uint32_t>(record.typeEx));
    case kDecimalColumn:
      return typed != nullptr && !typed->decimal.empty() ? typed->decimal : Decimal(record.value);
    case kHexColumn:
      return typed != nullptr && !typed->hex.empty() ? typed->hex : Hex(static_cast<uint64_t>(record.value));
    default:
      return record.note;
  }
}

std::wstring CPreloadDataModel::Cell(int row, int column) const {
  // During an edit the row already holds the lenient reading of the text, so the cell has to show
  // the text itself: "12x" stays visible while the value is 12.
  if (edit_ && edit_->row == row && edit_->column == column) return edit_->text;
  return Shown(rows_[row - 1], column);
}

PresetRow CPreloadDataModel::Row(int row) const {
  PresetRow texts;
  for (int column = 0; column < kPresetColumns; ++column) texts[column] = Cell(row, column);
  return texts;
}

std::vector<PresetRow> CPreloadDataModel::Rows() const {
  std::vector<PresetRow> rows;
  rows.reserve(rows_.size());
  for (int r = 1; r <= RecordCount(); ++r) rows.push_back(Row(r));
  return rows;
}

// Takes whatever number the text begins with and reports no error, since the text may be half
// typed. The typed spelling is cleared here and set again by EndEdit once the text has passed its
// check.
void CPreloadDataModel::ReadInto(Record& record, int column, const std::wstring& text) {
  switch (column) {
    case kNumberColumn:
      record.number = ReadNumber(text);
      break;
    case kTypeColumn:
      record.type = TypeOf(text);
      break;
    case kTypeExColumn:
      record.typeEx = ReadTypeEx(text);
      SetTyped(record, &TypedTexts::typeEx, {}, {});
      break;
    case kDecimalColumn:
      record.value = ReadDecimal(text);
      SetTyped(record, &TypedTexts::decimal, {}, {});
      break;
    case kHexColumn:
      // OK never reads the 十六进制 text.
      break;
    default:
      // A record holds only a pointer to its note, so the text is handed to notes_ rather than
      // pointed at in the caller's string.
      record.note = notes_.Intern(text);
      break;
  }
}

void CPreloadDataModel::SetCell(int row, int column, std::wstring text) {
  if (row < 1 || row > RecordCount() || column < 0 || column >= kPresetColumns) return;
  // The copy of the row is made only when the edit opens. Further changes to the same cell keep
  // it, so a refusal goes back to the state before the first of them.
  if (!edit_ || edit_->row != row || edit_->column != column)
    edit_ = CellEdit{row, column, {}, Copy(rows_[row - 1])};
  // Must run before the next line, which moves the text away.
  ReadInto(rows_[row - 1], column, text);
  edit_->text = std::move(text);
}

CPreloadDataModel::Record CPreloadDataModel::NewRow(int number, int type) const {
  return Record{number, type, 0, 0, L"", nullptr};
}

// The rows point at the notes of the loaded records instead of copying them, so those texts must
// last as long as the rows do. A null note becomes an empty text here, because later code measures
// and compares notes without a null test.
void CPreloadDataModel::LoadRows(const CDrawingObject& component) {
  DropEdit();
  loadedFrom_ = &component;
  loaded_ = component.Records().presetRows.Current();
  loadedNotes_ = component.Records().hostStrings;
  rows_.clear();
  rows_.reserve(loaded_->size());
  for (const PRODATA& record : *loaded_)
    rows_.push_back(Record{record.number, record.type, record.typeex, record.lldata,
                           record.info != nullptr ? record.info : L"", nullptr});
}

bool CPreloadDataModel::Changed() const {
  // With nothing loaded there is nothing to compare with, and any row counts as a change.
  if (!loaded_) return !rows_.empty();
  if (rows_.size() != loaded_->size()) return true;
  for (size_t i = 0; i < rows_.size(); ++i) {
    const Record& row = rows_[i];
    const PRODATA& was = (*loaded_)[i];
    // The types are compared by their texts, so a stored type 7 and a row of type 1, both 数据, are
    // no difference. Comparing the pointers is enough, as both come from the same array.
    if (row.number != was.number || TypeText(row.type) != TypeText(was.type) || row.typeEx != was.typeex ||
        row.value != was.lldata || !SameNote(row.note, was.info))
      return true;
  }
  return false;
}

// `r` is the row's position from 1, which replaces a number of 0. A type other than 0 and 2 is
// normalised to 1. The note is still the row's own text, not a copy.
PRODATA CPreloadDataModel::Stored(const Record& record, int r) const {
  return PRODATA{record.number != 0 ? record.number : r, record.type == 0 || record.type == 2 ? record.type : 1,
                 record.typeEx, record.value, const_cast<wchar_t*>(record.note)};
}

void CPreloadDataModel::StoreRows(CDrawingObject& component) const {
  PresetRows records;
  records.reserve(rows_.size());
  // The notes without trailing white space, kept until the component has
  // its own copies.
  std::list<std::wstring> trimmed;
  for (int r = 1; r <= RecordCount(); ++r) {
    PRODATA& record = records.emplace_back(Stored(rows_[r - 1], r));
    // List elements stay where they are as the list grows, so pointers put into earlier records
    // remain valid; short strings in a growing vector would move.
    if (HasTrailingSpace(record.info)) record.info = trimmed.emplace_back(RightTrimmed(record.info)).data();
  }
  component.SetProData(std::move(records));
}

CPreloadDataModel::StoreOutcome CPreloadDataModel::StoreChanges(CKestrolinDoc& sheet) const {
  CDrawingObject* component = PresetComponent(sheet);
  // Tested before the component, so an unchanged table is never reported as having no component to
  // go to.
  if (!Changed()) return StoreOutcome::kUnchanged;
  // The selection may have changed since loading; rows go back only to the component they came
  // from. Rows that were never loaded may go to whichever component is selected.
  if (component == nullptr || (loadedFrom_ != nullptr && component != loadedFrom_))
    return StoreOutcome::kNoComponent;
  sheet.StartUndoStep();
  // Recorded while the component still has its old records.
  sheet.RecordUndo(UndoEntry::kModified, component);
  StoreRows(*component);
  // What the user does next is a step of its own; the titles show the mark.
  sheet.StartUndoStep();
  sheet.RefreshTitles();
  return StoreOutcome::kStored;
}

// Sets each number to the row's position; bounds outside the table are cut, and an empty range
// does nothing.
void CPreloadDataModel::Renumber(int first, int last) {
  for (int r = std::max(first, 1); r <= std::min(last, RecordCount()); ++r) rows_[r - 1].number = r;
}

// A position of -1 or past the end appends, and any other position below 2 inserts at the top.
// With 5 rows, position 3 makes the new row number 3 and the old third row number 4. Rows above
// the new one keep the numbers they have, even edited ones.
void CPreloadDataModel::InsertRecord(int position, int type) {
  DropEdit();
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
  DropEdit();
  // Rotates only the rows down to `row`: row 3 of A B C D gives C A B D.
  std::rotate(rows_.begin(), rows_.begin() + (row - 1), rows_.begin() + row);
  rows_[0].number = 1;
  Renumber(2, RecordCount());
}

void CPreloadDataModel::MoveToBottom(int row) {
  if (row < 1 || row >= RecordCount()) return;
  DropEdit();
  // Rotates only from `row` to the end: row 2 of A B C D gives A C D B.
  std::rotate(rows_.begin() + (row - 1), rows_.begin() + row, rows_.end());
  rows_.back().number = RecordCount();
  Renumber(1, RecordCount() - 1);
}

// Only what columns 1 to 5 show changes places: the 序号 cells keep theirs.
void CPreloadDataModel::MoveUp(int row) {
  if (row <= 1 || row > RecordCount()) return;
  DropEdit();
  Record& upper = rows_[row - 2];
  Record& lower = rows_[row - 1];
  std::swap(upper.type, lower.type);
  std::swap(upper.typeEx, lower.typeEx);
  std::swap(upper.value, lower.value);
  std::swap(upper.note, lower.note);
  // The typed spellings travel with their values; left behind, they would show one row's text over
  // the other row's value.
  std::swap(upper.typed, lower.typed);
}

void CPreloadDataModel::MoveDown(int row) {
  if (row < 1 || row >= RecordCount()) return;
  // The same exchange seen from the row below; MoveUp also drops the edit.
  MoveUp(row + 1);
}

void CPreloadDataModel::RemoveRecord(int row) {
  if (row < 1 || row > RecordCount()) return;
  DropEdit();
  rows_.erase(rows_.begin() + (row - 1));
  Renumber(row, RecordCount());
}

// False when there was nothing to delete or the user did not confirm; the rows and an open edit
// are then left alone.
bool CPreloadDataModel::DeleteAll() {
  if (rows_.empty()) return false;
  if (messages_.MessageBox(kDeleteAllQuestion, kCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return false;
  DropEdit();
  rows_.clear();
  return true;
}

// A click outside the rows or columns turns into -1, which clears that part of the selection.
void CPreloadDataModel::Click(int row, int column) {
  selectedRow_ = row >= 1 && row <= RecordCount() ? row : -1;
  selectedColumn_ = column >= 0 && column < kPresetColumns ? column : -1;
  rowButtons_ = selectedRow_ != -1;
}

void CPreloadDataModel::RightClick(int row) {
  selectedRow_ = -1;
  // Kept unchecked, because InsertRecord finds a place for any number: -1 appends and 0 goes to
  // the top.
  menuRow_ = row;
}

// Without a selected column or a valid row, focus_ stays as it is; the button handlers therefore
// reset it before they call this.
void CPreloadDataModel::SetFocus(int row) {
  if (selectedColumn_ >= 0 && selectedColumn_ < kPresetColumns && row >= 1 &&
      row <= RecordCount() && row < kMaxInsertRows)
    focus_ = std::make_pair(row, selectedColumn_);
}

void CPreloadDataModel::InsertButton(int type) {
  focus_.reset();
  if (RecordCount() >= kMaxInsertRows) return;
  InsertRecord(selectedRow_, type);
  // The new row went in above the selected one, so the selection moves down to stay on the same
  // record: with row 3 selected, the new row is 3 and the selection becomes 4. Without a selection
  // the row is appended and -1 stays.
  if (selectedRow_ != -1) ++selectedRow_;
  SetFocus(selectedRow_);
}

// Uses the row of the right click and leaves the selection and focus alone.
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
  // The selection follows the record to its new row.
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
  // The selected number stays while the rows below move up, so with row 3 of 5 deleted the old row
  // 4 is selected next. Deleting row 5 of 5 leaves the selection at 5 with 4 rows, which is the
  // case of the next branch.
  if (selectedRow_ >= 0 && selectedRow_ <= count) {
    RemoveRecord(selectedRow_);
    SetFocus(selectedRow_ >= 1 && selectedRow_ <= RecordCount() ? selectedRow_ : RecordCount());
  } else if (selectedRow_ == count + 1) {
    // Steps back onto the last row before deleting it: selection 5 with 4 rows becomes 4, row 4
    // goes, and 4 is again one past the 3 rows left.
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
  // Emptied first, so that Cell answers the row's own text and not that of an earlier edit.
  edit_.reset();
  if (row >= 1 && row <= RecordCount() && column >= 0 && column < kPresetColumns)
    edit_ = CellEdit{row, column, Cell(row, column), Copy(rows_[row - 1])};
}

// The box shows over the refused text; then the row is as it was.
bool CPreloadDataModel::Refuse(const wchar_t* message) {
  messages_.MessageBox(message, kCaption, MB_OK | MB_ICONQUESTION);
  // Restores the whole row, because the lenient reading has already changed it. `before` is moved
  // out, so the edit must end right after.
  rows_[edit_->row - 1] = std::move(edit_->before);
  edit_.reset();
  return false;
}

// True means that the cell may be left, also when no edit of this cell is open; false means that
// the text was refused and the row restored.
bool CPreloadDataModel::EndEdit(int row, int column) {
  if (!edit_ || edit_->row != row || edit_->column != column || row > RecordCount()) return true;
  Record& cells = rows_[row - 1];
  // Refers into edit_, so it must not be used once the edit is reset.
  const std::wstring& text = edit_->text;
  switch (column) {
    case kTypeColumn:
      // Another type than the three goes back without a word.
      if (!IsPresetTypeText(text)) cells = std::move(edit_->before);
      break;
    case kTypeExColumn: {
      // 附加 is a 32-bit field: a larger value is refused rather than cut.
      if (!Matches(text, kHexDigits, kHexDigits)) return Refuse(kNotTypeEx);
      const std::optional<int64_t> value = Convert(text, 16);
      // FFFFFFFF is the largest value accepted; 100000000 needs a 33rd bit and is refused.
      if (!value || *value > UINT32_MAX) return Refuse(kOutOfRange);
      cells.typeEx = static_cast<int32_t>(static_cast<uint32_t>(*value));
      SetTyped(cells, &TypedTexts::typeEx, text, Hex(static_cast<uint32_t>(*value)));
      break;
    }
    case kDecimalColumn: {
      // A minus sign may stand only in front, and a plus sign is refused. A lone "-" passes this
      // test but has no digits for Convert, which then gives nothing.
      if (!Matches(text, L"0123456789-", kDigits)) return Refuse(kNotDecimal);
      const std::optional<int64_t> value = Convert(text, 10);
      if (!value) return Refuse(kOutOfRange);
      cells.value = *value;
      // "007" stores 7 and stays visible as typed.
      SetTyped(cells, &TypedTexts::decimal, text, Decimal(*value));
      // A typed 十六进制 text belonged to the old value; cleared, the cell shows the new one.
      SetTyped(cells, &TypedTexts::hex, {}, {});
      break;
    }
    case kHexColumn: {
      if (!Matches(text, L"0123456789abcdefABCDEF-", kHexDigits)) return Refuse(kNotHex);
      const std::optional<int64_t> value = Convert(text, 16);
      if (!value) return Refuse(kOutOfRange);
      // The only place where a 十六进制 text reaches the value, since ReadInto passes it over. "-1F"
      // stores -31 and stays visible as typed.
      cells.value = *value;
      SetTyped(cells, &TypedTexts::hex, text, Hex(static_cast<uint64_t>(*value)));
      SetTyped(cells, &TypedTexts::decimal, {}, {});
      break;
    }
    // 序号 and 自定义备注 take any text, and SetCell has already read it into the row.
    default:
      break;
  }
  edit_.reset();
  return true;
}

// Replaces all rows with the fields, taken one row's worth at a time; fields left over at the end
// that do not fill a row are ignored. The answer lists the cells whose number cannot be stored as
// written, with their untrimmed text. What was loaded from the component stays known, so Changed
// compares the imported rows with it.
std::vector<CPreloadDataModel::ImportChange> CPreloadDataModel::ImportFields(
    const std::vector<std::wstring>& fields) {
  DropEdit();
  rows_.clear();
  rows_.reserve(fields.size() / kPresetColumns);
  std::vector<ImportChange> changes;
  for (size_t first = 0; first + kPresetColumns <= fields.size(); first += kPresetColumns) {
    const std::wstring* cells = &fields[first];
    const int r = RecordCount() + 1;
    const auto change = [&](int column) { changes.push_back({r, column, cells[column]}); };
    const std::wstring number(TrimWhiteSpace(cells[kNumberColumn]));
    const int32_t stored = ReadNumber(number);
    // 0, a blank and a text without digits take the row's number, as OK
    // stores them: no change to tell.
    const std::optional<int64_t> whole = Convert(number, 10);
    // "12x" is no whole number but is stored as 12, and 3000000000 is clamped, so both are told.
    // "abc" gives 0 and takes the row's number without a word.
    if (whole ? *whole != stored : StartsWithDigits(number)) change(kNumberColumn);
    const std::wstring typeEx(TrimWhiteSpace(cells[kTypeExColumn]));
    const std::optional<int64_t> typeExValue = Convert(typeEx, 16);
    // A minus sign is told even where Convert accepts it, because ReadTypeEx turns "-1" into
    // FFFFFFFF.
    if (!typeEx.empty() && (!typeExValue || typeEx[0] == L'-' || *typeExValue > UINT32_MAX))
      change(kTypeExColumn);
    const std::wstring decimal(TrimWhiteSpace(cells[kDecimalColumn]));
    // ReadDecimal still stores something for such a text: 12 for "12x", or the nearest 64-bit
    // limit for a number too large.
    if (!decimal.empty() && !Convert(decimal, 10)) change(kDecimalColumn);
    // The value comes from the 十进制 text alone: 十六进制 shows what OK
    // stores of it, not the file's own field. (A 类型 that names no type,
    // stored as 数据, is told by the reading of the file.)
    rows_.push_back(Record{stored != 0 ? stored : r, TypeOf(cells[kTypeColumn]), ReadTypeEx(typeEx),
                           ReadDecimal(decimal), notes_.Intern(cells[kInfoColumn]), nullptr});
  }
  return changes;
}
