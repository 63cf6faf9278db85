/*
 * Checks the property pane of a component from both sides: LoadObject fills the rows from a
 * CDrawMethod, and RowChanged carries an edited row back into it. The first six fields are found
 * by position and have fixed rows; the fields after them get rows in a custom group, shaped by
 * their value kind, which is rebuilt on loading. The edits also have to respect the rest of the
 * editor: they form undo steps, mark the design only when something changed, are refused during a
 * run and tell the host when the simulation lists are out of date.
 */
#include "editor/panes/edit_dlg_method_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/draw_method.h"
#include "simulation/sim_messages.h"
#include "tests/editor/panes/pane_test_support.h"

namespace {

using Pane = CEditDlgMethodEdit;

// For a custom field, pt selects the kind of row and extra holds what that kind needs: a number
// range, a file filter or a list of choices. The description differs from the name so that a test
// can tell which of the two a row shows.
CComponentField Field(int32_t id, const wchar_t* name, const wchar_t* value, int32_t pt = 0,
                      const wchar_t* extra = L"") {
  CComponentField field;
  field.id = id;
  field.name = name;
  field.value = value;
  field.pt = pt;
  field.extra = extra;
  field.description = std::wstring(name) + L" help";
  return field;
}

// Adds the pane to the sheet, host and owner that the base class supplies. SetYes and SetText act
// as a user would: they change the row first and then report it, since the component is written
// only on RowChanged.
class MethodPane : public testing_support::PaneSheet {
 protected:
  void SetUp() override {
    PaneSheet::SetUp();
    pane.SetHost(&host);
  }
  // A component with the six fixed fields and `custom` after them.
  CDrawMethod& AddComponent(std::vector<CComponentField> custom = {}) {
    auto component = std::make_unique<CDrawMethod>(&sheet);
    // The order matters, as the tests address these fields by index: 0 is the name, 1 the
    // reference, 2 to 4 the model and 5 the value. The custom row n therefore belongs to fields[6
    // + n].
    component->fields = {Field(1, L"Name", L"LED"),   Field(2, L"Ref", L"D1"),
                         Field(3, L"SimType", L"0"),  Field(4, L"SimFile", L"Led"),
                         Field(5, L"SimParam", L"a"), Field(6, L"Val", L"red")};
    for (CComponentField& field : custom) component->fields.push_back(std::move(field));
    return Put(std::move(component));
  }
  // Returns the component it was given, so that adding, loading and naming it fit in one
  // statement.
  CDrawMethod& Load(CDrawMethod& component) {
    pane.LoadObject(sheet, component);
    return component;
  }
  void SetYes(int32_t key, bool yes) {
    pane.Rows()[key].yes = yes;
    pane.RowChanged(key);
  }
  void SetText(int32_t key, const wchar_t* text) {
    pane.Rows()[key].text = text;
    pane.RowChanged(key);
  }
  // The labels of the custom group, in order.
  std::vector<std::wstring> CustomLabels() {
    std::vector<std::wstring> labels;
    for (const PaneRow& row : pane.Rows().Group(Pane::kCustomGroup)->rows)
      labels.push_back(row.label);
    return labels;
  }
  // at() throws when the row does not exist, so a missing custom row fails the test instead of
  // reading past the end.
  PaneRow& Custom(size_t index) { return pane.Rows().Group(Pane::kCustomGroup)->rows.at(index); }

  Pane pane;
};

TEST_F(MethodPane, RowsShowTheComponent) {
  CDrawMethod& component = AddComponent();
  // The orientation is a direction from 0 to 3 plus 4 for the mirror: 6 = 4 + 2, a mirrored
  // component facing 左.
  component.rotate = 6;
  component.fields[0].show = 0;
  component.fields[1].show = 1;
  // The bit of value 4 shows the pin names; the pin numbers have another bit, which is clear here.
  component.showOther = 4;
  component.simAllow = 0;
  Load(component);
  const CPaneRows& rows = pane.Rows();
  EXPECT_EQ(rows.Find(Pane::kName)->text, L"LED");
  EXPECT_TRUE(rows.Find(Pane::kName)->readOnly);
  EXPECT_EQ(rows.Find(Pane::kReference)->text, L"D1");
  EXPECT_EQ(rows.Find(Pane::kValue)->text, L"red");
  EXPECT_EQ(rows.Find(Pane::kDirection)->text, L"左");
  EXPECT_TRUE(rows.Find(Pane::kMirror)->yes);
  EXPECT_FALSE(rows.Find(Pane::kShowName)->yes);
  EXPECT_TRUE(rows.Find(Pane::kShowReference)->yes);
  EXPECT_TRUE(rows.Find(Pane::kShowPinNames)->yes);
  EXPECT_FALSE(rows.Find(Pane::kShowPinNumbers)->yes);
  EXPECT_FALSE(rows.Find(Pane::kSimAllow)->yes);
  EXPECT_EQ(rows.Find(Pane::kSimType)->text, L"动态链接库");
  EXPECT_EQ(rows.Find(Pane::kSimFile)->text, L"Led");
  EXPECT_EQ(rows.Find(Pane::kSimParam)->text, L"a");
  // The model rows stay locked until 允许修改 is on.
  EXPECT_TRUE(rows.Find(Pane::kSimFile)->readOnly);
  EXPECT_EQ(rows.Find(Pane::kSimType)->kind, RowKind::kChoice);
}

TEST_F(MethodPane, DirectionAndMirrorMakeTheOrientation) {
  CDrawMethod& component = Load(AddComponent());
  component.rotate = 6;
  // The orientation was changed behind the pane's back, so the component is loaded again to bring
  // the rows up to date.
  pane.LoadObject(sheet, component);
  SetText(Pane::kDirection, L"右");
  // 右 is direction 3, and with the mirror still on that makes 3 + 4 = 7. Taking the mirror off
  // below leaves 3.
  EXPECT_EQ(component.rotate, 7);
  SetYes(Pane::kMirror, false);
  EXPECT_EQ(component.rotate, 3);
  // A direction that matches no name turns the component to 0, mirror and all.
  pane.Rows()[Pane::kMirror].yes = true;
  SetText(Pane::kDirection, L"?");
  EXPECT_EQ(component.rotate, 0);
}

TEST_F(MethodPane, FixedRowsAreWrittenBack) {
  CDrawMethod& component = AddComponent();
  component.showOther = 0x37;
  Load(component);
  SetYes(Pane::kShowName, true);
  // Yes is stored as -1 in the show and canScale members but as 1 in simAllow and runInfo; a
  // change must keep each member's own form.
  EXPECT_EQ(component.fields[0].show, -1);
  SetYes(Pane::kSimAllow, true);
  EXPECT_EQ(component.simAllow, 1);
  SetYes(Pane::kRunInfo, true);
  EXPECT_EQ(component.runInfo, 1);
  SetYes(Pane::kScale, true);
  EXPECT_EQ(component.canScale, -1);
  SetYes(Pane::kShowPinNames, false);
  EXPECT_EQ(component.showOther, 0x33u);  // numbers on, names off, other bits kept
  SetText(Pane::kValue, L"green");
  EXPECT_EQ(component.fields[5].value, L"green");
  // The name is shown only.
  pane.Rows()[Pane::kName].text = L"OTHER";
  pane.RowChanged(Pane::kName);
  // Another row is written after the attempt on the name, which shows that no later edit carries
  // the altered name over either.
  SetText(Pane::kReference, L"D2");
  EXPECT_EQ(component.fields[0].value, L"LED");
  EXPECT_EQ(component.fields[1].value, L"D2");
}

TEST_F(MethodPane, UnknownModelKindIsStoredAsTheOnlyKind) {
  CDrawMethod& component = AddComponent();
  component.fields[2].value = L"1";
  // Set before loading, to show that a model kind the pane does not know leaves the row's text as
  // it was.
  pane.Rows()[Pane::kSimType].text = L"previous";
  Load(component);
  EXPECT_EQ(pane.Rows()[Pane::kSimType].text, L"previous");
  SetText(Pane::kReference, L"D9");
  // Editing the reference rewrote the model kind as well: the unknown 1 is now 0, although its own
  // row was never touched.
  EXPECT_EQ(component.fields[2].value, L"0");
}

TEST_F(MethodPane, ModelRowsNeedTheUnlockAndItOutlivesTheComponent) {
  CDrawMethod& first = Load(AddComponent());
  SetYes(Pane::kUnlock, true);
  EXPECT_FALSE(pane.Rows()[Pane::kSimFile].readOnly);
  EXPECT_EQ(pane.Rows()[Pane::kSimType].kind, RowKind::kEditChoice);
  SetText(Pane::kSimFile, L"Lcd1602");
  EXPECT_EQ(first.fields[3].value, L"Lcd1602");
  // The unlock belongs to the pane and not to the component, so it stays on here while the other
  // rows take the new component's values.
  Load(AddComponent());
  EXPECT_TRUE(pane.Rows()[Pane::kUnlock].yes);
  EXPECT_EQ(pane.Rows()[Pane::kSimFile].text, L"Led");
}

TEST_F(MethodPane, ModelFileIsAPlainNameInTheModelFolder) {
  CDrawMethod& component = Load(AddComponent());
  SetYes(Pane::kUnlock, true);
  // A parent path, an absolute path, a backslash path and a bare parent folder are all refused,
  // and the row falls back to the name the component still holds.
  for (const wchar_t* refused : {L"../evil", L"/tmp/evil.so", L"sub\\Led", L".."}) {
    SetText(Pane::kSimFile, refused);
    EXPECT_EQ(component.fields[3].value, L"Led") << refused;
    EXPECT_EQ(pane.Rows()[Pane::kSimFile].text, L"Led") << refused;
  }
  SetText(Pane::kSimFile, L"Lcd1602.dll");
  EXPECT_EQ(component.fields[3].value, L"Lcd1602.dll");
  // An empty name is no path and is accepted; it clears the field.
  SetText(Pane::kSimFile, L"");
  EXPECT_EQ(component.fields[3].value, L"");
}

TEST_F(MethodPane, CustomRowsByValueKind) {
  // The samples cover the edges of each kind: a number with a leading blank, a yes stored as 2, a
  // repeated choice, a kind without a row type of its own (9) and a choice list with a single
  // entry.
  Load(AddComponent({Field(100, L"Count", L" 12", 1, L"0,100"), Field(101, L"On", L"2", 2),
                     Field(102, L"Colour", L"ff", 3), Field(103, L"Picture", L"a.bmp", 4, L"位图|*.bmp"),
                     Field(104, L"Mode", L"fast", 5, L"slow,fast,fast,off"),
                     Field(105, L"Plain", L"text", 9), Field(106, L"Lone", L"x", 5, L"one")}));
  EXPECT_EQ(CustomLabels(), (std::vector<std::wstring>{L"Count", L"On", L"Colour", L"Picture",
                                                       L"Mode", L"Plain", L"Lone"}));
  EXPECT_EQ(Custom(0).kind, RowKind::kNumber);
  EXPECT_EQ(Custom(0).number, 12);
  EXPECT_TRUE(Custom(0).spin);
  // The field's range "0,100" turns the spin buttons on and gives their upper end.
  EXPECT_EQ(Custom(0).spinMax, 100);
  EXPECT_EQ(Custom(0).id, 100);
  EXPECT_EQ(Custom(0).description, L"Count help");
  EXPECT_TRUE(Custom(1).yes);
  // The text is hexadecimal with red in the lowest byte, so "ff" is 0x0000FF.
  EXPECT_EQ(Custom(2).colour, 0xFFu);  // pure red
  EXPECT_EQ(Custom(3).kind, RowKind::kFile);
  // An entry for all files is added behind the field's own filter, and the list ends with a double
  // bar.
  EXPECT_EQ(Custom(3).filter, L"位图|*.bmp|所有文件(*.*)|*.*||");
  EXPECT_EQ(Custom(3).description, L"");
  EXPECT_EQ(Custom(3).text, L"a.bmp");
  EXPECT_EQ(Custom(4).kind, RowKind::kEditChoice);
  // The second "fast" is dropped, and the remaining choices keep their order.
  EXPECT_EQ(Custom(4).choices, (std::vector<std::wstring>{L"slow", L"fast", L"off"}));
  EXPECT_EQ(Custom(4).text, L"fast");
  EXPECT_EQ(Custom(5).kind, RowKind::kText);
  // One entry offers no choice, so the row becomes plain text, as it does for the unknown kind.
  EXPECT_EQ(Custom(6).kind, RowKind::kText);
}

TEST_F(MethodPane, CustomRowsAreWrittenBackByValueKind) {
  CDrawMethod& component =
      Load(AddComponent({Field(100, L"Count", L"1", 1), Field(101, L"On", L"2", 2),
                         Field(102, L"Colour", L"ff", 3), Field(103, L"Mode", L"a", 5, L"a,b")}));
  Custom(0).number = -5;
  pane.RowChanged(Custom(0).key);
  // The field held 2, which also reads as yes; writing the row back stores it as 1.
  Custom(1).yes = true;
  pane.RowChanged(Custom(1).key);
  Custom(2).colour = 0xFF0000;  // pure blue
  pane.RowChanged(Custom(2).key);
  // The row can be typed into, so a text outside the list "a,b" is stored as it stands.
  Custom(3).text = L"typed";
  pane.RowChanged(Custom(3).key);
  EXPECT_EQ(component.fields[6].value, L"-5");
  EXPECT_EQ(component.fields[7].value, L"1");
  EXPECT_EQ(component.fields[8].value, L"ff0000");
  EXPECT_EQ(component.fields[9].value, L"typed");
}

// A number row whose field gives a range takes a number outside it as the
// nearer end of the range, and shows that; without a range any number is
// taken.
TEST_F(MethodPane, CustomNumbersAreBroughtIntoTheirFieldsRange) {
  CDrawMethod& component =
      Load(AddComponent({Field(100, L"Count", L"50", 1, L"10,100"), Field(101, L"Free", L"1", 1)}));
  // Both ends belong to the range: 9 is raised to 10 while 10 stays, and 101 falls to 100.
  // INT32_MAX tries the largest number a row can hold.
  const struct {
    int32_t typed;
    int32_t stored;
  } cases[] = {{-1, 10}, {0, 10}, {9, 10}, {10, 10}, {101, 100}, {INT32_MAX, 100}, {77, 77}};
  for (const auto& c : cases) {
    Custom(0).number = c.typed;
    pane.RowChanged(Custom(0).key);
    EXPECT_EQ(component.fields[6].value, std::to_wstring(c.stored)) << c.typed;
    EXPECT_EQ(Custom(0).number, c.stored) << c.typed;
  }
  Custom(1).number = -1;
  pane.RowChanged(Custom(1).key);
  EXPECT_EQ(component.fields[7].value, L"-1");
}

TEST_F(MethodPane, FieldsSharingAnIdKeepRowsOfTheirOwn) {
  CDrawMethod& component =
      Load(AddComponent({Field(100, L"A", L"1"), Field(100, L"B", L"2")}));
  // The rows are told apart by their keys. Looking the field up by its id, 100 for both, would
  // change the first one instead.
  Custom(1).text = L"changed";
  pane.RowChanged(Custom(1).key);
  EXPECT_EQ(component.fields[6].value, L"1");
  EXPECT_EQ(component.fields[7].value, L"changed");
}

TEST_F(MethodPane, LoadingAnotherComponentReplacesTheCustomRows) {
  Load(AddComponent({Field(100, L"A", L"1"), Field(101, L"B", L"2")}));
  // The layout value has to change along with the set of rows, so that a display can notice that
  // its rows were replaced.
  const uint32_t layout = pane.Rows().layout;
  Load(AddComponent({Field(200, L"C", L"3")}));
  EXPECT_EQ(CustomLabels(), std::vector<std::wstring>{L"C"});
  EXPECT_NE(pane.Rows().layout, layout);
}

TEST_F(MethodPane, ReferenceAndTakingPartRefreshTheSimulationLists) {
  Load(AddComponent());
  // The value appears in neither simulation list, so this edit sends nothing.
  SetText(Pane::kValue, L"v");
  EXPECT_TRUE(host.messages.empty());
  SetText(Pane::kReference, L"D5");
  SetYes(Pane::kSimAllow, false);
  const std::vector<std::pair<uint32_t, intptr_t>> lists = {
      {WM_SIM_COMPONENT_LIST, 0}, {WM_SIM_PRESET_TREE, 3}};
  // Each of the two edits sends both messages, the component list before the preset tree, which
  // makes four in all.
  EXPECT_EQ(host.messages, (std::vector<std::pair<uint32_t, intptr_t>>{
                               lists[0], lists[1], lists[0], lists[1]}));
  host.messages.clear();
  // Without an active view the same kind of edit stays silent.
  host.activeView = false;
  SetText(Pane::kReference, L"D6");
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(MethodPane, AnEditIsAnUndoStepAndMarksTheDesignModified) {
  Load(AddComponent());
  SetText(Pane::kReference, L"D7");
  EXPECT_EQ(owner.modified, 1);
  Undo();
  // The component is fetched from the sheet again, because the reference from before the undo may
  // not be the object now on it.
  const auto& restored = static_cast<const CDrawMethod&>(Front());
  EXPECT_EQ(restored.fields[1].value, L"D1");
  EXPECT_EQ(owner.modified, 0);
}

TEST_F(MethodPane, AChangeThatChangesNothingLeavesTheDesignUnmodified) {
  Load(AddComponent());
  // The same text as before: RowChanged runs, but the component stays equal and no modification
  // may be counted.
  SetText(Pane::kReference, L"D1");
  EXPECT_EQ(owner.modified, 0);
}

TEST_F(MethodPane, WhileRunningEditsAreRefusedAndTheRowsShowTheComponent) {
  CDrawMethod& component = Load(AddComponent());
  // The run starts after loading, so the refusal has to happen when the row is reported. The typed
  // text is then replaced by the component's own.
  host.running = true;
  SetText(Pane::kReference, L"D8");
  EXPECT_EQ(component.fields[1].value, L"D1");
  EXPECT_EQ(pane.Rows()[Pane::kReference].text, L"D1");
  EXPECT_EQ(owner.modified, 0);
}

TEST_F(MethodPane, AComponentThatLeftTheSheetIsNotEdited) {
  CDrawMethod& component = Load(AddComponent());
  // Keeps the component alive while it is off the sheet, so that the reference can still be read
  // below. The move leaves an empty slot, which pop_back removes.
  std::unique_ptr<CDrawingObject> taken = std::move(sheet.objects.back());
  sheet.objects.pop_back();
  SetText(Pane::kReference, L"D9");
  EXPECT_EQ(component.fields[1].value, L"D1");
  // The pane lets go of the component once it finds that it has left the sheet.
  EXPECT_EQ(pane.Object(), nullptr);
}

TEST_F(MethodPane, AComponentWithoutTheFixedFieldsIsShownEmpty) {
  auto bare = std::make_unique<CDrawMethod>(&sheet);
  // With one field instead of six, access by position would run past the end of the list. The rows
  // therefore stay empty, and an edit adds no fields.
  bare->fields = {Field(1, L"Name", L"X")};
  CDrawMethod& component = Load(Put(std::move(bare)));
  EXPECT_EQ(pane.Rows()[Pane::kReference].text, L"");
  SetText(Pane::kReference, L"R1");
  EXPECT_EQ(component.fields.size(), 1u);
}

}  // namespace
