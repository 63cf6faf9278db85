/*
 * Checks how a pin assignment reaches the components of a sheet. Applying one replaces the pin
 * records of the components on the sheet, and PrepareForRun later builds the host's pin tables
 * from those records, which ReleasePinTables empties again. The test walks through that cycle,
 * then applies an empty assignment.
 */
#include <gtest/gtest.h>

#include "document/kestrolin_doc.h"
#include "schematic/draw_method.h"

namespace {

// A placed component on `sheet`; `model` names its model library.
CDrawMethod& AddComponent(CKestrolinDoc& sheet, const wchar_t* model, int32_t simAllow = 1) {
  auto component = std::make_unique<CDrawMethod>(&sheet);
  // The model library's name is the value of field 3, so four fields must exist.
  component->fields.resize(4);
  component->fields[3].value = model;
  component->simAllow = simAllow;
  // Taken before the pointer is moved; the component itself stays where it is on the heap.
  CDrawMethod& placed = *component;
  std::unique_ptr<CDrawingObject> object = std::move(component);
  sheet.AddObject(object);
  return placed;
}

PINDATA Pin(CDrawMethod* owner, const wchar_t* number, const wchar_t* name, int32_t remote,
            int32_t deflevel = 1) {
  PINDATA pin;
  pin.owner = owner;
  pin.number = number;
  pin.name = name;
  pin.tnumber = remote;
  pin.deflevel = deflevel;
  return pin;
}

TEST(ApplyPinAssignment, EachRecordGoesToItsComponentAndTheNextRunMakesThePinTables) {
  CKestrolinDoc sheet(nullptr);
  CDrawMethod& lcd = AddComponent(sheet, L"Hd44780Panel.dll");
  CDrawMethod& plain = AddComponent(sheet, L"");
  CDrawMethod& off = AddComponent(sheet, L"LAMP.dll", 0);
  // An earlier run with pin 9 gives lcd a host state and an old record, both of which the new
  // assignment has to cope with.
  lcd.AddPinData(Pin(&lcd, L"9", L"OLD", 9));
  lcd.PrepareForRun();
  lcd.ReleasePinTables();
  // Never added to the sheet, so the record naming it as owner is dropped.
  CDrawMethod elsewhere(&sheet);

  sheet.ApplyPinAssignment({Pin(&lcd, L"6", L"E", 3, 0), Pin(&plain, L"1", L"A", 4),
                            Pin(&elsewhere, L"2", L"B", 5), Pin(&lcd, L"4", L"RS", 12),
                            Pin(&off, L"1", L"K", 7)});

  ASSERT_EQ(lcd.Records().pinData.size(), 2u);
  EXPECT_EQ(lcd.Records().pinData.front().number, L"6");
  EXPECT_EQ(lcd.Records().pinData.back().number, L"4");
  ASSERT_EQ(plain.Records().pinData.size(), 1u);
  ASSERT_EQ(off.Records().pinData.size(), 1u);
  EXPECT_TRUE(elsewhere.Records().pinData.empty());
  // Editing the design makes no host state: the pin tables wait for a run.
  EXPECT_TRUE(lcd.Host().pinStates.empty());
  EXPECT_EQ(plain.HostIfAny(), nullptr);
  EXPECT_EQ(off.HostIfAny(), nullptr);

  lcd.PrepareForRun();
  EXPECT_EQ(lcd.Host().pinStates.size(), 2u);
  EXPECT_EQ(lcd.Host().pinStates.count(L"9"), 0u);  // the old pin data was emptied first
  // The starting level comes from deflevel, 0 for pin 6 and 1 for pin 4.
  EXPECT_EQ(lcd.Host().pinStates.at(L"6").level, 0);
  EXPECT_EQ(lcd.Host().pinStates.at(L"6").previous, 0);
  EXPECT_EQ(lcd.Host().pinStates.at(L"4").level, 1);
  EXPECT_EQ(lcd.Host().remotePinOf.at(L"6"), 3);
  EXPECT_EQ(lcd.Host().pinOfRemote.at(12), L"4");
  EXPECT_TRUE(lcd.HasRemotePin(L"4"));
  lcd.ReleasePinTables();
  EXPECT_TRUE(lcd.Host().pinStates.empty());
  EXPECT_FALSE(lcd.HasRemotePin(L"4"));

  // An empty assignment still clears the old records.
  sheet.ApplyPinAssignment({});
  EXPECT_TRUE(lcd.Records().pinData.empty());
  lcd.PrepareForRun();
  EXPECT_TRUE(lcd.Host().pinStates.empty());
}

}  // namespace
