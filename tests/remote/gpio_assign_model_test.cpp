/*
 * Places components with chosen pin codes on a sheet, opens the assignment model on it and checks
 * the cells, then the pin records after OK. Rows count from 1 and follow the pins through the
 * components in sheet order. Edits change the model's cells, and the records follow when OnOK
 * finds a change. Most edits go through Edit, which makes the begin, end and close calls in order,
 * while SetText goes round them to set up a state. The owner shows whether the sheet was marked as
 * modified.
 */
#include "remote/gpio_assign_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "document/kestrolin_doc.h"
#include "document/sheet_owner.h"
#include "platform/registry.h"
#include "schematic/draw_method.h"
#include "tests/platform/config_dir.h"

namespace {

using Model = CGpioAssignModel;

// A COLORREF holds blue in its high byte and red in its low one, so 0x0000FF is red, 0x00FFFF
// yellow and 0xFFFF00 cyan.
constexpr COLORREF kOddBackground = 0xA6CAF0;
constexpr COLORREF kEvenBackground = 0xE0FFFF;
constexpr COLORREF kUnassignedColour = 0x0000FF;
constexpr COLORREF kAssignedColour = 0x00FF00;
constexpr COLORREF kExceedColour = 0x00FFFF;
constexpr COLORREF kTriggerColour = 0xFFFF00;
constexpr COLORREF kPowerColour = 0x0014D7;
constexpr COLORREF kNoElecColour = 0xC0C0C0;

// Keeps the last modified flag it was given and counts the title refreshes, so that a test can
// tell whether OK marked the design.
class ModifiedOwner : public ISheetOwner {
 public:
  void UpdateAllViews(int32_t, const doc_invalidrect*) override {}
  void SetModifiedFlag(int32_t flag) override { modified = flag; }
  void RefreshTitles() override { ++titles; }
  int32_t modified = 0;
  int titles = 0;
};

// The tests fill this by position, so the order of the fields is part of the pin lists below: {0,
// 3, 1, 2} is an input on module pin 3 with a rising-edge trigger and a pull-down. Fields left out
// keep their defaults, so {} is an unassigned input at level high.
struct Pin {
  int32_t elec = 0;
  int32_t remote = 0;
  int32_t trigger = 0;
  int32_t extra = 0;
  int32_t level = 1;
  int32_t controller = 0;
};

class GpioAssign : public ::testing::Test {
 protected:
  // A placed component named `reference` with the pins, numbered from 1.
  CDrawMethod& Add(const wchar_t* reference, std::vector<Pin> pins) {
    auto component = std::make_unique<CDrawMethod>(&sheet);
    // Field 1 is the reference that the rows show and field 3 the model's file name; the vector
    // needs four entries before either index can be written.
    component->fields.resize(4);
    component->fields[1].value = reference;
    component->fields[3].value = L"Model.dll";
    int32_t number = 0;
    for (const Pin& pin : pins) {
      PINDATA data;
      data.device = L"DEV";
      data.number = std::to_wstring(++number);
      data.name = L"P" + data.number;
      data.elec = pin.elec;
      data.tnumber = pin.remote;
      data.ttrigger = pin.trigger;
      data.extra = pin.extra;
      data.deflevel = pin.level;
      data.tcontroller = pin.controller;
      component->AddPinData(data);
    }
    // The reference is taken before the pointer is moved away. From AddObject on the sheet owns
    // the component, so the returned reference is valid until sheet.objects is cleared.
    CDrawMethod& placed = *component;
    std::unique_ptr<CDrawingObject> object = std::move(component);
    sheet.AddObject(object);
    return placed;
  }

  // The remote-pin texts of all rows.
  static std::vector<std::wstring> Remote(const Model& model) {
    std::vector<std::wstring> texts;
    for (int32_t row = 1; row <= model.RowCount(); ++row) texts.push_back(model.Cell(row, Model::kRemoteColumn).text);
    return texts;
  }

  // Writes the cell without the edit calls, so no refusal, recolouring or change to other rows
  // takes place. Tests use it to set up states that an edit might not allow.
  static void SetText(Model& model, int32_t row, int32_t column, const wchar_t* text) {
    model.Cell(row, column).text = text;
  }

  // An edit of the cell as the grid makes it: begin, the chosen text, end.
  // Returns the refusal's message, empty when the edit is taken.
  static std::wstring Edit(Model& model, int32_t row, int32_t column, const wchar_t* text) {
    model.OnBeginEdit(row, column);
    const std::wstring before = model.Cell(row, column).text;
    model.Cell(row, column).text = text;
    std::wstring refusal;
    // An unchanged text skips OnEndEdit, so choosing what the cell already shows cannot be
    // refused. OnEditClosed follows in either case.
    if (before != text) refusal = model.OnEndEdit(row, column);
    model.OnEditClosed(row, column);
    return refusal;
  }

  // The dialog on the sheet as it is: nothing changed yet.
  Model Open() {
    // Placing components may have reached the owner already, so its counts start again here and
    // later checks see what the dialog did. Components must be placed before this call, since
    // Initialize makes the rows from the sheet as it stands.
    owner.modified = 0;
    owner.titles = 0;
    Model model(sheet);
    model.Initialize();
    return model;
  }

  testing_support::ConfigDir config;
  CKestrolinRegistry registry;
  // Members are destroyed in reverse order. The sheet is given a pointer to the owner, so the
  // owner must be declared first to outlive it.
  ModifiedOwner owner;
  CKestrolinDoc sheet{&owner};
};

TEST_F(GpioAssign, OneRowPerPinColouredByComponent) {
  Add(L"U1", {{}, {}, {}});
  // A component without pins gives no row but still counts for the colouring: U3 is the third
  // component, so its rows 4 and 5 have the odd background like those of U1.
  Add(L"U2", {});
  Add(L"U3", {{}, {}});
  Model model = Open();
  ASSERT_EQ(model.RowCount(), 5);
  for (int32_t row = 1; row <= 5; ++row) {
    EXPECT_EQ(model.Cell(row, Model::kNumberColumn).text, std::to_wstring(row));
    EXPECT_EQ(model.Cell(row, Model::kNumberColumn).background, kOddBackground) << row;
    EXPECT_TRUE(model.Cell(row, Model::kPinNameColumn).readOnly);
    EXPECT_FALSE(model.Cell(row, Model::kTypeColumn).readOnly);
    EXPECT_TRUE(model.Cell(row, Model::kRemoteColumn).combo);
  }
  EXPECT_EQ(model.Cell(4, Model::kReferenceColumn).text, L"U3");
  // OK writes no record without a change. One edit, here in the last row, makes it write all five,
  // and the ids then run from 1 to 5 across the components.
  Edit(model, 5, Model::kLevelColumn, L"低");
  model.OnOK(model.ColumnWidths());
  int32_t id = 0;
  for (const auto& object : sheet.objects) {
    for (const PINDATA& pin : object->Records().pinData) EXPECT_EQ(pin.id, ++id);
  }
  EXPECT_EQ(id, 5);
  EXPECT_EQ(owner.modified, 1);
  EXPECT_EQ(owner.titles, 1);
}

TEST_F(GpioAssign, RecordCodesShowAsTextsAndTextsWriteBackAsCodes) {
  struct Case {
    Pin pin;
    const wchar_t* type;
    const wchar_t* level;
    const wchar_t* extra;
    const wchar_t* trigger;
    Pin written;
  };
  // The last Pin of a case is what OK must store. An output drops its trigger, 2 becoming 0, and
  // its unknown extra code 7 turns into 0, push-pull. The ground, power and no-type rows give up
  // their module pins 8, 9 and 10. Codes without a text fall back: trigger 9 to none, extra 5 to
  // floating, level 4 to low. Type 9 becomes an input, and its trigger 2 is lost although its
  // pull-down stays.
  const Case cases[] = {
      {{0, 3, 1, 1, 1}, L"输入", L"高", L"上拉", L"上升沿", {0, 3, 1, 1, 1}},
      {{2, 4, 3, 2, 0}, L"双向", L"低", L"下拉", L"双边沿", {2, 4, 3, 2, 0}},
      {{1, 5, 2, 1, 1}, L"输出", L"高", L"开漏", L"无", {1, 5, 0, 1, 1}},
      {{1, 6, 0, 7, 1}, L"输出", L"高", L"推挽", L"无", {1, 6, 0, 0, 1}},
      {{0, 7, 9, 5, 4}, L"输入", L"低", L"悬浮", L"无", {0, 7, 0, 0, 0}},
      {{3, 8, 1, 1, 1}, L"接地", L"高", L"上拉", L"无", {3, 0, 0, 0, 1}},
      {{4, 9, 0, 0, 1}, L"电源", L"高", L"悬浮", L"无", {4, 0, 0, 0, 1}},
      {{5, 10, 0, 0, 0}, L"无", L"低", L"悬浮", L"无", {5, 0, 0, 0, 0}},
      {{9, 11, 2, 2, 1}, L"输入", L"高", L"下拉", L"无", {0, 11, 0, 2, 1}},
  };
  std::vector<Pin> pins;
  for (const Case& c : cases) pins.push_back(c.pin);
  CDrawMethod& component = Add(L"U1", pins);
  // A change elsewhere makes OK write every row back.
  Add(L"U2", {{}});
  Model model = Open();
  // Nine cases make this row 10, the one pin of U2, so the rows under test keep the texts that
  // Initialize gave them.
  Edit(model, static_cast<int32_t>(std::size(cases)) + 1, Model::kLevelColumn, L"低");
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int32_t row = static_cast<int32_t>(i) + 1;
    EXPECT_EQ(model.Cell(row, Model::kTypeColumn).text, cases[i].type) << row;
    EXPECT_EQ(model.Cell(row, Model::kLevelColumn).text, cases[i].level) << row;
    EXPECT_EQ(model.Cell(row, Model::kExtraColumn).text, cases[i].extra) << row;
    EXPECT_EQ(model.Cell(row, Model::kTriggerColumn).text, cases[i].trigger) << row;
  }
  model.OnOK(model.ColumnWidths());
  size_t i = 0;
  for (const PINDATA& pin : component.Records().pinData) {
    // The index moves on here, before the checks, so their failure messages name the row counted
    // from 1.
    const Pin& written = cases[i++].written;
    EXPECT_EQ(pin.elec, written.elec) << i;
    EXPECT_EQ(pin.tnumber, written.remote) << i;
    EXPECT_EQ(pin.ttrigger, written.trigger) << i;
    EXPECT_EQ(pin.extra, written.extra) << i;
    EXPECT_EQ(pin.deflevel, written.level) << i;
  }
}

TEST_F(GpioAssign, PinRowColours) {
  // In order: a bidirectional pin and an output, both with trigger code 2; a power pin and an
  // input, both with controller 3; a pin of type none. The power colour wins over the
  // controller's, which is why rows 3 and 4 differ although their controller is the same.
  Add(L"U1", {{2, 0, 2}, {1, 0, 2}, {4, 0, 0, 0, 1, 3}, {0, 0, 0, 0, 1, 3}, {5}});
  Model model = Open();
  const COLORREF expected[] = {kTriggerColour, kTriggerColour, kPowerColour, 0x9B39FF, kNoElecColour};
  for (int32_t row = 1; row <= 5; ++row) {
    for (int32_t column = Model::kPinNumberColumn; column <= Model::kTriggerColumn; ++column) {
      EXPECT_EQ(model.Cell(row, column).background, expected[row - 1]) << row << "," << column;
    }
    EXPECT_EQ(model.Cell(row, Model::kDeviceColumn).background, kOddBackground);
  }
  EXPECT_EQ(model.Cell(1, Model::kTriggerColumn).text, L"下降沿");
  // The row colour follows the trigger code in the record, but the text follows the type: an
  // output shows no trigger even though its code 2 coloured the row.
  EXPECT_EQ(model.Cell(2, Model::kTriggerColumn).text, L"无");
}

TEST_F(GpioAssign, RemotePinsBeyondTheModule) {
  // The module has pins 1 to 18. When numbers beyond it are not allowed, 25 opens as unassigned
  // and OK stores 0; when they are, it stays 25 in a colour of its own.
  for (int32_t exceed : {0, 1}) {
    SCOPED_TRACE(exceed);
    sheet.objects.clear();
    sheet.options.AssignGpioNumExceedAllowed = exceed;
    CDrawMethod& component = Add(L"U1", {{0, 25}, {0, 3}});
    Model model = Open();
    EXPECT_EQ(model.Cell(1, Model::kRemoteColumn).text, exceed ? L"25" : L"未分配");
    EXPECT_EQ(model.Cell(1, Model::kRemoteColumn).background, exceed ? kExceedColour : kUnassignedColour);
    EXPECT_EQ(model.Cell(2, Model::kRemoteColumn).background, kAssignedColour);
    // The edit is made in the other row, so that OK writes the records while row 1 keeps what it
    // was opened with.
    Edit(model, 2, Model::kLevelColumn, L"低");
    model.OnOK(model.ColumnWidths());
    EXPECT_EQ(component.Records().pinData.front().tnumber, exceed ? 25 : 0);
  }
}

TEST_F(GpioAssign, FreeChoicesLeaveOutThePinsHeld) {
  Add(L"U1", {{0, 3}, {0, 18}, {0, 25}});
  Model model = Open();
  std::vector<std::wstring> expected{L"未分配"};
  // The loop stops at 17 because 18 is held, and 3 is skipped for the same reason. The held 25 is
  // no module pin and changes nothing in the list.
  for (int32_t pin = 1; pin <= 17; ++pin) {
    if (pin != 3) expected.push_back(std::to_wstring(pin));
  }
  EXPECT_EQ(model.FreeChoices(), expected);
  // All the choices, held or not: the unassigned text and the 18 pins.
  EXPECT_EQ(model.Choices().size(), 19u);
}

// Rows of the given types ("输入" with a trigger when `trigger`).
struct RowKind {
  int32_t elec;
  int32_t trigger;
  int32_t remote = 0;
};

TEST_F(GpioAssign, AutomaticAssignment) {
  const RowKind in{0, 0}, out{1, 0}, trig{0, 2}, both{2, 3}, ground{3, 0};
  struct Case {
    const char* name;
    bool full;
    std::vector<RowKind> rows;
    std::vector<std::wstring> pins;
  };
  // Trigger rows choose before the others and try 2, 3, 12 and 13 in that order. In the first case
  // rows 2, 5 and 6 get 2, 3 and 12, and the other rows then fill up from the lowest free pin: 1,
  // 4, 5, 6. Pins 2 and 17 cannot both serve while a trigger row is involved, so a held 17 sends
  // the trigger row on to 3. Full mode drops the held pins before it starts, semi mode keeps them.
  const Case cases[] = {
      {"triggers get the preferred pins first", true, {out, trig, out, out, trig, trig, out},
       {L"1", L"2", L"4", L"5", L"3", L"12", L"6"}},
      {"a fifth trigger row takes pin 1", true, {trig, trig, both, trig, trig},
       {L"2", L"3", L"12", L"13", L"1"}},
      {"a held 17 refuses its partner 2", false, {{0, 0, 17}, trig}, {L"17", L"3"}},
      {"full mode clears a held 17 first", true, {{0, 0, 17}, trig}, {L"1", L"2"}},
      {"semi mode keeps a held 25", false, {{0, 0, 25}, in, ground}, {L"25", L"1", L"未分配"}},
      {"power and ground rows stay unassigned", true, {ground, {4, 0, 5}, {5, 0}, in},
       {L"未分配", L"未分配", L"未分配", L"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet.objects.clear();
    std::vector<Pin> pins;
    // RowKind lists the trigger before the module pin and Pin lists them the other way round, so
    // the fields are passed by name rather than in order.
    for (const RowKind& row : c.rows) pins.push_back({row.elec, row.remote, row.trigger});
    Add(L"U1", pins);
    Model model = Open();
    model.AutoAssign(c.full);
    EXPECT_EQ(Remote(model), c.pins);
  }
}

TEST_F(GpioAssign, NineteenInputsGetEighteenPins) {
  // Nineteen default pins are all inputs without a trigger, so they take 1 to 18 in order and the
  // last one finds nothing left.
  Add(L"U1", std::vector<Pin>(19));
  Model model = Open();
  model.AutoAssign(true);
  std::vector<std::wstring> expected;
  for (int32_t pin = 1; pin <= 18; ++pin) expected.push_back(std::to_wstring(pin));
  expected.push_back(L"未分配");
  EXPECT_EQ(Remote(model), expected);
  EXPECT_EQ(model.Cell(19, Model::kRemoteColumn).background, kUnassignedColour);
  // With all 18 pins held, the unassigned text is the one choice that remains.
  EXPECT_EQ(model.FreeChoices(), std::vector<std::wstring>{L"未分配"});
}

// An assignment changes the sheet only with OK: a dialog cancelled after it
// leaves the design as it was.
TEST_F(GpioAssign, CancelAfterAnAssignmentLeavesTheSheetUnchanged) {
  CDrawMethod& component = Add(L"U1", {{0, 7}, {1, 0}});
  {
    // The model ends with this block and OnOK is not called, as when the dialog is cancelled. The
    // records are read afterwards, so a change written early by one of these calls would show.
    Model model = Open();
    SetText(model, 2, Model::kTypeColumn, L"输入");
    model.AutoAssign(true);
    model.OnUnassignAll();
    model.SetPinTypes(L"输出", true);
  }
  EXPECT_EQ(component.Records().pinData.front().tnumber, 7);
  EXPECT_EQ(component.Records().pinData.back().tnumber, 0);
  EXPECT_EQ(component.Records().pinData.back().elec, 1);
  EXPECT_EQ(component.Records().pinData.size(), 2u);
  EXPECT_EQ(owner.modified, 0);
}

TEST_F(GpioAssign, AssignmentThenOkReachesTheSheet) {
  // An input with a rising-edge trigger, then a plain output. The trigger row chooses first and
  // takes 2, which leaves 1 for the output.
  CDrawMethod& component = Add(L"U1", {{0, 0, 1}, {1}});
  Model model = Open();
  model.AutoAssign(true);
  model.OnOK(model.ColumnWidths());
  EXPECT_EQ(component.Records().pinData.front().tnumber, 2);
  EXPECT_EQ(component.Records().pinData.back().tnumber, 1);
  component.PrepareForRun();
  // The run looks module pins up by the component's pin number as text, so the assigned 2 must be
  // found under "1".
  EXPECT_EQ(component.Host().remotePinOf.at(L"1"), 2);
}

TEST_F(GpioAssign, CheckMessage) {
  struct Case {
    const char* name;
    std::vector<RowKind> rows;  // remote pins set afterwards by the texts
    std::vector<std::wstring> texts;
    std::wstring message;
  };
  const RowKind in{0, 0}, trig{0, 1};
  // Pins 1 and 14 form a pair that two trigger rows may not share. In the first case rows 3 and 7
  // do, and the later row is named: 7[1 14]. Pin 2 is missing from the pins offered because row 2
  // holds it, although that row has no trigger. In the second case row 3 takes pin 1 again, which
  // adds no second conflict. Two plain inputs on the same pair are no problem.
  const Case cases[] = {
      {"two trigger rows on a pair", {in, in, trig, in, in, in, trig},
       {L"未分配", L"2", L"1", L"未分配", L"未分配", L"未分配", L"14"},
       L"已发现引脚分配问题\n不能同时分配的触发引脚组(格式:行号[引脚组编号]):7[1 14] "
       L"\n其他可优先分配的触发引脚号: 3  12  13 "},
      {"a pair taken twice is one conflict", {trig, trig, trig}, {L"1", L"14", L"1"},
       L"已发现引脚分配问题\n不能同时分配的触发引脚组(格式:行号[引脚组编号]):2[1 14] "
       L"\n其他可优先分配的触发引脚号: 2  3  12  13 "},
      {"preferred pins only", {trig, trig}, {L"3", L"12"}, L"未发现引脚分配问题\n"},
      {"no trigger", {in, in}, {L"1", L"14"}, L"未发现引脚分配问题\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet.objects.clear();
    std::vector<Pin> pins;
    for (const RowKind& row : c.rows) pins.push_back({row.elec, 0, row.trigger});
    Add(L"U1", pins);
    Model model = Open();
    for (size_t i = 0; i < c.texts.size(); ++i) {
      // Written straight into the cells, since an edit could refuse or change a pin that is held
      // twice, as in the second case.
      SetText(model, static_cast<int32_t>(i) + 1, Model::kRemoteColumn, c.texts[i].c_str());
    }
    model.OnGridClick();
    EXPECT_EQ(model.CheckAssignment(), c.message);
  }
}

TEST_F(GpioAssign, ARemotePinHeldTwice) {
  struct Case {
    int32_t reassignNotAllowed;
    int32_t autoUnassign;
    std::vector<std::wstring> pins;
  };
  // Row 1 asks for 5, which row 2 holds. Without reassigning or unassigning, the edit is taken
  // back and row 1 stays on 3. With unassigning, row 1 gets 5 and row 2 loses it. Where
  // reassigning is allowed both rows hold 5, and the unassign option has no effect.
  const Case cases[] = {
      {1, 0, {L"3", L"5"}},
      {1, 1, {L"5", L"未分配"}},
      {0, 1, {L"5", L"5"}},
  };
  for (const Case& c : cases) {
    // Shows both options as one number: the three cases trace as 10, 11 and 1.
    SCOPED_TRACE(c.reassignNotAllowed * 10 + c.autoUnassign);
    sheet.objects.clear();
    sheet.options.ReassignNotAllowed = c.reassignNotAllowed;
    sheet.options.AutoUnassignOther = c.autoUnassign;
    Add(L"U1", {{0, 3}, {0, 5}});
    Model model = Open();
    Edit(model, 1, Model::kRemoteColumn, L"5");  // typed, although 5 is held
    EXPECT_EQ(Remote(model), c.pins);
    if (!c.reassignNotAllowed) {
      EXPECT_EQ(model.Cell(1, Model::kRemoteColumn).background, kAssignedColour);
      EXPECT_EQ(model.Cell(2, Model::kRemoteColumn).background, kAssignedColour);
    }
  }
}

// With reassigning allowed, a pin number typed into a second component's
// row gives both components' pins the same module pin: OK stores it in both,
// and both drive and sample it in a run.
TEST_F(GpioAssign, TypedPinSharedByTwoComponents) {
  sheet.options.ReassignNotAllowed = 0;
  sheet.options.AutoUnassignOther = 0;
  CDrawMethod& master = Add(L"U1", {{1, 4}});
  CDrawMethod& display = Add(L"U2", {{0, 0}});
  Model model = Open();
  // The blanks round the number are dropped: the cell shows 4 and the record gets the number 4.
  Edit(model, 2, Model::kRemoteColumn, L" 4 ");  // typed, while 4 is held
  EXPECT_EQ(Remote(model), (std::vector<std::wstring>{L"4", L"4"}));
  EXPECT_EQ(model.Cell(2, Model::kRemoteColumn).background, kAssignedColour);
  model.OnOK(model.ColumnWidths());
  EXPECT_EQ(master.Records().pinData.front().tnumber, 4);
  EXPECT_EQ(display.Records().pinData.front().tnumber, 4);
  master.PrepareForRun();
  display.PrepareForRun();
  EXPECT_EQ(master.Host().remotePinOf.at(L"1"), 4);
  EXPECT_EQ(display.Host().remotePinOf.at(L"1"), 4);
}

// A remote-pin cell takes "未分配" or a pin number of the module, as OK
// stores it; any other text is refused with a message and the cell shows
// its pin from before the edit again.
TEST_F(GpioAssign, TypedRemotePinTexts) {
  struct Case {
    const wchar_t* typed;
    int32_t exceed;
    const wchar_t* shown;  // null: refused
  };
  // An accepted number is rewritten in its plain form, so " 07 " shows as 7. Allowing numbers
  // beyond the module lifts the upper limit of 18 and nothing else: 0, -3 and abc are still
  // refused, and so is 12345678901, which is more than a 32-bit number holds.
  const Case cases[] = {
      {L"7", 0, L"7"},           {L" 07 ", 0, L"7"},       {L"18", 0, L"18"},
      {L" 未分配", 0, L"未分配"}, {L"19", 0, nullptr},      {L"19", 1, L"19"},
      {L"abc", 0, nullptr},      {L"abc", 1, nullptr},     {L"0", 1, nullptr},
      {L"-3", 1, nullptr},       {L"2.5", 0, nullptr},     {L"", 0, nullptr},
      {L"12345678901", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.typed << "\" exceed " << c.exceed);
    sheet.objects.clear();
    sheet.options.AssignGpioNumExceedAllowed = c.exceed;
    CDrawMethod& component = Add(L"U1", {{0, 5}});
    Model model = Open();
    const std::wstring refusal = Edit(model, 1, Model::kRemoteColumn, c.typed);
    if (c.shown == nullptr) {
      // The message names the range in force: 1 to 18, or any number above 0 when pins beyond the
      // module are allowed.
      EXPECT_EQ(refusal, c.exceed ? L"远程引脚编号只能是“未分配”或大于0的引脚号"
                                  : L"远程引脚编号只能是“未分配”或1到18的引脚号");
      EXPECT_EQ(model.Cell(1, Model::kRemoteColumn).text, L"5");
      EXPECT_EQ(model.Cell(1, Model::kRemoteColumn).background, kAssignedColour);
    } else {
      EXPECT_EQ(refusal, L"");
      EXPECT_EQ(model.Cell(1, Model::kRemoteColumn).text, c.shown);
    }
    model.OnOK(model.ColumnWidths());
    const std::wstring stored = model.Cell(1, Model::kRemoteColumn).text;
    // The record must agree with the cell after a refusal too: the cell is back on 5, so 5 is
    // stored. The unassigned text stands for 0.
    EXPECT_EQ(component.Records().pinData.front().tnumber, stored == L"未分配" ? 0 : std::stoi(stored));
  }
}

// A remote-pin cell's edit begins on the pin it holds, and its list offers
// that pin among the free ones, in the order of their numbers: an edit
// ended without a choice (Return, Tab, a click elsewhere) or with Escape
// keeps the pin.
TEST_F(GpioAssign, ARemotePinEditBeginsOnThePinItHolds) {
  Add(L"U1", {{0, 5}, {0, 2}, {0, 0}, {0, 20}});
  // Set before the model is opened, so that row 4 keeps its 20 instead of opening as unassigned.
  sheet.options.AssignGpioNumExceedAllowed = 1;
  Model model = Open();
  // A reference, so the checks below see the cell as each call leaves it.
  const GpioCell& cell = model.Cell(1, Model::kRemoteColumn);
  model.OnBeginEdit(1, Model::kRemoteColumn);
  EXPECT_EQ(cell.text, L"5");
  // Pin 2 is left out because row 2 holds it, while 5 is offered because it is this row's own. The
  // 20 of row 4 lies beyond the module and is not offered here.
  std::vector<std::wstring> offered = {L"未分配", L"1"};
  for (int pin = 3; pin <= 18; ++pin) offered.push_back(std::to_wstring(pin));
  EXPECT_EQ(cell.options, offered);
  model.OnEditClosed(1, Model::kRemoteColumn);
  EXPECT_EQ(cell.text, L"5");
  EXPECT_EQ(cell.background, kAssignedColour);

  model.OnBeginEdit(1, Model::kRemoteColumn);
  model.OnEditCancelled(1, Model::kRemoteColumn);
  model.OnEditClosed(1, Model::kRemoteColumn);
  EXPECT_EQ(cell.text, L"5");
  EXPECT_EQ(cell.background, kAssignedColour);

  // A pin beyond the module comes last; "未分配" is offered once.
  model.OnBeginEdit(4, Model::kRemoteColumn);
  EXPECT_EQ(model.Cell(4, Model::kRemoteColumn).text, L"20");
  EXPECT_EQ(model.Cell(4, Model::kRemoteColumn).options.back(), L"20");
  model.OnBeginEdit(3, Model::kRemoteColumn);
  const std::vector<std::wstring>& unassigned = model.Cell(3, Model::kRemoteColumn).options;
  EXPECT_EQ(std::count(unassigned.begin(), unassigned.end(), L"未分配"), 1);
  EXPECT_EQ(std::count(unassigned.begin(), unassigned.end(), L"5"), 0);

  model.OnOK(model.ColumnWidths());
  // No edit above chose another pin, and the last two were not even closed. Beginning an edit and
  // building its list must not count as a change, or OK would mark the design.
  EXPECT_FALSE(model.Changed());
  EXPECT_EQ(owner.modified, 0);
}

TEST_F(GpioAssign, ChoosingUnassignedIsNeverRevertedAndShowsItsColour) {
  Add(L"U1", {{0, 5}, {0, 0}});
  Model model = Open();
  // Row 2 is unassigned as well, but sharing that text is no conflict, unlike sharing a pin
  // number.
  EXPECT_EQ(Edit(model, 1, Model::kRemoteColumn, L"未分配"), L"");
  EXPECT_EQ(model.Cell(1, Model::kRemoteColumn).text, L"未分配");
  EXPECT_EQ(model.Cell(1, Model::kRemoteColumn).background, kUnassignedColour);
  // The pin is offered again.
  model.OnBeginEdit(2, Model::kRemoteColumn);
  const std::vector<std::wstring>& offered = model.Cell(2, Model::kRemoteColumn).options;
  EXPECT_EQ(std::count(offered.begin(), offered.end(), L"5"), 1);
}

TEST_F(GpioAssign, TypeAndTriggerEdits) {
  Add(L"U1", {{0, 1, 1, 1}, {0, 2, 1, 1}, {2, 3}, {0, 4}, {3, 0}});
  Model model = Open();
  // The change to an output replaces the pull-up by push-pull, removes the trigger and swaps the
  // list of extras for the two that an output can have.
  Edit(model, 1, Model::kTypeColumn, L"输出");
  EXPECT_EQ(model.Cell(1, Model::kExtraColumn).text, L"推挽");
  EXPECT_EQ(model.Cell(1, Model::kTriggerColumn).text, L"无");
  EXPECT_EQ(model.Cell(1, Model::kExtraColumn).options, (std::vector<std::wstring>{L"推挽", L"开漏"}));
  EXPECT_EQ(model.Cell(1, Model::kPinNameColumn).background, kOddBackground);

  // A change to ground resets the extra to floating but leaves the trigger text, unlike the change
  // to an output above.
  Edit(model, 2, Model::kTypeColumn, L"接地");
  EXPECT_EQ(model.Cell(2, Model::kExtraColumn).text, L"悬浮");
  EXPECT_EQ(model.Cell(2, Model::kTriggerColumn).text, L"上升沿");
  EXPECT_EQ(model.Cell(2, Model::kPinNumberColumn).background, kPowerColour);

  Edit(model, 3, Model::kTriggerColumn, L"下降沿");  // "双向": the row colour
  EXPECT_EQ(model.Cell(3, Model::kTriggerColumn).background, kOddBackground);
  Edit(model, 4, Model::kTriggerColumn, L"下降沿");  // "输入": the trigger colour
  EXPECT_EQ(model.Cell(4, Model::kTriggerColumn).background, kTriggerColour);
  Edit(model, 5, Model::kTriggerColumn, L"上升沿");
  Edit(model, 5, Model::kTriggerColumn, L"无");  // "接地": the row colour, not 52
  EXPECT_EQ(model.Cell(5, Model::kPinNumberColumn).background, kOddBackground);

  // Row 4 has had a falling-edge trigger since the edit above; the type none takes it away and
  // gives the row its own colour.
  Edit(model, 4, Model::kTypeColumn, L"无");
  EXPECT_EQ(model.Cell(4, Model::kTriggerColumn).text, L"无");
  EXPECT_EQ(model.Cell(4, Model::kPinNameColumn).background, kNoElecColour);
}

TEST_F(GpioAssign, TypeButtonsAndUnassignAll) {
  Add(L"U1", {{0, 0, 0, 1}, {0, 3}, {4, 0}, {1, 0}});
  Model model = Open();
  // Row 2 holds pin 3 and so stays an input. The button sets the type alone: row 1 keeps its
  // pull-up, where an edit of the type cell would have set push-pull.
  model.SetPinTypes(L"输出", false);  // 部分输出: unassigned rows only
  EXPECT_EQ(model.Cell(1, Model::kTypeColumn).text, L"输出");
  EXPECT_EQ(model.Cell(1, Model::kExtraColumn).text, L"上拉");  // kept as it was
  EXPECT_EQ(model.Cell(2, Model::kTypeColumn).text, L"输入");
  EXPECT_EQ(model.Cell(3, Model::kTypeColumn).text, L"电源");
  // Now assigned rows are included, but the power row keeps its type, so pressing the button
  // cannot undo a supply pin.
  model.SetPinTypes(L"输入", true);  // 全部输入
  EXPECT_EQ(model.Cell(2, Model::kTypeColumn).text, L"输入");
  EXPECT_EQ(model.Cell(4, Model::kTypeColumn).text, L"输入");
  EXPECT_EQ(model.Cell(3, Model::kTypeColumn).text, L"电源");
  model.OnUnassignAll();
  EXPECT_EQ(model.Cell(2, Model::kRemoteColumn).text, L"未分配");
  EXPECT_EQ(model.Cell(2, Model::kRemoteColumn).background, kUnassignedColour);
}

// OK after no change, or after changes taken back, leaves the records as
// they are (their ids and codes no cell shows among them) and the design
// unmarked; any change writes every row and marks it.
TEST_F(GpioAssign, OkWithoutAChangeLeavesTheRecordsAndTheDesignAsTheyWere) {
  // The function runs between opening and OK; the flag tells whether the model must then count as
  // changed.
  struct Case {
    const char* what;
    std::function<void(Model&)> edit;
    bool changed;
  };
  const Case cases[] = {
      {"nothing", [](Model&) {}, false},
      {"a remote pin edit left with Escape",
       [](Model& model) {
         model.OnBeginEdit(1, Model::kRemoteColumn);
         model.OnEditCancelled(1, Model::kRemoteColumn);
       },
       false},
      {"a level changed and changed back",
       [](Model& model) {
         // Pins open at level high by default, so the second edit restores the opening text. A
         // change is thus judged against the state at opening, not by the number of edits.
         Edit(model, 2, Model::kLevelColumn, L"低");
         Edit(model, 2, Model::kLevelColumn, L"高");
       },
       false},
      {"a remote pin changed and changed back",
       [](Model& model) {
         Edit(model, 1, Model::kRemoteColumn, L"9");
         Edit(model, 1, Model::kRemoteColumn, L"7");
       },
       false},
      {"a level changed", [](Model& model) { Edit(model, 2, Model::kLevelColumn, L"低"); }, true},
      {"all unassigned", [](Model& model) { model.OnUnassignAll(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sheet.objects.clear();
    // Ids as a file may hold them, an extra code no text stands for.
    CDrawMethod& component = Add(L"U1", {{0, 7, 0, 9}, {1}});
    for (PINDATA& pin : component.WritableRecords().pinData) pin.id = 40 + pin.id;
    // A copy, because OK may rewrite the list in place and the comparison needs the old values.
    const std::list<PINDATA> before = component.Records().pinData;
    Model model = Open();
    c.edit(model);
    EXPECT_EQ(model.Changed(), c.changed);
    model.OnOK(model.ColumnWidths());
    EXPECT_EQ(owner.modified, c.changed ? 1 : 0);
    const std::list<PINDATA>& after = component.Records().pinData;
    // The loop below moves through both lists together, so a shorter old list would be read past
    // its end.
    ASSERT_EQ(after.size(), before.size());
    auto was = before.begin();
    bool same = true;
    for (const PINDATA& pin : after) {
      same = same && pin.id == was->id && pin.extra == was->extra && pin.tnumber == was->tnumber &&
             pin.deflevel == was->deflevel && pin.elec == was->elec;
      ++was;
    }
    // A written row differs for certain: ids are numbered from 1 again instead of lying above 40,
    // and the extra code 9 becomes 0. So the records must be unequal after a change and equal
    // without one.
    EXPECT_EQ(same, !c.changed);
  }
}

TEST_F(GpioAssign, OkKeepsTheColumnWidths) {
  Add(L"U1", {{}});
  Model model = Open();
  EXPECT_EQ(model.ColumnWidths(), (Model::Widths{60, 250, 80, 80, 120, 80, 80, 80, 80, 250}));
  // Every column gets a width different from its default and from the others, so a mix-up would
  // show. The eighth, 85, goes to the sheet's options; the first and the last, 61 and 252, are
  // read back from the registry. No cell was changed, so the widths are kept without any row being
  // edited.
  model.OnOK({61, 251, 81, 82, 121, 83, 84, 85, 86, 252});
  EXPECT_EQ(sheet.options.GpioPinExtraColWidth, 85);
  EXPECT_EQ(CRegistry::GetInt(L"GpioNumberColWidth", 0), 61);
  EXPECT_EQ(CRegistry::GetInt(L"GpioTargetNumColWidth", 0), 252);
}

}  // namespace
