/*
 * Exercises the pin pane directly, without the set of panes around it: a pin is loaded into the
 * rows, a row is changed, and the pin, the sheet's options and the saved settings are compared
 * with what was entered. Loading copies the pin into the rows, and a reported row change writes
 * back to the pin. Tests that alter the pin behind the pane's back must therefore load it again
 * before the next edit. The cases cover limits, linked rows, defaults for new pins and codes that
 * the lists do not know.
 */
#include "editor/panes/edit_dlg_pin_edit.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/registry.h"
#include "schematic/draw_pin.h"
#include "tests/editor/panes/pane_test_support.h"

namespace {

using Pane = CEditDlgPinEdit;

// The pin starts with a known name, number, length and width and is loaded once in SetUp. It is
// the first object on the sheet, which is what lets the undo test find it through Front().
class PinPane : public testing_support::PaneSheet {
 protected:
  void SetUp() override {
    PaneSheet::SetUp();
    pane.SetHost(&host);
    auto made = std::make_unique<CDrawPin>(&sheet);
    made->name = L"CLK";
    made->number = L"3";
    made->length = 30;
    made->thickness = 1;
    made->number_posx = 0;
    made->number_posy = 0;
    pin = &Put(std::move(made));
    pane.LoadObject(sheet, *pin);
  }
  void SetNumber(int32_t key, int32_t value) {
    pane.Rows()[key].number = value;
    pane.RowChanged(key);
  }
  void SetText(int32_t key, const wchar_t* text) {
    pane.Rows()[key].text = text;
    pane.RowChanged(key);
  }

  Pane pane;
  CDrawPin* pin = nullptr;
};

TEST_F(PinPane, NumbersAreHeldAsStored) {
  struct Case {
    int32_t key;
    int32_t entered;
    int32_t length;  // the pin's length before the entry
    int32_t stored;
  };
  // Length 3 is raised to 5 while 0 is kept as it is. Number positions run from -999 up to the
  // pin's own length, so with length 30 both 40 and 31 become 30. Width is held to 1 to 10.
  // INT32_MIN must end at -999 and not wrap round.
  const Case cases[] = {
      {Pane::kLength, 3, 30, 5},        {Pane::kLength, 0, 30, 0},
      {Pane::kLength, 250, 30, 250},    {Pane::kNumberAlong, 40, 30, 30},
      {Pane::kNumberAlong, -999, 30, -999}, {Pane::kNumberAcross, 31, 30, 30},
      {Pane::kNumberAlong, -1000, 30, -999}, {Pane::kNumberAcross, INT32_MIN, 30, -999},
      {Pane::kWidth, 50, 30, 10},       {Pane::kWidth, 0, 30, 1},
  };
  for (const Case& c : cases) {
    // Earlier cases change the same pin: after the first one its length is 5, which would hold the
    // later positions to 5 instead of 30. Resetting the length and loading again gives every case
    // the same start.
    pin->length = static_cast<int16_t>(c.length);
    pane.LoadObject(sheet, *pin);
    SetNumber(c.key, c.entered);
    const int32_t stored = c.key == Pane::kLength        ? pin->length
                           : c.key == Pane::kNumberAlong ? pin->number_posx
                           : c.key == Pane::kNumberAcross ? pin->number_posy
                                                          : pin->thickness;
    EXPECT_EQ(stored, c.stored) << c.key << " " << c.entered;
    // The row keeps what was entered.
    EXPECT_EQ(pane.Rows()[c.key].number, c.entered);
  }
}

TEST_F(PinPane, MainRowsBecomeTheDefaultsOfNewPins) {
  SetText(Pane::kName, L"DATA");
  SetNumber(Pane::kLength, 40);
  EXPECT_EQ(sheet.options.PinName, L"DATA");
  EXPECT_EQ(CRegistry::GetString(L"PinName", L""), L"DATA");
  // The number and the width were not edited, yet they are saved too: a change to one of these
  // main rows stores the whole group. The fallbacks passed here differ from the expected values,
  // so a setting that was not written fails the test.
  EXPECT_EQ(CRegistry::GetString(L"PinNumber", L""), L"3");
  EXPECT_EQ(CRegistry::GetInt(L"PinLength", 0), 40);
  EXPECT_EQ(sheet.options.PinLength, 40);
  EXPECT_EQ(CRegistry::GetInt(L"PinWidth", 0), 1);
}

TEST_F(PinPane, ListRowsWriteNoDefaults) {
  SetText(Pane::kTrigger, L"上升沿");
  EXPECT_EQ(pin->trigger_type, 1);
  // The fallback "none" comes back only if no name was stored, which shows that a list row changes
  // the pin without saving the group of defaults.
  EXPECT_EQ(CRegistry::GetString(L"PinName", L"none"), L"none");
}

TEST_F(PinPane, ShownBitsFollowTheVisibilityRows) {
  // The value 2 shows the number and hides the name. Editing the name's text must leave that value
  // alone, even though the name is hidden.
  pin->show = 2;
  pane.LoadObject(sheet, *pin);
  EXPECT_FALSE(pane.Rows()[Pane::kShowName].yes);
  EXPECT_TRUE(pane.Rows()[Pane::kShowNumber].yes);
  SetText(Pane::kName, L"EN");
  EXPECT_EQ(pin->show, 2);
  EXPECT_EQ(pin->name, L"EN");
}

TEST_F(PinPane, ElectricalTypeClearsTriggerAndController) {
  struct Case {
    const wchar_t* type;
    uint8_t trigger;
    int16_t controller;
  };
  // Power, ground and none clear both the trigger and the controller, output clears only the
  // trigger, and input and bidirectional keep both.
  const Case cases[] = {{L"电源", 0, 0}, {L"接地", 0, 0}, {L"无", 0, 0},
                        {L"输出", 0, 1}, {L"输入", 2, 1}, {L"双向", 2, 1}};
  for (const Case& c : cases) {
    // Set again for each type, because a type that clears these fields would leave nothing for the
    // next case to keep or clear.
    pin->trigger_type = 2;
    pin->cntlr_type = 1;
    pin->cntlr_pin = 2;
    pane.LoadObject(sheet, *pin);
    SetText(Pane::kElectrical, c.type);
    EXPECT_EQ(pin->trigger_type, c.trigger) << c.type;
    EXPECT_EQ(pin->cntlr_type, c.controller) << c.type;
    EXPECT_EQ(pin->cntlr_pin, c.controller == 0 ? 0 : 2) << c.type;
    EXPECT_EQ(pane.Rows()[Pane::kTrigger].text, c.trigger == 0 ? L"无" : L"下降沿") << c.type;
    EXPECT_EQ(pane.Rows()[Pane::kController].text, c.controller == 0 ? L"无" : L"UART") << c.type;
  }
}

TEST_F(PinPane, NoControllerClearsTheControllerPin) {
  pin->cntlr_type = 1;
  pin->cntlr_pin = 1;
  pane.LoadObject(sheet, *pin);
  // The lower-case name keeps controller pin 1. Choosing none afterwards must reset both the pin's
  // field and the row that shows it.
  SetText(Pane::kController, L"uart");
  EXPECT_EQ(pin->cntlr_pin, 1);
  SetText(Pane::kController, L"无");
  EXPECT_EQ(pin->cntlr_pin, 0);
  EXPECT_EQ(pane.Rows()[Pane::kControllerPin].text, L"无");
}

TEST_F(PinPane, ACodeOutsideItsListClearsTheRowAndALaterEditKeepsIt) {
  auto other = std::make_unique<CDrawPin>(&sheet);
  other->elec = 4;
  other->direction = 1;
  // Another pin is loaded first so that the rows hold real texts. Blank rows after the second load
  // then prove that unknown codes clear a row, and that the previous pin's text does not stay in
  // it.
  CDrawPin& previous = Put(std::move(other));
  pane.LoadObject(sheet, previous);
  EXPECT_EQ(pane.Rows()[Pane::kElectrical].text, L"电源");
  pin->elec = 9;
  pin->direction = 7;
  pane.LoadObject(sheet, *pin);
  EXPECT_EQ(pane.Rows()[Pane::kElectrical].text, L"");
  EXPECT_EQ(pane.Rows()[Pane::kDirection].text, L"");
  // The blank rows match no list entry, so an edit of another row must not write them back: codes
  // 9 and 7 survive.
  SetText(Pane::kName, L"X");
  EXPECT_EQ(pin->elec, 9);
  EXPECT_EQ(pin->direction, 7);
}

TEST_F(PinPane, AnEditIsAnUndoStep) {
  SetText(Pane::kNumber, L"12");
  EXPECT_EQ(pin->number, L"12");
  EXPECT_EQ(owner.modified, 1);
  // Undo replaces the objects on the sheet, so the restored pin is read through Front() and not
  // through `pin`.
  Undo();
  EXPECT_EQ(static_cast<const CDrawPin&>(Front()).number, L"3");
}

}  // namespace
