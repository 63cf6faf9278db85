// The pre-set data dialog's rules without its window: loading and storing
// records, the checks of an edited cell, inserting, moving and deleting rows
// with the buttons and the context menu.
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "platform/user_messages.h"
#include "schematic/drawing_object.h"
#include "tests/simulation/placed_component.h"
#include "simulation/preload_data_model.h"

namespace {

// The tests drive a grid of pre-set records held as text, six cells to a row, with rows counted
// from 1. Rows come in from a component through LoadRows or as a flat list of texts through
// ImportFields. They are then edited, moved, inserted or deleted, and go back through StoreRows,
// or through StoreChanges, which first looks at the sheet's selection. The fixture shares one
// model, one component and one message recorder among its helpers, so a test can check the cells,
// the stored records and the messages shown. An edit runs in a fixed order: BeginEdit, SetCell,
// EndEdit.
struct Record {
  int number;
  int type;
  int typeex;
  long long value;
  std::wstring info;
  bool operator==(const Record&) const = default;
};

// Lets a test state a component's records as plain values and read them back in a form that
// compares with ==.
class PlacedComponent : public testing_support::PlacedComponent {
 public:
  using testing_support::PlacedComponent::PlacedComponent;
  void Set(const std::vector<Record>& records) {
    ClearProData(1);
    // PRODATA takes a non-const info pointer, hence the cast. The pointer leads into the caller's
    // strings, which the tests pass as temporaries that end with the Set call.
    for (const Record& r : records)
      AddProData(PRODATA{r.number, r.type, r.typeex, r.value, const_cast<wchar_t*>(r.info.c_str())});
  }
  std::vector<Record> Saved() const {
    std::vector<Record> records;
    // A null info becomes an empty text, because building a wstring from a null pointer is
    // undefined. A record without a note thus compares equal to one with an empty note.
    for (const PRODATA& p : GetSavedProData())
      records.push_back({p.number, p.type, p.typeex, p.lldata, p.info != nullptr ? p.info : L""});
    return records;
  }
};

class PreloadData : public ::testing::Test {
 protected:
  // The 序号 column, top to bottom.
  std::vector<std::wstring> Numbers() const {
    std::vector<std::wstring> numbers;
    for (const PresetRow& row : model_.Rows()) numbers.push_back(row[kNumberColumn]);
    return numbers;
  }
  // The 类型 column, each row's first character, as a text: "数指图".
  std::wstring Types() const {
    std::wstring types;
    for (const PresetRow& row : model_.Rows()) types += row[kTypeColumn].substr(0, 1);
    return types;
  }
  // Rows with notes "a", "b", ... to follow them as they move.
  void Notes(int count) {
    // Replaces all rows: Notes(3) gives rows numbered 1, 2, 3 with notes a, b, c, and Notes(0)
    // leaves an empty grid.
    std::vector<std::wstring> fields;
    for (int i = 0; i < count; ++i) {
      const std::wstring note(1, static_cast<wchar_t>(L'a' + i));
      fields.insert(fields.end(), {std::to_wstring(i + 1), L"数据", L"0", L"0", L"0", note});
    }
    model_.ImportFields(fields);
  }
  // Joins the notes from top to bottom. A row with an empty note adds nothing, so a newly inserted
  // row does not show in this text.
  std::wstring NoteOrder() const {
    std::wstring order;
    for (const PresetRow& row : model_.Rows()) order += row[kInfoColumn];
    return order;
  }
  std::vector<std::wstring> Shown() const {
    std::vector<std::wstring> texts;
    for (const auto& shown : messages_.shown()) texts.push_back(shown.text);
    return texts;
  }

  // Must stay declared before model_: members are built in this order, and model_ is constructed
  // with a reference to the recorder.
  platform::RecordingUserMessages messages_;
  CPreloadDataModel model_{messages_};
  PlacedComponent component_;
};

TEST_F(PreloadData, LoadsRecordsAsTextsAndStoresThemBack) {
  // The values test the widths of the hex texts. 56 is 3*16+8, so 38; -1 as a 64-bit value gives
  // sixteen F, but as a typeex gives eight; 1<<40 is a 1 followed by ten hex zeros.
  component_.Set({{10, 0, 0x1F, 56, L"功能设置"}, {20, 1, 0, -1, L""}, {30, 2, -1, 1LL << 40, L"图"}});
  model_.LoadRows(component_);
  ASSERT_EQ(model_.RecordCount(), 3);
  EXPECT_EQ(model_.Row(1), (PresetRow{L"10", L"指令", L"1F", L"56", L"38", L"功能设置"}));
  EXPECT_EQ(model_.Row(2), (PresetRow{L"20", L"数据", L"0", L"-1", L"FFFFFFFFFFFFFFFF", L""}));
  EXPECT_EQ(model_.Row(3), (PresetRow{L"30", L"图形", L"FFFFFFFF", L"1099511627776",
                                      L"10000000000", L"图"}));
  // An insert at row 2 renumbers the rows after it; row 1 keeps its number.
  model_.InsertRecord(2, 1);
  // The new row and those below it take their row index as number, so the former 20 and 30 become
  // 3 and 4.
  EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"10", L"2", L"3", L"4"}));
  model_.StoreRows(component_);
  EXPECT_EQ(component_.Saved(),
            (std::vector<Record>{{10, 0, 0x1F, 56, L"功能设置"}, {2, 1, 0, 0, L""},
                                 {3, 1, 0, -1, L""}, {4, 2, -1, 1LL << 40, L"图"}}));
  // The current records equal the saved ones.
  EXPECT_EQ(component_.GetProData().size(), 4u);
}

TEST_F(PreloadData, StoreReadsTheTextsAsTheRecordsFields) {
  // Four rows of six fields, each with something to correct. In the first, FF disagrees with the
  // decimal 12 and gives way to C; in the second, x7 has no leading digits and so becomes the
  // row's number, 2.
  const std::vector<CPreloadDataModel::ImportChange> changes =
      model_.ImportFields({L"0",    L"指令", L"a",  L"12", L"FF", L"  note  ",
                           L"x7",   L"图形", L"10", L"-3", L"0",  L"",
                           L"7",    L"Q",    L"zz", L"99999999999999999999", L"1", L"n\r",
                           L" -5x", L"数据", L"0",  L"4b", L"0",  L""});
  // The cells show what OK stores: 十六进制 the value of 十进制 alone, a
  // 序号 of 0 or without digits the row's number, a 类型 that names no
  // type 数据.
  EXPECT_EQ(model_.Rows(),
            (std::vector<PresetRow>{{L"1", L"指令", L"A", L"12", L"C", L"  note  "},
                                    {L"2", L"图形", L"10", L"-3", L"FFFFFFFFFFFFFFFD", L""},
                                    {L"7", L"数据", L"0", L"9223372036854775807", L"7FFFFFFFFFFFFFFF", L"n\r"},
                                    {L"-5", L"数据", L"0", L"4", L"4", L""}}));
  // Numbers beyond their fields and texts not wholly numbers are told.
  EXPECT_EQ(changes, (std::vector<CPreloadDataModel::ImportChange>{
                         {3, kTypeExColumn, L"zz"},
                         {3, kDecimalColumn, L"99999999999999999999"},
                         {4, kNumberColumn, L" -5x"},
                         {4, kDecimalColumn, L"4b"}}));
  // Storing cuts white space at the end of a note but keeps it at the start: "  note  " is saved
  // as "  note" and "n\r" as "n", while the grid went on showing the full texts.
  model_.StoreRows(component_);
  EXPECT_EQ(component_.Saved(),
            (std::vector<Record>{{1, 0, 0xA, 12, L"  note"},
                                 {2, 2, 0x10, -3, L""},
                                 {7, 1, 0, INT64_MAX, L"n"},
                                 {-5, 1, 0, 4, L""}}));
  // An import of no fields empties the grid, and storing an empty grid removes the records the
  // component had.
  model_.ImportFields({});
  model_.StoreRows(component_);
  EXPECT_TRUE(component_.Saved().empty());
}

// Each imported number OK cannot store as written is told; a blank cell
// and a 序号 without digits are not, as OK stores them as the guide says.
TEST_F(PreloadData, ImportTellsEveryNumberOutOfItsField) {
  // Values on both sides of each limit: 2147483647 fits the number field and passes silently,
  // while 2147483648 is brought down to it and told. The typeex field has 32 bits, so nine F are
  // cut to eight, and -1 shows as FFFFFFFF and is told as well.
  const struct {
    int column;
    const wchar_t* written;
    const wchar_t* shown;
    bool told;
  } cases[] = {
      {kNumberColumn, L"", L"1", false},
      {kNumberColumn, L"   ", L"1", false},
      {kNumberColumn, L"0", L"1", false},
      {kNumberColumn, L"abc", L"1", false},
      {kNumberColumn, L"2147483647", L"2147483647", false},
      {kNumberColumn, L"2147483648", L"2147483647", true},
      {kNumberColumn, L"-2147483649", L"-2147483648", true},
      {kNumberColumn, L"12abc", L"12", true},
      {kTypeExColumn, L"", L"0", false},
      {kTypeExColumn, L"ffffffff", L"FFFFFFFF", false},
      {kTypeExColumn, L"FFFFFFFFF", L"FFFFFFFF", true},
      {kTypeExColumn, L"-1", L"FFFFFFFF", true},
      {kDecimalColumn, L"  ", L"0", false},
      {kDecimalColumn, L"-9223372036854775808", L"-9223372036854775808", false},
      {kDecimalColumn, L"9223372036854775808", L"9223372036854775807", true},
      {kDecimalColumn, L"-9223372036854775809", L"-9223372036854775808", true},
      {kDecimalColumn, L"1.5", L"1", true},
  };
  for (const auto& c : cases) {
    // The other cells hold values that cause no report, so a reported change can come from the
    // replaced cell alone. The number 0 becomes 1, the row's index, without a report.
    std::vector<std::wstring> fields = {L"0", L"数据", L"0", L"0", L"", L""};
    fields[c.column] = c.written;
    const auto changes = model_.ImportFields(fields);
    EXPECT_EQ(model_.Row(1)[c.column], c.shown) << c.written;
    using Changes = std::vector<CPreloadDataModel::ImportChange>;
    // A report carries the row, the column and the text as it was written, not the value that
    // replaced it.
    EXPECT_EQ(changes, (c.told ? Changes{{1, c.column, c.written}} : Changes{})) << c.written;
  }
}

// OK stores changed rows into the component whose rows the dialog loaded;
// with that component no longer the one selected it stores nothing and
// says why, while rows as loaded store nothing and need no word.
TEST_F(PreloadData, OkStoresOrSaysWhyItCannot) {
  CKestrolinDoc sheet(nullptr);
  // The sheet owns both components through its object list, so these raw pointers stay valid as
  // long as the sheet does.
  auto* component = testing_support::AddPlacedComponent<PlacedComponent>(sheet);
  auto* other = testing_support::AddPlacedComponent<PlacedComponent>(sheet);
  component->Set({{1, 1, 0, 5, L""}});
  sheet.selection = {component};
  model_.LoadRows(*component);
  EXPECT_EQ(model_.StoreChanges(sheet), CPreloadDataModel::StoreOutcome::kUnchanged);
  model_.SetCell(1, kDecimalColumn, L"6");
  // Nothing selected, a different component selected, and the right one selected together with
  // another: in none of these is the loaded component the sole selection.
  for (const std::set<CDrawingObject*>& selection :
       {std::set<CDrawingObject*>{}, {other}, {component, other}}) {
    sheet.selection = selection;
    EXPECT_EQ(model_.StoreChanges(sheet), CPreloadDataModel::StoreOutcome::kNoComponent);
    EXPECT_EQ(component->Saved(), (std::vector<Record>{{1, 1, 0, 5, L""}}));
  }
  sheet.selection = {component};
  // The refused attempts have not dropped the edit, so selecting the component again is enough to
  // store the 6.
  EXPECT_EQ(model_.StoreChanges(sheet), CPreloadDataModel::StoreOutcome::kStored);
  EXPECT_EQ(component->Saved(), (std::vector<Record>{{1, 1, 0, 6, L""}}));
}

// Rows as they were loaded count as unchanged, also after a change taken
// back and after a value typed otherwise (shown as typed); a note of one
// space among them stays for OK to leave alone.
TEST_F(PreloadData, RowsAsLoadedAreUnchanged) {
  component_.Set({{15, 1, 0, 7, L" "}, {16, 1, 0, 8, L"x"}});
  model_.LoadRows(component_);
  EXPECT_FALSE(model_.Changed());
  // The two moves cancel out: the first exchanges rows 1 and 2, and moving row 2 up exchanges them
  // back. The numbers 15 and 16 stay in place throughout, so the rows equal the loaded ones again.
  model_.MoveDown(1);
  EXPECT_TRUE(model_.Changed());
  model_.MoveUp(2);
  EXPECT_FALSE(model_.Changed());
  model_.BeginEdit(1, kDecimalColumn);
  // 007 reads as 7, the loaded value, so the comparison goes by what the text means and not by its
  // characters.
  model_.SetCell(1, kDecimalColumn, L"007");
  EXPECT_TRUE(model_.EndEdit(1, kDecimalColumn));
  EXPECT_EQ(model_.Row(1)[kDecimalColumn], L"007");
  EXPECT_FALSE(model_.Changed());
  model_.SetCell(2, kInfoColumn, L"y");
  EXPECT_TRUE(model_.Changed());
}

// One edit of a row that starts with 5 as typeex and 7 in both value columns. A refused text
// therefore shows as 5, 7, 7 afterwards.
struct EditCase {
  int column;
  std::wstring text;
  // The row's 附加, 十进制 and 十六进制 after the check.
  std::wstring typeEx, decimal, hex;
  const wchar_t* message;  // null: none
};

TEST_F(PreloadData, EditedCellsAreCheckedAndARefusedTextGoesBack) {
  const wchar_t* notDecimal = L"您输入的不是十进制整数,请重新输入";
  const wchar_t* notHex = L"您输入的不是十六进制正整数,请重新输入";
  const wchar_t* notTypeEx =
      L"您输入的不是十六进制整数,请重新输入（此项仅对部分器件有效，请参考帮助文档）";
  const wchar_t* range = L"输入数据已经超出范围";
  // The message depends on the kind of fault. A lone minus has permitted characters but no value
  // and gets the range message, while 1- and an empty text count as no number. The hex column
  // takes at most 7fffffffffffffff; sixteen F are out of range there, although the grid itself
  // shows -1 that way, and -1 is to be typed with its sign.
  const std::vector<EditCase> cases = {
      {kDecimalColumn, L"-1", L"5", L"-1", L"FFFFFFFFFFFFFFFF", nullptr},
      {kDecimalColumn, L"-9223372036854775808", L"5", L"-9223372036854775808",
       L"8000000000000000", nullptr},
      {kDecimalColumn, L"9223372036854775808", L"5", L"7", L"7", range},
      {kDecimalColumn, L"-", L"5", L"7", L"7", range},
      {kDecimalColumn, L"1a", L"5", L"7", L"7", notDecimal},
      {kDecimalColumn, L"", L"5", L"7", L"7", notDecimal},
      {kDecimalColumn, L"1-", L"5", L"7", L"7", notDecimal},
      {kHexColumn, L"-1", L"5", L"-1", L"-1", nullptr},
      {kHexColumn, L"7fffffffffffffff", L"5", L"9223372036854775807", L"7fffffffffffffff", nullptr},
      {kHexColumn, L"FFFFFFFFFFFFFFFF", L"5", L"7", L"7", range},
      {kHexColumn, L"0x1", L"5", L"7", L"7", notHex},
      {kHexColumn, L"", L"5", L"7", L"7", notHex},
      {kTypeExColumn, L"ffffffff", L"ffffffff", L"7", L"7", nullptr},
      // 附加 is a 32-bit field: a larger value is refused, not cut.
      {kTypeExColumn, L"100000000", L"5", L"7", L"7", range},
      {kTypeExColumn, L"-1", L"5", L"7", L"7", notTypeEx},
      {kTypeExColumn, L"", L"5", L"7", L"7", notTypeEx},
  };
  for (const EditCase& c : cases) {
    // Each case starts from a fresh row, so the result of one accepted edit cannot leak into the
    // next.
    model_.ImportFields({L"1", L"数据", L"5", L"7", L"7", L""});
    // The recorder keeps the messages of earlier cases, so the check is on growth by one and not
    // on the total.
    const size_t before = messages_.shown().size();
    model_.BeginEdit(1, c.column);
    model_.SetCell(1, c.column, c.text);
    EXPECT_EQ(model_.EndEdit(1, c.column), c.message == nullptr) << c.text;
    const PresetRow& row = model_.Row(1);
    EXPECT_EQ(row[kTypeExColumn], c.typeEx) << c.text;
    EXPECT_EQ(row[kDecimalColumn], c.decimal) << c.text;
    EXPECT_EQ(row[kHexColumn], c.hex) << c.text;
    const auto shown = messages_.shown();
    if (c.message == nullptr) {
      EXPECT_EQ(shown.size(), before) << c.text;
    } else {
      // An assertion that ends the test, since the lines below read the last message and would
      // otherwise look at an older one or at none.
      ASSERT_EQ(shown.size(), before + 1) << c.text;
      EXPECT_EQ(shown.back().text, c.message) << c.text;
      EXPECT_EQ(shown.back().caption, L"提示");
      EXPECT_EQ(shown.back().style, MB_OK | MB_ICONQUESTION);
    }
  }
}

TEST_F(PreloadData, ATypeOtherThanTheThreeGoesBackWithoutAMessage) {
  model_.ImportFields({L"1", L"数据", L"0", L"0", L"0", L""});
  // The cases build on each other: x goes back to 图形 because the first case put it there. EndEdit
  // still returns true, unlike for a refused number.
  for (const auto& [typed, kept] : {std::pair{L"图形", L"图形"}, {L"x", L"图形"}, {L"指令", L"指令"}}) {
    model_.BeginEdit(1, kTypeColumn);
    model_.SetCell(1, kTypeColumn, typed);
    EXPECT_TRUE(model_.EndEdit(1, kTypeColumn)) << typed;
    EXPECT_EQ(model_.Row(1)[kTypeColumn], kept) << typed;
  }
  EXPECT_TRUE(messages_.shown().empty());
}

TEST_F(PreloadData, InsertPositions) {
  struct Case {
    int rows;
    int position;
    int inserted;  // the new row's index
  };
  // Position -1 and positions past the end append, while 0 counts as row 1. With three rows, -1
  // and 4 both give row 4, and 0 and 1 both give row 1.
  for (const Case& c : {Case{0, -1, 1}, {0, 0, 1}, {0, 1, 1}, {0, 5, 1}, {3, -1, 4}, {3, 4, 4},
                        {3, 0, 1}, {3, 1, 1}, {3, 2, 2}, {3, 3, 3}}) {
    Notes(c.rows);
    model_.InsertRecord(c.position, 2);
    ASSERT_EQ(model_.RecordCount(), c.rows + 1);
    EXPECT_EQ(model_.Row(c.inserted), (PresetRow{std::to_wstring(c.inserted), L"图形", L"0", L"0",
                                                 L"0", L""}))
        << c.rows << " " << c.position;
  }
}

TEST_F(PreloadData, MovesExchangeTextsAndRenumber) {
  Notes(4);
  // The row is carried past those above it, which keep their order: abcd becomes cabd, where a
  // plain exchange of rows 1 and 3 would give cbad.
  model_.MoveToTop(3);
  EXPECT_EQ(NoteOrder(), L"cabd");
  model_.MoveToBottom(1);
  EXPECT_EQ(NoteOrder(), L"abdc");
  EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"1", L"2", L"3", L"4"}));
  model_.MoveUp(2);
  EXPECT_EQ(NoteOrder(), L"badc");
  model_.MoveDown(3);
  EXPECT_EQ(NoteOrder(), L"bacd");
  // Rows that cannot go higher: no row (-1), the header (0) and the first row. The next loop does
  // the same downward with the last row, 4, and the order must survive both.
  for (int row : {-1, 0, 1}) {
    model_.MoveToTop(row);
    model_.MoveUp(row);
  }
  for (int row : {-1, 0, 4}) {
    model_.MoveToBottom(row);
    model_.MoveDown(row);
  }
  EXPECT_EQ(NoteOrder(), L"bacd");
  model_.RemoveRecord(2);
  EXPECT_EQ(NoteOrder(), L"bcd");
  EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"1", L"2", L"3"}));
}

TEST_F(PreloadData, MoveUpKeepsTheNumbersWhereTheyAre) {
  // Numbers with gaps, as rows numbered 1 and 2 could not show whether a move renumbers them or
  // leaves them alone.
  model_.ImportFields({L"10", L"指令", L"0", L"1", L"1", L"a", L"20", L"数据", L"0", L"2", L"2", L"b"});
  model_.MoveUp(2);
  EXPECT_EQ(Numbers(), (std::vector<std::wstring>{L"10", L"20"}));
  EXPECT_EQ(NoteOrder(), L"ba");
  EXPECT_EQ(Types(), L"数指");
}

TEST_F(PreloadData, ButtonsActOnTheSelectedRow) {
  Notes(3);
  EXPECT_FALSE(model_.RowButtonsEnabled());
  model_.Click(3, 5);
  EXPECT_TRUE(model_.RowButtonsEnabled());
  // Deleting the last row leaves the selection one past the end: pressing
  // again deletes the rows from the end upward.
  model_.DeleteButton();
  EXPECT_EQ(NoteOrder(), L"ab");
  EXPECT_EQ(model_.SelectedRow(), 3);
  // Selection and focus part here: the selection stays at 3, but the focus falls back to row 2,
  // the last one left, and keeps its column.
  EXPECT_EQ(model_.Focus(), std::make_pair(2, 5));
  model_.DeleteButton();
  EXPECT_EQ(NoteOrder(), L"a");
  // The selection still points at row 3 while one row is left, so there is no row to move.
  model_.MoveUpButton();
  EXPECT_EQ(NoteOrder(), L"a");
  model_.InsertButton(0);
  EXPECT_EQ(Types(), L"数指") << "an insert past the end appends";
  EXPECT_EQ(model_.SelectedRow(), 3);

  // 下移一行 on the last row moves nothing but the selection.
  Notes(3);
  model_.Click(3, 1);
  // The selection goes to 4, one past the end, and the delete that follows then takes the last
  // row, c.
  model_.MoveDownButton();
  EXPECT_EQ(NoteOrder(), L"abc");
  EXPECT_EQ(model_.SelectedRow(), 4);
  model_.DeleteButton();
  EXPECT_EQ(NoteOrder(), L"ab");

  Notes(3);
  model_.Click(2, 1);
  // The selection follows the moved record, b: to row 1, then to row 3 at the bottom, then to row
  // 2 after one step up.
  model_.MoveToTopButton();
  EXPECT_EQ(NoteOrder(), L"bac");
  EXPECT_EQ(model_.SelectedRow(), 1);
  model_.MoveToBottomButton();
  EXPECT_EQ(NoteOrder(), L"acb");
  EXPECT_EQ(model_.SelectedRow(), 3);
  EXPECT_EQ(model_.Focus(), std::make_pair(3, 1));
  model_.MoveUpButton();
  EXPECT_EQ(NoteOrder(), L"abc");
  EXPECT_EQ(model_.SelectedRow(), 2);
  // An insert at the selected row keeps the selection on the same record.
  model_.InsertButton(1);
  // The order reads the same because the new row's note is empty; the rows are now a, the empty
  // one, b, c.
  EXPECT_EQ(NoteOrder(), L"abc");
  EXPECT_EQ(model_.Row(2)[kInfoColumn], L"");
  EXPECT_EQ(model_.SelectedRow(), 3);
  EXPECT_EQ(model_.Row(3)[kInfoColumn], L"b");
}

TEST_F(PreloadData, TheContextMenuActsOnTheRowClicked) {
  Notes(2);
  model_.Click(1, 1);
  // A right click on the header row: moves do nothing, an insert makes row 1.
  model_.RightClick(0);
  EXPECT_EQ(model_.SelectedRow(), -1);
  EXPECT_TRUE(model_.RowButtonsEnabled()) << "the buttons stay as they are";
  model_.MoveDown(model_.MenuRow());
  model_.MoveToBottom(model_.MenuRow());
  EXPECT_EQ(NoteOrder(), L"ab");
  model_.MenuInsert(1);
  EXPECT_EQ(model_.RecordCount(), 3);
  EXPECT_EQ(model_.Row(1)[kInfoColumn], L"");
  model_.ImportFields({});
  model_.MenuInsert(0);
  EXPECT_EQ(Types(), L"指");
}

TEST_F(PreloadData, DeleteAllAsksFirst) {
  model_.DeleteAllButton();
  EXPECT_TRUE(messages_.shown().empty()) << "nothing to delete, nothing asked";
  Notes(2);
  model_.Click(1, 0);
  // Sets the reply to the coming question. A cancel keeps both rows, but the selection is dropped
  // all the same.
  messages_.Answer(IDCANCEL);
  model_.DeleteAllButton();
  EXPECT_EQ(model_.RecordCount(), 2);
  EXPECT_EQ(model_.SelectedRow(), -1);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text, L"确定要删除所有预置数据?");
  EXPECT_EQ(messages_.shown()[0].style, MB_OKCANCEL | MB_ICONQUESTION);
  EXPECT_TRUE(model_.DeleteAll());
  EXPECT_EQ(model_.RecordCount(), 0);
}

TEST_F(PreloadData, InsertsStopAtTheLimitButAnImportDoesNot) {
  std::vector<std::wstring> fields;
  // The loop includes the limit itself, so it makes one row more than inserts may reach, and the
  // import takes them all.
  for (int i = 0; i <= CPreloadDataModel::kMaxInsertRows; ++i)
    fields.insert(fields.end(), {L"0", L"数据", L"0", L"0", L"0", L""});
  model_.ImportFields(fields);
  ASSERT_EQ(model_.RecordCount(), CPreloadDataModel::kMaxInsertRows + 1);
  // Both ways of inserting, by button and by menu, must leave the count as it is.
  model_.InsertButton(1);
  model_.RightClick(-1);
  model_.MenuInsert(1);
  EXPECT_EQ(model_.RecordCount(), CPreloadDataModel::kMaxInsertRows + 1);
  // One below the limit, one more row may still come.
  model_.RemoveRecord(1);
  // Two removals take the count from one above the limit to one below it, so the next insert lands
  // exactly on the limit.
  model_.RemoveRecord(1);
  model_.InsertButton(1);
  EXPECT_EQ(model_.RecordCount(), CPreloadDataModel::kMaxInsertRows);
}

TEST_F(PreloadData, TheComponentIsTheOnlySelectedObject) {
  CKestrolinDoc sheet(nullptr);
  auto owned = std::make_unique<testing_support::PlacedComponent>();
  // Taken before the move, since owned is null afterwards; the sheet's list then keeps the object
  // alive.
  CDrawingObject* component = owned.get();
  sheet.objects.push_back(std::move(owned));
  // A plain drawing object that does not report the component type, used below as a second
  // selection and then as the sole one.
  sheet.objects.push_back(std::make_unique<CDrawingObject>(&sheet));
  EXPECT_EQ(PresetComponent(sheet), nullptr);
  sheet.selection.insert(component);
  EXPECT_EQ(PresetComponent(sheet), component);
  sheet.selection.insert(sheet.objects.back().get());
  // Two selected objects give null even though one of them is a component.
  EXPECT_EQ(PresetComponent(sheet), nullptr);
  sheet.selection.erase(component);
  EXPECT_EQ(PresetComponent(sheet), nullptr) << "not a component";
}

}  // namespace
