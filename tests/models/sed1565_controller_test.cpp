/*
 * Drives the SED1565 controller model with command and data records and checks its registers,
 * display RAM, last log line and viewing tables. Much of it concerns state carried from one record
 * to the next: the column is split over two commands, and the volume and static indicator commands
 * wait for a following command record as their parameter. Single-byte and edge cases each use a
 * new core, so no waiting parameter leaks between them, while the fixture's core serves the tests
 * that look at a whole sequence or at the tables.
 */
#include "models/LCD/Sed1565Panel/sed1565_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/models/core_records.h"

namespace {

using Core = CSed1565Controller;

using core_records::C;
using core_records::D;

class Sed1565 : public ::testing::Test {
 protected:
  // The reference appears as the bracketed prefix of the log lines.
  Sed1565() { core.reference = "LCD5"; }

  // Continues from the present core and stores the result back, so repeated calls add up and the
  // reference is kept.
  void Run(const std::vector<PRODATA>& records) { core = core_records::Processed(records, core); }
  // Builds the register table anew and returns the value of the first row with this name. A
  // missing row gives "(none)", which cannot be mistaken for a heading's empty value.
  std::wstring RegisterValue(const char* name) const {
    models::ModelTable table;
    core.BuildRegisterTable(table);
    for (const models::ModelTableRow& row : table) {
      if (row.name == name) return platform::GbkToWide(row.value);
    }
    return L"(none)";
  }

  Core core;
};

TEST_F(Sed1565, StartsOffWithTheVolumeInTheMiddle) {
  EXPECT_EQ(core.DC, 0);
  EXPECT_EQ(core.PWR, 0);
  // The volume has six bits, 0 to 63, so 32 is its middle.
  EXPECT_EQ(core.EVOL, 32);
  EXPECT_EQ(core.LastCommand, -1);
  // Zero means that no command is waiting for its parameter.
  EXPECT_EQ(core.PendingParameter, 0);
}

// First match wins: each byte names the command whose log line it gets.
TEST_F(Sed1565, CommandBytesAreClassifiedByTheFirstMatchingPattern) {
  // The bases cover ranges of different width: 0xB0 takes 0xB8 and 0xBF as well, while 0xA2 takes
  // 0xA3 but not 0xA8. Bytes that fit no pattern, such as 0x30 and 0xE1, give -1.
  const std::pair<uint8_t, int32_t> cases[] = {
      {0xAE, 0xAE}, {0xAF, 0xAE}, {0x40, 0x40}, {0x7F, 0x40}, {0xB8, 0xB0}, {0xBF, 0xB0},
      {0x1F, 0x10}, {0x0F, 0x00}, {0xA1, 0xA0}, {0xA7, 0xA6}, {0xA5, 0xA4}, {0xA3, 0xA2},
      {0xE0, 0xE0}, {0xEE, 0xEE}, {0xE2, 0xE2}, {0xC8, 0xC0}, {0xCF, 0xC0}, {0x2F, 0x28},
      {0x27, 0x20}, {0x81, 0x81}, {0xAC, 0xAC}, {0xE3, 0xE3}, {0xFF, 0xF0}, {0x30, -1},
      {0x3F, -1},   {0x80, -1},   {0x9F, -1},   {0xA8, -1},   {0xAB, -1},   {0xD0, -1},
      {0xE1, -1},   {0xE4, -1},   {0xEF, -1},
  };
  for (const auto& [byte, command] : cases) {
    // A shared core would fail here: after 0x81 the next command byte is taken as the volume and
    // not classified.
    Core fresh;
    fresh.ProcessRecord(C(byte));
    EXPECT_EQ(fresh.LastCommand, command) << std::hex << int{byte};
  }
}

// A null check or last_log leaves the registers or the log line uncompared.
struct EdgeCase {
  const char* what;
  std::vector<PRODATA> records;
  std::function<void(const Core&)> check;
  const wchar_t* last_log;
};

TEST_F(Sed1565, EdgeCases) {
  const EdgeCase cases[] = {
      {"a data byte after the page and column",
       {C(0xAF), C(0x2F), C(0xB0), C(0x10), C(0x00), D(0xFF)},
       [](const Core& c) {
         // The byte goes to page 0, column 0, and the low column half then moves on to 1. The
         // three low bits of 0x2F switch on all of the power circuits, hence 7.
         EXPECT_EQ(c.ram[0][0], 0xFF);
         EXPECT_EQ(c.LCOL, 1);
         EXPECT_EQ(c.DC, 1);
         EXPECT_EQ(c.PWR, 7);
       },
       L"【LCD5】【0x0FF】写入数据到显存（Write display data）"},
      {"the start line", {C(0x47)}, [](const Core& c) { EXPECT_EQ(c.Z, 7); },
       L"【LCD5】【0x047】显示起始行(Display Start Line Set)"},
      {"the volume takes the next command record",
       {C(0x81), C(0x3F)},
       [](const Core& c) {
         // On its own 0x3F is an invalid command. After 0x81 it is the volume, LastCommand stays
         // 0x81, and the log repeats the volume command's text with the parameter's value.
         EXPECT_EQ(c.EVOL, 0x3F);
         EXPECT_EQ(c.PendingParameter, 0);
         EXPECT_EQ(c.LastCommand, 0x81);
       },
       L"【LCD5】【0x03F】电子容量电阻设置(Electronic volume Mode Set)"},
      {"the volume keeps six bits", {C(0x81), C(0xFF)},
       [](const Core& c) { EXPECT_EQ(c.EVOL, 0x3F); }, nullptr},
      {"data between a parameter command and its parameter are written",
       {C(0x81), D(0x55), C(0x05)},
       [](const Core& c) {
         // The data byte does not use up the waiting parameter, so 0x05 still sets the volume and
         // not the low column half.
         EXPECT_EQ(c.ram[0][0], 0x55);
         EXPECT_EQ(c.EVOL, 5);
       },
       L"【LCD5】【0x005】电子容量电阻设置(Electronic volume Mode Set)"},
      {"the static indicator and its register",
       {C(0xAD), C(0x02)},
       [](const Core& c) {
         // 0xAD switches the indicator on and waits; 0x02 then goes into its register.
         EXPECT_EQ(c.SI, 1);
         EXPECT_EQ(c.SIRS, 2);
       },
       L"【LCD5】【0x002】静态显示开关(Staticc Indicator ON/OFF)"},
      {"the static indicator off takes no parameter",
       {C(0xAD), C(0x02), C(0xAC), C(0xAF)},
       [](const Core& c) {
         // 0xAC clears the switch but keeps the register's 2. If it waited for a parameter, 0xAF
         // would be swallowed and DC would stay 0.
         EXPECT_EQ(c.SI, 0);
         EXPECT_EQ(c.SIRS, 2);
         EXPECT_EQ(c.DC, 1);
       },
       nullptr},
      {"pages 9 to 15 are ignored", {C(0xB3), C(0xB9)},
       [](const Core& c) { EXPECT_EQ(c.PAGE, 3); },
       L"【LCD5】【0x0B9】设置页地址(Page Address Set)"},
      {"page 8 is taken", {C(0xB8)}, [](const Core& c) { EXPECT_EQ(c.PAGE, 8); }, nullptr},
      {"the column stops at 131",
       {C(0x18), C(0x03), D(0x01), D(0x02)},
       [](const Core& c) {
         // 0x18 and 0x03 give column 8 * 16 + 3 = 131, the last one. The column does not move past
         // it, so the second byte replaces the first.
         EXPECT_EQ(c.ram[0][131], 0x02);
         EXPECT_EQ(c.ram[0][130], 0x00);
         EXPECT_EQ(c.HCOL * 16 + c.LCOL, 131);
       },
       nullptr},
      {"from column 132 on nothing is written",
       {C(0x1F), C(0x0F), D(0x01)},
       [](const Core& c) {
         // Both halves at 15 give column 255. The registers accept it, but the data byte changes
         // no cell and does not move the column.
         EXPECT_EQ(c.HCOL * 16 + c.LCOL, 255);
         for (const auto& page : c.ram) {
           for (uint8_t cell : page) EXPECT_EQ(cell, 0);
         }
       },
       nullptr},
      {"reset clears the addresses and keeps the rest",
       {C(0xAF), C(0x2F), C(0xA1), C(0x45), C(0xB2), C(0x13), C(0x04), C(0xE2)},
       [](const Core& c) {
         EXPECT_EQ(c.Z, 0);
         EXPECT_EQ(c.PAGE, 0);
         EXPECT_EQ(c.HCOL, 0);
         EXPECT_EQ(c.LCOL, 0);
         EXPECT_EQ(c.DC, 1);
         EXPECT_EQ(c.PWR, 7);
         EXPECT_EQ(c.ADC, 1);
       },
       L"【LCD5】【0x0E2】软件复位(Reset)"},
      {"an invalid command", {C(0x30)}, [](const Core& c) { EXPECT_EQ(c.LastCommand, -1); },
       L"【LCD5】【0x030】无效指令（Invalid Command）"},
      {"the logged value keeps the two bits above the byte", {C(0x2AF)},
       [](const Core& c) { EXPECT_EQ(c.DC, 1); }, L"【LCD5】【0x2AF】显示开关控制(Display On/Off)"},
      {"a graphic row (type 2) is a command", {C(0xA6, 2), C(0xA7, 2)},
       [](const Core& c) { EXPECT_EQ(c.REV, 1); }, nullptr},
      {"a command with type bit 0x2000 is skipped and keeps the line",
       {C(0xA4), C(0xA5, 0x2000)},
       [](const Core& c) { EXPECT_EQ(c.DAP, 0); },
       L"【LCD5】【0x0A4】全显示模式控制(Display All Points ON/Off)"},
      {"registers only", {C(0xC8), C(0xA3), C(0xE0), C(0x25)},
       [](const Core& c) {
         // 0xC8, 0xA3 and 0xE0 each set their switch to 1, and the low three bits of 0x25 give V5
         // = 5.
         EXPECT_EQ(c.COM, 1);
         EXPECT_EQ(c.BIAS, 1);
         EXPECT_EQ(c.RMW, 1);
         EXPECT_EQ(c.V5, 5);
       },
       L"【LCD5】【0x025】电压增益设置(Internal Resistor Ratio Set)"},
      {"the ADC command's own texts", {C(0xA1)}, nullptr,
       L"【LCD5】【0x0A1】读显示数据(ADC Select)"},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Core fresh;
    // The expected log lines carry this prefix, and Processed starts from the core it is given.
    fresh.reference = "LCD5";
    fresh = core_records::Processed(c.records, fresh);
    if (c.check) c.check(fresh);
    if (c.last_log != nullptr) {
      // log_line holds just the latest line. A skipped record leaves the line of the record before
      // it.
      EXPECT_EQ(platform::GbkToWide(fresh.log_line), c.last_log);
    }
  }
}

// The initialisation of the controller's datasheet: reset, segment and
// common direction, bias, the power circuits in one step, the resistor
// ratio, the electronic volume and the display on; then a byte at page 3,
// column 0x25.
TEST_F(Sed1565, TheDatasheetInitialisationLeavesItsRegisters) {
  // 0x18 follows 0x81 and so becomes the volume; elsewhere it would set the high column half to 8.
  // Later 0x12 and 0x05 form column 0x25.
  Run({C(0xE2), C(0xA0), C(0xC8), C(0xA2), C(0x2F), C(0x26), C(0x81), C(0x18), C(0xAF),
       C(0x40), C(0xB3), C(0x12), C(0x05), D(0x3C)});
  EXPECT_EQ(core.ram[3][0x25], 0x3C);
  EXPECT_EQ(RegisterValue("PWR"), L"0x07");
  EXPECT_EQ(RegisterValue("V5"), L"0x06");
  EXPECT_EQ(RegisterValue("EVOL"), L"0x18");
  EXPECT_EQ(RegisterValue("DC"), L"1");
  EXPECT_EQ(RegisterValue("COM"), L"1");
  EXPECT_EQ(RegisterValue("BIAS"), L"0");
  EXPECT_EQ(RegisterValue("PAGE"), L"0x03");
  EXPECT_EQ(RegisterValue("HCOL"), L"0x02");
  // Writing the data byte moved the column from 0x25 to 0x26.
  EXPECT_EQ(RegisterValue("LCOL"), L"0x06");
}

TEST_F(Sed1565, TablesListTheRegistersTheRamAndTheCommands) {
  // Writes to the very last cell, page 8 and column 131, so that the end of the memory table can
  // be recognised by its value.
  Run({C(0xB8), C(0x18), C(0x03), D(0xA5)});
  models::ModelTable registers;
  core.BuildRegisterTable(registers);
  // Sixteen registers with the ids 1 to 16 and three heading rows. The title and group rows
  // checked below have negative ids, apart from those of the registers.
  ASSERT_EQ(registers.size(), 19u);
  EXPECT_EQ(registers[0].id, -1);
  EXPECT_EQ(platform::GbkToWide(registers[0].name), L"SED1565D");
  EXPECT_EQ(platform::GbkToWide(registers[1].name), L"地址计数器");
  EXPECT_EQ(registers[2].id, 1);
  EXPECT_EQ(platform::GbkToWide(registers[2].value), L"0x08");
  EXPECT_EQ(platform::GbkToWide(registers[2].description), L"页地址计数器（范围0～8）");
  EXPECT_EQ(registers[6].id, -2);
  EXPECT_EQ(platform::GbkToWide(registers[6].name), L"组1");
  EXPECT_EQ(registers[18].id, 16);
  EXPECT_EQ(registers[18].name, "SIRS");

  models::ModelTable memory;
  core.BuildMemoryTable(memory);
  // One title row, then for each of 9 pages a heading and 132 cells. The 1188 cells take the ids
  // 1000 to 2187, as headings use up none.
  ASSERT_EQ(memory.size(), 1u + 9 * 133);
  EXPECT_EQ(platform::GbkToWide(memory[1].name), L"PAGE0(列地址:数据)");
  EXPECT_EQ(memory[2].id, 1000);
  const models::ModelTableRow& last = memory.back();
  EXPECT_EQ(last.id, 2187);
  EXPECT_EQ(last.name, "0x83");
  EXPECT_EQ(last.value, "0xA5");
  EXPECT_EQ(platform::GbkToWide(last.description), L"第8页第131列存储的字模");
  // The last page's block is 133 rows long, so its heading stands that far from the end.
  EXPECT_EQ(platform::GbkToWide(memory[memory.size() - 133].name), L"PAGE8(列地址:数据)");

  models::ModelTable instructions;
  core.BuildInstructionTable(instructions);
  // One title, three group headings and 21 commands.
  ASSERT_EQ(instructions.size(), 1u + 3 + 21);
  EXPECT_EQ(platform::GbkToWide(instructions[1].name), L"已实现（Hex）");
  EXPECT_EQ(instructions[2].id, 2000);
  EXPECT_EQ(instructions[2].name, "AE+");
  EXPECT_EQ(platform::GbkToWide(instructions[2].value), L"显示开关控制");
  EXPECT_EQ(instructions[2].description, "Display On/Off(LCD Display ON/OFF)");
  EXPECT_EQ(instructions[10].name, "E2");
  EXPECT_EQ(instructions[11].name, "E3");
  EXPECT_EQ(platform::GbkToWide(instructions[12].name), L"半实现（Hex）");
  // Ten commands precede this group, with ids 2000 to 2009, so numbering goes on at 2010 across
  // the heading in row 12.
  EXPECT_EQ(instructions[13].id, 2010);
  EXPECT_EQ(instructions[13].name, "A2+");
  EXPECT_EQ(platform::GbkToWide(instructions[21].name), L"未实现（Hex）");
  EXPECT_EQ(instructions[22].id, 2018);
  EXPECT_EQ(instructions[22].name, "-");
  EXPECT_EQ(platform::GbkToWide(instructions[22].value), L"读状态");
  EXPECT_EQ(instructions[24].id, 2020);
  EXPECT_EQ(instructions[24].name, "F0+");
}

}  // namespace
