/*
 * Exercises CMakeDeviceModel, the editor behind the dialogs that create a component and edit its
 * attributes, without a window. Each test gives the editor a CLibraryStoreNameSet, changes it
 * through SetPropertyValue, SetCell or ImportCsv, and calls Ok(), which either refuses with a
 * reason in Status() or writes the edits into the set and stores it. The set is passed by
 * reference and read again afterwards, so the tests can tell a refusal that left it alone from a
 * store that changed it. Questions and notices go to a recording message object, whose answers
 * must be queued before the call that asks.
 */
#include "library/make_device_model.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/kestrolin_multi_doc.h"
#include "library/library_store.h"
#include "library_test_support.h"
#include "open_library_fixture.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "schematic/draw_square.h"

namespace {

using library_test::OpenLibraryTest;
using library_test::Wide;

// Leaving out propAtt gives 0, the code of a text attribute, and leaving out showAtt gives 0 as
// well.
SymbolField Field(int32_t id, const wchar_t* name, const wchar_t* value, int32_t propAtt = 0,
                  int32_t showAtt = 0) {
  SymbolField field;
  field.Id = id;
  field.Name = name;
  field.Default = value;
  field.PropAtt = propAtt;
  field.ShowAtt = showAtt;
  return field;
}

// A stored component as the editor finds it: the six fixed fields, then
// `extra`.
CLibraryStoreNameSet StoredSet(CLibraryStore* library, std::vector<SymbolField> extra) {
  CLibraryStoreNameSet set;
  set.Library = library;
  // Neither value is a default: a store sets DefRotate to 0, so finding 2 afterwards proves that
  // nothing was stored or that a failed store was taken back.
  set.DefRotate = 2;
  set.SymbolID = 7;
  LibraryNameRecord& record = set.Records.emplace_back();
  record.Name = L"LCD1602";
  record.Description = L"Character LCD";
  record.Reference = L"LCD?";
  // SimType 5 is a kind the editor does not know, so opening this set also exercises the fallback
  // to the first kind. Six fields stand here, so the row at index n of the editor's list ends up
  // in Attributes at index 6 + n.
  record.Attributes = {Field(1, L"Name", L"LCD1602"),         Field(2, L"Ref", L"LCD?"),
                       Field(3, L"SimType", L"5", 0, 1),      Field(4, L"SimFile", L"Lcd.dll", 0, 1),
                       Field(5, L"SimParam", L"2004", 0, 1),  Field(6, L"Val", L"v")};
  for (SymbolField& field : extra) record.Attributes.push_back(std::move(field));
  // Adding a second record may move the vector's storage, so `record` must not be used from here
  // on. The second record lets a test see that editing the first leaves the others in place.
  LibraryNameRecord& second = set.Records.emplace_back();
  second.Name = L"LCD2004";
  second.Attributes = {Field(1, L"Name", L"LCD2004")};
  return set;
}

// A new design whose sheet holds one box, selected: the drawing a new
// component stores.
void SelectABox(CKestrolinMultiDoc& design) {
  design.OnNewDocument();
  CKestrolinDoc& sheet = *design.sheets.front();
  std::unique_ptr<CDrawingObject> box = std::make_unique<CDrawSquare>(&sheet, 136);
  box->point2 = {20, 10};
  // The raw pointer is taken before AddObject is handed the unique_ptr, which may be empty once
  // the sheet has taken the object over; Select needs the pointer afterwards.
  CDrawingObject* placed = box.get();
  sheet.AddObject(box);
  sheet.Select(placed);
}

// The first cell of each row, in list order, so one comparison covers names, order and row count.
std::vector<std::wstring> Names(const CMakeDeviceModel& editor) {
  std::vector<std::wstring> names;
  for (const CMakeDeviceModel::Row& row : editor.Rows()) names.push_back(row.cells[0]);
  return names;
}

// Unless a test queues a reply with Answer, a question counts as agreed to. A queued reply serves
// one question: after it, the same question is agreed to again.
class MakeDeviceModel : public OpenLibraryTest {
 protected:
  platform::RecordingUserMessages messages;
};

// Ok() reports one missing entry at a time: name, description, reference prefix, then library. No
// library is open here, so the last refusal is reached once the three texts are filled in.
TEST_F(MakeDeviceModel, NewComponentWithoutLibrariesIsRefusedInOrder) {
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  CMakeDeviceModel editor(set, nullptr, MakeDeviceMode::MakeNew, nullptr, messages);
  EXPECT_EQ(editor.Caption(), L"创建元件");
  EXPECT_EQ(editor.Status(), L"");
  EXPECT_EQ(editor.PropertyValue(DeviceProperty::Reference), L"U");
  EXPECT_EQ(editor.PropertyValue(DeviceProperty::ModelKind), L"动态链接库");
  const std::pair<DeviceProperty, const wchar_t*> steps[] = {
      {DeviceProperty::Name, L"元件的名称不能空"},
      {DeviceProperty::Description, L"元件的描述名称不能空"},
      {DeviceProperty::Reference, L"元件的位号前缀不能空"},
  };
  // A new component starts with the prefix U, which would pass; it is cleared so that its own
  // refusal can be reached.
  editor.SetPropertyValue(DeviceProperty::Reference, L"");
  // Each pass sees its field refused twice, once empty and once blank, then fills it with x so
  // that the next pass gets to the next field. The prefix is empty from the start, yet is not
  // reported until name and description are filled.
  for (const auto& [property, message] : steps) {
    EXPECT_FALSE(editor.Ok());
    EXPECT_EQ(editor.Status(), message);
    // White space alone is empty too.
    editor.SetPropertyValue(property, L" \t\x3000 ");
    // The blank text includes U+3000, the ideographic space, so trimming ASCII white space alone
    // would let it through.
    EXPECT_FALSE(editor.Ok());
    EXPECT_EQ(editor.Status(), message);
    editor.SetPropertyValue(property, L"x");
  }
  EXPECT_FALSE(editor.Ok());
  EXPECT_EQ(editor.Status(), L"元件保存的库不能为空");
  // The entries live in the editor until Ok() succeeds; the set still has its starting name after
  // all these refusals.
  EXPECT_EQ(set.Records.front().Name, L"New symbol");
}

// The library choice is a text of a two-digit index and the name, such as 01 - b for the second
// library. The status line follows the choice and shows that library's path.
TEST_F(MakeDeviceModel, TheGivenLibraryIsPreselectedElseTheFirst) {
  CLibrarySQLite* a = AddLibrary("a", {});
  CLibrarySQLite* b = AddLibrary("b", {});
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  CMakeDeviceModel first(set, nullptr, MakeDeviceMode::MakeNew, nullptr, messages);
  EXPECT_EQ(first.PropertyValue(DeviceProperty::Library), L"00 - a");
  EXPECT_EQ(first.Status(), L"库路径" + a->Path);
  CMakeDeviceModel given(set, b, MakeDeviceMode::MakeNew, nullptr, messages);
  EXPECT_EQ(given.PropertyValue(DeviceProperty::Library), L"01 - b");
  EXPECT_EQ(given.Status(), L"库路径" + b->Path);
  // The choice is matched without regard to case: 00 - A selects library a.
  given.SetPropertyValue(DeviceProperty::Library, L"00 - A");
  EXPECT_EQ(given.Status(), L"库路径" + a->Path);
}

// A new row is named 属性 followed by 100 plus its index at that moment, not by a running counter.
// The fourth row becomes 属性103 though the third was renamed, and a row inserted at index 2 becomes
// 属性102.
TEST_F(MakeDeviceModel, AddingAndInsertingNumberRowsFromOneHundred) {
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  CMakeDeviceModel editor(set, nullptr, MakeDeviceMode::MakeNew, nullptr, messages);
  // Inserting needs a selected row to go in front of; without one the call changes nothing.
  editor.InsertAttribute();
  EXPECT_TRUE(editor.Rows().empty()) << "no row selected";
  for (int i = 0; i < 3; ++i) editor.AddAttribute();
  editor.SetCell(2, 0, L"third");
  editor.AddAttribute();
  EXPECT_EQ(Names(editor), (std::vector<std::wstring>{L"属性100", L"属性101", L"third", L"属性103"}));
  EXPECT_FALSE(editor.DeleteEnabled());
  editor.SelectRow(2);
  EXPECT_TRUE(editor.DeleteEnabled());
  editor.InsertAttribute();
  EXPECT_EQ(Names(editor),
            (std::vector<std::wstring>{L"属性100", L"属性101", L"属性102", L"third", L"属性103"}));
  // The five cells are name, type, value, extra (the choices of a list) and description. A new row
  // is of type 文本 with the rest empty.
  EXPECT_EQ(editor.Rows()[2].cells, (AttributeCsvRow{L"属性102", L"文本", L"", L"", L""}));
  // The selection stays at index 2, which is now the inserted row, so the delete that follows
  // removes that row and not the one called third.
  EXPECT_EQ(editor.SelectedRow(), 2);
  editor.DeleteAttribute();
  EXPECT_EQ(Names(editor), (std::vector<std::wstring>{L"属性100", L"属性101", L"third", L"属性103"}));
  // Deleting drops the selection, so a second delete cannot hit the row that moved up.
  EXPECT_FALSE(editor.DeleteEnabled());

  // The queued Cancel is used up by the first call, which keeps the four rows; the second call
  // finds no queued reply and goes ahead.
  messages.Answer(IDCANCEL);
  editor.DeleteAllAttributes();
  EXPECT_EQ(editor.Rows().size(), 4u);
  editor.DeleteAllAttributes();
  EXPECT_TRUE(editor.Rows().empty()) << "the first row too";
  EXPECT_EQ(messages.shown().back().text, L"确定要删除所有属性项?");
}

// The rows do not show a stored Id or ShowAtt, yet saving must deal with both: Ids are given anew
// from the row order, while ShowAtt stays with its row. The extra fields come in with Ids 104, 100
// and 101 and go out as 100, 101 and 102.
TEST_F(MakeDeviceModel, EditingKeepsWhatTheRowsDoNotShowAndEveryTextWhole) {
  CLibrarySQLite* library = AddLibrary("a", {});
  CLibraryStoreNameSet set = StoredSet(
      library, {Field(104, L"Font", L"Arial", 6, 0), Field(100, L"Colour", L"0xFF", 3, 2),
                Field(101, L"Plain", L"p", 0, 1)});
  CMakeDeviceModel editor(set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
  EXPECT_EQ(editor.Caption(), L"编辑元件属性");
  // In edit mode the status is the bare path, without the 库路径 prefix that a new component's status
  // has.
  EXPECT_EQ(editor.Status(), library->Path);
  EXPECT_EQ(editor.PropertyValue(DeviceProperty::Library), L"00 - a");
  EXPECT_FALSE(editor.Properties()[4].enabled);
  EXPECT_EQ(editor.PropertyValue(DeviceProperty::ModelKind), L"动态链接库") << "kind 5 is unknown";
  EXPECT_EQ(editor.PropertyValue(DeviceProperty::ModelName), L"Lcd.dll");
  EXPECT_EQ(editor.PropertyValue(DeviceProperty::ModelParameter), L"2004");
  EXPECT_EQ(editor.PropertyValue(DeviceProperty::Value), L"v");
  ASSERT_EQ(editor.Rows().size(), 3u);
  EXPECT_EQ(editor.Rows()[0].cells, (AttributeCsvRow{L"Font", L"字体", L"Arial", L"", L""}));

  // Long enough to show up a fixed-size text buffer anywhere between cell and stored field.
  const std::wstring longText(300, L'长');
  editor.SetCell(2, 2, longText);
  // Turning the colour row into an integer needs a new value too: 0xFF is not a decimal integer,
  // and Ok() would refuse the row.
  editor.SetCell(1, 1, L"整数");
  editor.SetCell(1, 2, L"255");
  ASSERT_TRUE(editor.Ok());
  // A successful store sets the rotation to 0; the set came in with 2.
  EXPECT_EQ(set.DefRotate, 0);
  ASSERT_EQ(set.Records.size(), 2u);
  EXPECT_EQ(set.Records[1].Name, L"LCD2004");
  const std::vector<SymbolField>& fields = set.Records[0].Attributes;
  ASSERT_EQ(fields.size(), 9u);
  // The unknown kind 5 was shown as 动态链接库, and saving writes that kind's number, 0, into the
  // SimType field while the record's own SimType holds the label.
  EXPECT_EQ(fields[2].Default, L"0");
  EXPECT_EQ(set.Records[0].SimType, L"动态链接库");
  EXPECT_EQ(fields[6].Id, 100);
  EXPECT_EQ(fields[6].PropAtt, 6) << "a font attribute stays one";
  EXPECT_EQ(fields[6].ShowAtt, 0);
  EXPECT_EQ(fields[7].Id, 101);
  EXPECT_EQ(fields[7].PropAtt, 1);
  // The type code went from 3 to 1 with the new type, but ShowAtt keeps the 2 it was loaded with.
  EXPECT_EQ(fields[7].ShowAtt, 2);
  EXPECT_EQ(fields[8].Id, 102);
  EXPECT_EQ(fields[8].Default, longText);
}

// With no library given, a is preselected; choosing b must move the store there. The selected box
// supplies the drawing for the new component.
TEST_F(MakeDeviceModel, ANewComponentIsStoredIntoTheChosenLibrary) {
  AddLibrary("a", {});
  CLibrarySQLite* b = AddLibrary("b", {});
  CKestrolinMultiDoc design;
  SelectABox(design);

  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  CMakeDeviceModel editor(set, nullptr, MakeDeviceMode::MakeNew, &design, messages);
  editor.SetPropertyValue(DeviceProperty::Name, L"BOX");
  editor.SetPropertyValue(DeviceProperty::Description, L"A box");
  editor.SetPropertyValue(DeviceProperty::Library, L"01 - b");
  // The new row is left with an empty value, which a text attribute accepts, so it does not hinder
  // Ok().
  editor.AddAttribute();
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(editor.Library(), b);
  ASSERT_EQ(b->NameSets.size(), 1u);
  const LibraryNameRecord& stored = b->NameSets.begin()->second.Records.at(0);
  EXPECT_EQ(stored.Name, L"BOX");
  EXPECT_EQ(stored.Reference, L"U");
}

// The cells are picked to strain the CSV form: a comma inside a value, which would split the row
// if written bare, and Chinese text in names, types and descriptions.
TEST_F(MakeDeviceModel, ExportedRowsImportBackAsTheyWere) {
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  CMakeDeviceModel editor(set, nullptr, MakeDeviceMode::MakeNew, nullptr, messages);
  editor.AddAttribute();
  editor.AddAttribute();
  editor.SetCell(0, 2, L"a,b");
  editor.SetCell(1, 4, L"问题?");
  // A colour with an empty value would be refused by Ok(), but exporting and importing do not
  // check values, so it must survive the round trip.
  editor.SetCell(1, 1, L"颜色");
  const std::filesystem::path file = dir.path() / "property.csv";
  editor.ExportCsv(Wide(file));
  const std::string bytes = library_test::ReadFileBytes(file);

  CMakeDeviceModel other(set, nullptr, MakeDeviceMode::MakeNew, nullptr, messages);
  other.AddAttribute();
  // Renamed because the default name 属性100 is also in the file, and an import that repeats an
  // existing name is refused as a whole.
  other.SetCell(0, 0, L"own");
  other.ImportCsv(Wide(file));
  ASSERT_EQ(other.Rows().size(), 3u);
  // Imported rows go after the existing ones, so file row 0 is found at index 1.
  EXPECT_EQ(other.Rows()[1].cells, editor.Rows()[0].cells);
  EXPECT_EQ(other.Rows()[2].cells, editor.Rows()[1].cells);
  // The rows of the first import have to go before the file is read again, or their names would
  // clash. The question is agreed to by default.
  other.DeleteAllAttributes();
  other.ImportCsv(Wide(file));
  other.ExportCsv(Wide(dir.path() / "again.csv"));
  EXPECT_EQ(library_test::ReadFileBytes(dir.path() / "again.csv"), bytes);

  // A file that cannot be opened, for reading or for writing, gives a message and leaves the two
  // rows as they are.
  other.ImportCsv(Wide(dir.path() / "missing.csv"));
  EXPECT_EQ(messages.shown().back().text, L"无法打开选择的CSV文件，请确认该文件未被其它工具打开！");
  other.ExportCsv(Wide(dir.path() / "no" / "such" / "folder.csv"));
  EXPECT_EQ(messages.shown().back().caption, L"提示");
  EXPECT_EQ(other.Rows().size(), 2u);
}

// A value is stored only when it is of its attribute's type, so that a
// placed component reads back what was entered; booleans as the bundled
// libraries store them.
TEST_F(MakeDeviceModel, AttributeValuesAreStoredOnlyWhenOfTheirType) {
  struct Case {
    const wchar_t* type;
    const wchar_t* value;
    const wchar_t* extra;
    // Null: refused, with `expected` after "不是".
    const wchar_t* stored;
    const wchar_t* expected;
  };
  // Spaces around booleans and integers are trimmed, while text is kept to the letter. Integers
  // must fit: 99999999999 is beyond 32 bits. A colour needs at least one hex digit after an
  // optional 0x and may not exceed 0xFFFFFF, so 0x1000000 is the first value too large. A list
  // with a single choice does not restrict its value: Z is stored against A but refused against
  // A,B,C.
  const Case cases[] = {
      {L"布尔", L"True", L"", L"1", nullptr},
      {L"布尔", L" false", L"", L"0", nullptr},
      {L"布尔", L"是", L"", L"1", nullptr},
      {L"布尔", L"0", L"", L"0", nullptr},
      {L"布尔", L"maybe", L"", nullptr, L"布尔值（1 或 0）"},
      {L"布尔", L"", L"", nullptr, L"布尔值（1 或 0）"},
      {L"整数", L" 42 ", L"", L"42", nullptr},
      {L"整数", L"-7", L"", L"-7", nullptr},
      {L"整数", L"abc", L"", nullptr, L"整数"},
      {L"整数", L"3.5", L"", nullptr, L"整数"},
      {L"整数", L"99999999999", L"", nullptr, L"整数"},
      {L"颜色", L"0x0000FF", L"", L"0x0000FF", nullptr},
      {L"颜色", L"ff", L"", L"ff", nullptr},
      {L"颜色", L"zz", L"", nullptr, L"颜色（十六进制数，如 0x0000FF）"},
      {L"颜色", L"0x", L"", nullptr, L"颜色（十六进制数，如 0x0000FF）"},
      {L"颜色", L"0x1000000", L"", nullptr, L"颜色（十六进制数，如 0x0000FF）"},
      {L"列表", L"B", L"A,B,C", L"B", nullptr},
      {L"列表", L"Z", L"A,B,C", nullptr, L"可选项 A、B、C 之一"},
      {L"列表", L"Z", L"A", L"Z", nullptr},
      {L"文本", L" any ", L"", L" any ", nullptr},
  };
  CLibrarySQLite* library = AddLibrary("a", {});
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(std::wstring(c.type) + L" " + c.value));
    CLibraryStoreNameSet set = StoredSet(library, {});
    CMakeDeviceModel editor(set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
    // The first row stays a valid empty text, so the row under test is the second: the message
    // counts it as row 2, its default name is 属性101, and its field is at index 7.
    editor.AddAttribute();
    editor.AddAttribute();
    editor.SetCell(1, 1, c.type);
    editor.SetCell(1, 2, c.value);
    editor.SetCell(1, 3, c.extra);
    if (c.stored == nullptr) {
      EXPECT_FALSE(editor.Ok());
      EXPECT_EQ(editor.Status(), std::wstring(L"第2行属性“属性101”的值“") + c.value + L"”不是" +
                                     c.expected);
      EXPECT_EQ(set.Records[0].Attributes.size(), 6u) << "the set is as it was";
    } else {
      ASSERT_TRUE(editor.Ok()) << platform::WideToUtf8(editor.Status());
      EXPECT_EQ(set.Records[0].Attributes.at(7).Default, c.stored);
    }
  }
}

// Attributes are numbered by their place in the list, and a model finds
// them by name: a name may be given once only, by hand or by import.
TEST_F(MakeDeviceModel, AnAttributeNameIsGivenOnce) {
  CLibrarySQLite* library = AddLibrary("a", {});
  CLibraryStoreNameSet set;
  set.ResetToNewSymbol();
  CMakeDeviceModel editor(set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
  // A fresh set has no name or description, and Ok() would stop at those before it looked at the
  // attributes.
  editor.SetPropertyValue(DeviceProperty::Name, L"LAMP");
  editor.SetPropertyValue(DeviceProperty::Description, L"Lamp");
  for (const wchar_t* name : {L"LitColour", L"DarkColour"}) {
    editor.AddAttribute();
    editor.SetCell(static_cast<int>(editor.Rows().size()) - 1, 0, name);
  }
  // Exported while the names are still distinct, so that importing it later clashes with the
  // editor's rows and not within the file.
  const std::filesystem::path file = dir.path() / "property.csv";
  editor.ExportCsv(Wide(file));

  editor.AddAttribute();
  editor.SetCell(2, 0, L"litcolour");
  // Names are compared without regard to case. The message counts rows from 1 and names the later
  // row first, then the one it repeats.
  EXPECT_FALSE(editor.Ok());
  EXPECT_EQ(editor.Status(), L"第3行的属性名称“litcolour”与第1行重复");
  EXPECT_EQ(set.Records[0].Name, L"New symbol");
  // The offending row is removed so that the import and the last Ok() start from two distinct
  // names.
  editor.SelectRow(2);
  editor.DeleteAttribute();

  editor.ImportCsv(Wide(file));
  EXPECT_EQ(Names(editor), (std::vector<std::wstring>{L"LitColour", L"DarkColour"}));
  // One message in total: the refusal by Ok() above went to the status line, while import notices
  // go to the message object.
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text,
            L"CSV文件中的属性名称与已有的属性重复：LitColour、DarkColour\n没有导入任何属性。");
  ASSERT_TRUE(editor.Ok());
  EXPECT_EQ(set.Records[0].Attributes.at(7).Name, L"DarkColour");
  EXPECT_EQ(set.Records[0].Attributes.at(7).Id, 101);
}

// An import says what it did not take and why: lines not of five fields
// (and still imports the others), names the file gives twice in any case
// (naming both lines, importing nothing), a line of commas that fills the
// read; lines whose name is blank (spaces only, or a line of commas), and
// still imports the others.
TEST_F(MakeDeviceModel, AnImportTellsWhatItLeftOutAndWhy) {
  // "文本" in code page 936.
  const std::string text = "\xCE\xC4\xB1\xBE";
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::wstring> names;
    std::wstring notice;  // empty: none shown
    std::wstring refusal;  // empty: OK stores the rows
  } cases[] = {
      {"lines of 3 and 6 fields",
       "a," + text + ",1,x,d\r\nbad,line,x\r\nc," + text + ",2,y,e,f\r\nh," + text + ",4,w,i\r\n",
       {L"a", L"h"},
       L"CSV文件中有 2 行的字段数不是 5 个：第 2 行（3 个）、第 3 行（6 个）。这些行没有导入。",
       L""},
      {"D1 and d1 in the file", "D1," + text + ",1,,\r\nx," + text + ",,,\r\nd1," + text + ",2,,\r\n",
       {},
       L"CSV文件中的属性名称彼此重复：第 3 行“d1”与第 1 行“D1”\n没有导入任何属性。",
       L""},
      {"a name of spaces only and a line of commas",
       "   ," + text + ",1,,\r\n,,,,\r\nx," + text + ",2,,\r\n", {L"x"},
       L"CSV文件中有 2 行的属性名称为空：第 1 行、第 2 行。这些行没有导入。", L""},
      {"one line of commas", std::string(600000, ',') + "\r\n", {},
       L"CSV文件中有 1 行的字段数不是 5 个：第 1 行（500000 个以上）。这些行没有导入。\n"
       L"CSV文件的数据超出可导入的数量，其后的内容未能导入（第 1 行）",
       L""},
  };
  CLibrarySQLite* library = AddLibrary("a", {});
  const std::filesystem::path file = dir.path() / "property.csv";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    library_test::WriteFileBytes(file, c.bytes);
    CLibraryStoreNameSet set = StoredSet(library, {});
    // A recorder of its own for each case, so that the count of one message is not blurred by
    // earlier cases.
    platform::RecordingUserMessages shown;
    CMakeDeviceModel editor(set, library, MakeDeviceMode::EditAttributes, nullptr, shown);
    editor.ImportCsv(Wide(file));
    EXPECT_EQ(Names(editor), c.names);
    if (c.notice.empty()) {
      EXPECT_TRUE(shown.shown().empty());
    } else {
      ASSERT_EQ(shown.shown().size(), 1u);
      EXPECT_EQ(shown.shown()[0].text, c.notice);
      EXPECT_EQ(shown.shown()[0].caption, L"提示");
    }
    EXPECT_EQ(editor.Ok(), c.refusal.empty());
    if (!c.refusal.empty()) {
      EXPECT_EQ(editor.Status(), c.refusal);
      EXPECT_EQ(set.Records[0].Attributes.size(), 6u) << "nothing was stored";
    }
  }
}

// Lines of blank names add no row, so importing the same file again is
// refused for the names it repeats, each named.
TEST_F(MakeDeviceModel, ASecondImportNamesTheNamesItRepeats) {
  CLibrarySQLite* library = AddLibrary("a", {});
  const std::filesystem::path file = dir.path() / "property.csv";
  library_test::WriteFileBytes(file, ",,,,\r\n  ,\xCE\xC4\xB1\xBE,,,\r\nx,\xCE\xC4\xB1\xBE,1,,\r\n");
  CLibraryStoreNameSet set = StoredSet(library, {});
  CMakeDeviceModel editor(set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
  editor.ImportCsv(Wide(file));
  editor.ImportCsv(Wide(file));
  EXPECT_EQ(Names(editor), (std::vector<std::wstring>{L"x"}));
  ASSERT_EQ(messages.shown().size(), 2u);
  EXPECT_EQ(messages.shown()[0].text,
            L"CSV文件中有 2 行的属性名称为空：第 1 行、第 2 行。这些行没有导入。");
  // A refused import gives the repeated name as its reason and does not mention the blank lines
  // again.
  EXPECT_EQ(messages.shown()[1].text, L"CSV文件中的属性名称与已有的属性重复：x\n没有导入任何属性。");
  EXPECT_TRUE(editor.Ok());
}

// A library holds one component of a name: a new one may replace the one
// there when the user agrees; a component edited onto another's name is
// refused.
TEST_F(MakeDeviceModel, AComponentTakesANameFromAnotherOnlyByReplacingIt) {
  CLibrarySQLite* library = AddLibrary("a", {{"LAMP", "Lamp", "LAMP.dll"}, {"NAND", "gate", ""}});
  CKestrolinMultiDoc design;
  SelectABox(design);

  CLibraryStoreNameSet fresh;
  fresh.ResetToNewSymbol();
  CMakeDeviceModel editor(fresh, library, MakeDeviceMode::MakeNew, &design, messages);
  editor.SetPropertyValue(DeviceProperty::Name, L"lamp");
  editor.SetPropertyValue(DeviceProperty::Description, L"A new lamp");
  // This reply is for the first Ok(); the second call asks again and, with no reply queued, is
  // agreed to.
  messages.Answer(IDNO);
  EXPECT_FALSE(editor.Ok());
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(messages.shown()[0].text,
            L"库“" + library->Path + L"”中已有名为“LAMP”的元件。\n要用这个元件替换它吗？");
  EXPECT_EQ(messages.shown()[0].style, MB_YESNO | MB_ICONQUESTION);
  // The question quotes the name as the library has it, LAMP, while the status quotes it as typed,
  // lamp.
  EXPECT_EQ(editor.Status(), L"库中已有名为“lamp”的元件，请修改元件名称");
  EXPECT_EQ(library->NameSets.size(), 2u);
  // Declining must leave both sides alone: the library keeps its two components and the new set
  // still has the SymbolID of one not stored.
  EXPECT_EQ(fresh.SymbolID, -1);

  ASSERT_TRUE(editor.Ok()) << "answered Yes";
  ASSERT_EQ(library->NameSets.size(), 2u);
  std::vector<std::wstring> stored;
  for (const auto& [id, set] : library->NameSets) stored.push_back(set.Records[0].Description);
  // The old lamp is gone, and the new one comes after NAND in the map's order. That makes NAND the
  // first entry, which the next step relies on when it copies NameSets.begin().
  EXPECT_EQ(stored, (std::vector<std::wstring>{L"gate", L"A new lamp"}));

  // NAND edited to the name LAMP: refused, and nothing is asked.
  CLibraryStoreNameSet nand = library->NameSets.begin()->second;
  CMakeDeviceModel edit(nand, library, MakeDeviceMode::EditAttributes, nullptr, messages);
  edit.SetPropertyValue(DeviceProperty::Name, L"LAMP");
  EXPECT_FALSE(edit.Ok());
  EXPECT_EQ(edit.Status(), L"库中已有名为“LAMP”的元件，请修改元件名称");
  // Still the two questions from before: in edit mode a clash is refused without offering to
  // replace.
  EXPECT_EQ(messages.shown().size(), 2u);
  // The search for a clash has to leave out the component being edited, or no component could be
  // saved under its own name.
  edit.SetPropertyValue(DeviceProperty::Name, L"NAND");
  EXPECT_TRUE(edit.Ok()) << "its own name";
}

// 编辑属性 confirmed with nothing changed stores nothing, also after an
// edit that was taken back; any change is stored.
TEST_F(MakeDeviceModel, AttributesConfirmedUnchangedAreNotStored) {
  CLibrarySQLite* library = AddLibrary("a", {});
  CLibraryStoreNameSet set = StoredSet(library, {Field(100, L"Colour", L"0xFF", 3, 2)});
  // A copy, because the editors work on `set` itself and the comparison needs the attributes from
  // before.
  const std::vector<LibraryNameRecord> records = set.Records;
  int stores = 0;
  // Makes an editor over the same set for each step. The callback stands in for the store: it
  // counts the call and reports success, since the count is above 0 after the increment.
  const auto editor = [&] {
    return std::make_unique<CMakeDeviceModel>(set, library, MakeDeviceMode::EditAttributes, nullptr, messages,
                                              [&] { return ++stores > 0; });
  };
  ASSERT_TRUE(editor()->Ok());
  // Both a property and a cell are changed and put back, so the decision must rest on comparing
  // contents with the set; a flag raised by each edit would lead to a store here.
  auto undone = editor();
  undone->SetPropertyValue(DeviceProperty::Value, L"w");
  undone->SetCell(0, 2, L"0x00");
  undone->SetPropertyValue(DeviceProperty::Value, L"v");
  undone->SetCell(0, 2, L"0xFF");
  ASSERT_TRUE(undone->Ok());
  EXPECT_EQ(stores, 0);
  // Storing would have set this to 0.
  EXPECT_EQ(set.DefRotate, 2);
  EXPECT_TRUE(set.Records[0].Attributes == records[0].Attributes) << "the attributes as they were";
  auto changed = editor();
  changed->SetCell(0, 2, L"0x00");
  ASSERT_TRUE(changed->Ok());
  EXPECT_EQ(stores, 1);
  EXPECT_EQ(set.Records[0].Attributes.back().Default, L"0x00");
}

// A store that fails leaves the editor open with the user's edits and the
// set as it was, so that OK can be tried again.
TEST_F(MakeDeviceModel, AFailedStoreKeepsTheEditorOpen) {
  CLibrarySQLite* library = AddLibrary("a", {});
  CLibraryStoreNameSet set = StoredSet(library, {});
  // Captured by reference, so turning it to true later lets the same editor's next Ok() succeed.
  bool stores = false;
  int calls = 0;
  CMakeDeviceModel editor(set, library, MakeDeviceMode::EditAttributes, nullptr, messages,
                          [&] {
                            // The set already holds the edits while the callback runs, as a store
                            // needs to read them from there. When the callback returns false, Ok()
                            // has to put the former contents back, which the checks after the
                            // first call confirm.
                            ++calls;
                            EXPECT_EQ(set.Records[0].Description, L"edited");
                            return stores;
                          });
  editor.SetPropertyValue(DeviceProperty::Description, L"edited");
  EXPECT_FALSE(editor.Ok());
  EXPECT_EQ(editor.Status(), L"元件未能保存到库中");
  EXPECT_EQ(set.Records[0].Description, L"Character LCD");
  EXPECT_EQ(set.DefRotate, 2);
  // The set was rolled back but the editor's own entry was not, so the user can retry without
  // typing it again.
  EXPECT_EQ(editor.PropertyValue(DeviceProperty::Description), L"edited");
  stores = true;
  EXPECT_TRUE(editor.Ok());
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(set.Records[0].Description, L"edited");

  // A new component into a library deleted from disk while open.
  CKestrolinMultiDoc design;
  design.OnNewDocument();
  // The library object stays open in memory while its file goes, so the failure appears when the
  // component is written and not when the editor opens.
  std::filesystem::remove(dir.path() / "a.lib");
  CLibraryStoreNameSet fresh;
  fresh.ResetToNewSymbol();
  // Uses the host's recorder instead of the fixture's, so the explanation of why the library could
  // not be written is looked up through host.Texts(). The status line gives just the short form.
  CMakeDeviceModel create(fresh, library, MakeDeviceMode::MakeNew, &design, host.messages);
  create.SetPropertyValue(DeviceProperty::Name, L"R");
  create.SetPropertyValue(DeviceProperty::Description, L"resistor");
  EXPECT_FALSE(create.Ok());
  EXPECT_EQ(create.Status(), L"元件未能保存到库中");
  ASSERT_EQ(host.Texts().size(), 1u);
  EXPECT_TRUE(host.Texts()[0].starts_with(L"元件未能保存到库“" + library->Path +
                                          L"”中：库文件已不存在（被删除或移走了）。"));
  EXPECT_EQ(fresh.SymbolID, -1);
  EXPECT_EQ(fresh.Records[0].Name, L"New symbol");
}

// A type the list does not know, typed or imported, is refused with its
// row instead of being stored as 文本; a stored font type stays one.
TEST_F(MakeDeviceModel, ATypeTheListDoesNotKnowIsRefusedWithItsRow) {
  CLibrarySQLite* library = AddLibrary("a", {});
  const std::filesystem::path file = dir.path() / "property.csv";
  // The type is in code page 936, as the import reads it. The value abc is no integer, but it is
  // the type that must be reported.
  library_test::WriteFileBytes(file, "Speed,\xD5\xFB\xD0\xCD,abc,,x\r\n");  // 整型
  // An empty type is unknown too. 字体 is accepted although the refusal text does not list it, since
  // stored font attributes have to remain valid.
  const struct {
    const wchar_t* type;
    bool imported;
    bool refused;
  } cases[] = {
      {L"整型", true, true}, {L"Speed", false, true}, {L"", false, true},
      {L"整数", false, false}, {L"字体", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.type));
    CLibraryStoreNameSet set = StoredSet(library, {});
    CMakeDeviceModel editor(set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
    editor.AddAttribute();
    if (c.imported) {
      editor.ImportCsv(Wide(file));
    } else {
      editor.AddAttribute();
      editor.SetCell(1, 1, c.type);
      // A valid integer, and harmless as text, so a refusal can come just from the type.
      editor.SetCell(1, 2, L"7");
    }
    ASSERT_EQ(editor.Rows().size(), 2u);
    EXPECT_EQ(editor.Ok(), !c.refused);
    if (c.refused) {
      // The name is taken from the row because it differs: Speed when imported, the default 属性101
      // when added by hand.
      EXPECT_EQ(editor.Status(), L"第2行属性“" + editor.Rows()[1].cells[0] + L"”的类型“" + c.type +
                                     L"”不是文本、整数、布尔、颜色、文件或列表");
      EXPECT_EQ(set.Records[0].Attributes.size(), 6u) << "the set is as it was";
    }
  }
}

// An import reads at most 100000 rows and whole lines of a file's first
// 16 MB, and says what it left out; the names are checked against each
// other once each, so the largest import takes no longer than its reading.
TEST_F(MakeDeviceModel, AnImportIsBoundedInRowsAndBytes) {
  // Rows named attr0000, attr0001, ... of type 文本.
  const auto line = [](size_t number, const std::string& description) {
    // Room for any size_t, so that no build warns that the name may be cut.
    char name[32];
    // The number is padded to four digits, so lines are equally long up to attr9999 and a byte
    // longer from attr10000 on.
    std::snprintf(name, sizeof name, "attr%04zu", number);
    return name + std::string(",\xCE\xC4\xB1\xBE,1,,") + description + "\r\n";
  };
  const std::string longDescription(4000, 'd');
  // Rounds down to the whole lines that fit. A line takes 4019 bytes, so about four thousand fit;
  // that is below 10000, where names would grow and upset the division.
  const size_t fitting = kMaxCsvImportBytes / line(0, longDescription).size();
  CLibrarySQLite* library = AddLibrary("a", {});
  // Each case hits one limit alone. 100001 short lines of at most 24 bytes come to about 2.4 MB,
  // far below the byte limit, while the long lines reach 16 MB after a few thousand rows. Ten
  // lines more than fit make sure that the file goes past the limit.
  const struct {
    const char* name;
    size_t lines;
    std::string description;
    size_t rows;
    std::wstring notice;
  } cases[] = {
      {"rows", CMakeDeviceModel::kMaxImportRows + 1, "desc", CMakeDeviceModel::kMaxImportRows,
       L"CSV文件超过 100000 行数据，只导入了前 100000 行。"},
      {"bytes", fitting + 10, longDescription, fitting,
       platform::FormatW(L"CSV文件超过 16 MB，只导入了前 %zu 行数据，文件第 %zu 行起的内容未导入。",
                         fitting, fitting + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = dir.path() / "many.csv";
    {
      // The inner block closes the stream, so the file is written out in full before the import
      // opens it.
      std::ofstream out(file, std::ios::binary);
      for (size_t i = 0; i < c.lines; ++i) out << line(i, c.description);
    }
    CLibraryStoreNameSet set = StoredSet(library, {});
    CMakeDeviceModel editor(set, library, MakeDeviceMode::EditAttributes, nullptr, messages);
    editor.ImportCsv(Wide(file));
    EXPECT_EQ(editor.Rows().size(), c.rows);
    ASSERT_FALSE(messages.shown().empty());
    // The recorder is shared by both cases, so the notice of this one is the last entry.
    EXPECT_EQ(messages.shown().back().text, c.notice);
    // The names are told apart all the same: the last row repeats the first.
    editor.SetCell(static_cast<int>(c.rows) - 1, 0, L"ATTR0000");
    EXPECT_FALSE(editor.Ok());
    // Differs from the first name in case alone, and the message must still find row 1 from the
    // far end of the list, up to 100000 rows away.
    EXPECT_EQ(editor.Status(), platform::FormatW(L"第%zu行的属性名称“ATTR0000”与第1行重复", c.rows));
  }
}

}  // namespace
