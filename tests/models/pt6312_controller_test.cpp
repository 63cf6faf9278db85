/*
 * Drives the PT6312 controller core directly, with no host and no pins: records of a type and a
 * byte go in through ProcessRecord, and the tests read back its fields, its last log line and its
 * two pane tables. State carries over from record to record, so where a data byte lands depends on
 * the data setting and address commands sent before it, and the order of records in a test
 * matters. The fixture gives each test a core in its starting state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/VFD/Pt6312Display/pt6312_controller.h"
#include "platform/text_convert.h"

namespace {

// The byte field is wider than a byte on purpose of the log test, which passes 0x134 and expects
// 0x34 in the line.
struct Record {
  int32_t type;  // 1 data, else a command
  uint32_t byte;
};
// Type 2 takes the same path as 0, as the graphic row case below shows.
constexpr int32_t kCommand = 0;
constexpr int32_t kData = 1;

class Pt6312 : public ::testing::Test {
 protected:
  Pt6312() { core.reference = "VFD1"; }
  void Process(const std::vector<Record>& records) {
    for (const Record& record : records) core.ProcessRecord(record.type, record.byte);
  }
  // log_line holds GBK bytes and only the latest record's line, so call this after the record in
  // question and before the next one.
  std::wstring Log() const { return platform::GbkToWide(core.log_line); }

  CPt6312Controller core;
};

TEST_F(Pt6312, StartsInModeSevenWithTheDisplayOff) {
  EXPECT_EQ(core.display_mode, 7);
  EXPECT_EQ(core.digits, 11);
  EXPECT_EQ(core.segments, 11);
  EXPECT_EQ(core.display_on, 0);
  EXPECT_EQ(core.address_counter, 0);
  EXPECT_EQ(core.led, 0xFFu);
}

// The datasheet's display modes: 4 grids x 16 segments to 11 x 11.
TEST_F(Pt6312, DisplayModesSetGridsAndSegments) {
  const int32_t grids[8] = {4, 5, 6, 7, 8, 9, 10, 11};
  const int32_t segments[8] = {16, 16, 16, 15, 14, 13, 12, 11};
  for (uint32_t mode = 0; mode < 8; ++mode) {
    // Mode 2, for example, is sent as 0x3A and must give 6 grids and 16 segments. Mode 7 comes
    // last because it is also the starting mode: after mode 6 it has to be set again to pass.
    Process({{kCommand, 0x38 | mode}});  // bits 5..3 do not matter
    EXPECT_EQ(core.display_mode, static_cast<int32_t>(mode));
    EXPECT_EQ(core.digits, grids[mode]);
    EXPECT_EQ(core.segments, segments[mode]);
  }
}

TEST_F(Pt6312, DataAndAddressCommandsPlaceTheBytes) {
  struct Case {
    const char* name;
    std::vector<Record> records;
    int32_t address_counter;
    // Only the addresses listed here are compared; a case that must leave a neighbour alone lists
    // it with 0.
    std::vector<std::pair<int, uint32_t>> ram;
    uint32_t led;
  };
  // An address command is 0xC0 plus the address: 0xD5 selects 21, the last one, where the second
  // byte overwrites the first because the counter cannot move on. 0xD6 would be 22, so the counter
  // keeps the 3 set before it. The LED port keeps the low four bits, 0x5A giving 0x0A.
  const Case cases[] = {
      {"increment", {{0, 0x40}, {0, 0xC0}, {1, 0x12}, {1, 0x34}}, 2, {{0, 0x12}, {1, 0x34}}, 0xFF},
      {"fixed address", {{0, 0x44}, {0, 0xC5}, {1, 0x01}, {1, 0x02}}, 5, {{5, 0x02}, {6, 0}}, 0xFF},
      {"the counter stops at 21",
       {{0, 0xD5}, {1, 0x11}, {1, 0x22}},
       21,
       {{21, 0x22}, {20, 0}},
       0xFF},
      {"address 22 is ignored", {{0, 0xC3}, {0, 0xD6}}, 3, {}, 0xFF},
      {"LED port", {{0, 0x41}, {1, 0x5A}}, 0, {{0, 0}}, 0x0A},
      {"read modes write the RAM", {{0, 0x42}, {1, 0x77}, {0, 0x43}, {1, 0x88}}, 2,
       {{0, 0x77}, {1, 0x88}}, 0xFF},
      {"a graphic row is a command", {{2, 0xC4}, {1, 0x99}}, 5, {{4, 0x99}}, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new controller for each case, since RAM, counter and write mode left by one case would
    // change the next.
    CPt6312Controller fresh;
    for (const Record& record : c.records) fresh.ProcessRecord(record.type, record.byte);
    EXPECT_EQ(fresh.address_counter, c.address_counter);
    for (const auto& [address, value] : c.ram) EXPECT_EQ(fresh.ram[address], value) << address;
    EXPECT_EQ(fresh.led, c.led);
  }
}

TEST_F(Pt6312, ControlAndDataSettingsSetTheirFlags) {
  // 0x8F is 0x80 with bit 3 for display on and the low three bits as pulse width 7. In a data
  // setting bit 3 is test mode, bit 2 the fixed address and bits 1 and 0 the write mode, so 0x47
  // gives 0, 1 and 3.
  Process({{kCommand, 0x8F}});
  EXPECT_EQ(core.display_on, 1);
  EXPECT_EQ(core.pulse_width, 7);
  Process({{kCommand, 0x48}});
  EXPECT_EQ(core.test_mode, 1);
  EXPECT_EQ(core.fixed_address, 0);
  EXPECT_EQ(core.write_mode, 0);
  Process({{kCommand, 0x87}, {kCommand, 0x47}});
  EXPECT_EQ(core.display_on, 0);
  EXPECT_EQ(core.test_mode, 0);
  EXPECT_EQ(core.fixed_address, 1);
  EXPECT_EQ(core.write_mode, 3);
}

TEST_F(Pt6312, EveryRecordHasItsLogLine) {
  struct Case {
    Record record;
    const wchar_t* line;
  };
  // The cases share one core and must stay in this order: the line for a data byte follows the
  // last data setting, 0x40 for increment, 0x44 for fixed address and 0x41 for the LED port. 0xD6
  // is logged although its address is ignored.
  const Case cases[] = {
      {{kCommand, 0x03},
       L"【VFD1】【0x03】显示模式设置(Determine the number of segments and grids to be used(1/4 "
       L"to 1/11 duty, 11 to 16 segments))"},
      {{kCommand, 0x40}, L"【VFD1】【0x40】数据设置(Used to executes the Data Write or Data Read Modes)"},
      {{kCommand, 0xD6}, L"【VFD1】【0xD6】地址设置(Used to set the address of the display memory)"},
      {{kData, 0x12}, L"【VFD1】【0x12】地址增加模式下写入数据到RAM（Write Data to RAM）"},
      {{kCommand, 0x8F},
       L"【VFD1】【0x8F】显示控制(Used to turn ON or OFF a display and set the pulse width)"},
      {{kCommand, 0x44}, L"【VFD1】【0x44】数据设置(Used to executes the Data Write or Data Read Modes)"},
      {{kData, 0x100 | 0x34}, L"【VFD1】【0x34】地址固定模式下写入数据到RAM（Write Data to RAM）"},
      {{kCommand, 0x41}, L"【VFD1】【0x41】数据设置(Used to executes the Data Write or Data Read Modes)"},
      {{kData, 0x5A}, L"【VFD1】【0x5A】写入数据到LED端口（Write Data to LED Port）"},
  };
  for (const Case& c : cases) {
    Process({c.record});
    EXPECT_EQ(Log(), c.line);
  }
}

TEST_F(Pt6312, TablesListRegistersKeysAndRam) {
  // 0x5A goes to the LED port under 0x41; 0x40 then switches back to the RAM, so 0xAB lands at
  // address 21 and WRM reads 0 again.
  Process({{kCommand, 0x03}, {kCommand, 0x41}, {kData, 0x5A}, {kCommand, 0x40}, {kCommand, 0xD5},
           {kData, 0xAB}});
  models::ModelTable registers;
  models::ModelTable memory;
  core.BuildRegisterTable(registers);
  core.BuildMemoryTable(memory);
  std::vector<std::wstring> rows;
  for (const models::ModelTableRow& row : registers) {
    rows.push_back(std::to_wstring(row.id) + L" " + platform::GbkToWide(row.name) + L"=" +
                   platform::GbkToWide(row.value));
  }
  // Negative ids mark heading rows, which have no value. AC stays at 0x15 after the write because
  // the counter stops there.
  EXPECT_EQ(rows, (std::vector<std::wstring>{
                      L"-1 PT6312=", L"-2 组1=", L"1 AC=0x15", L"-2 组2=", L"2 DM=3", L"3 MODE=0",
                      L"4 AIM=0", L"5 WRM=0", L"6 DISPLAY=0", L"7 PWM=0", L"8 LED=0xA",
                      L"9 SWITCH=0x0", L"-2 按键(次序:数据)=", L"10 1=0x00", L"11 2=0x00",
                      L"12 3=0x00"}));
  // Index 13 is the first key row, id 10, as the heading rows count too.
  EXPECT_EQ(platform::GbkToWide(registers[13].description), L"按键扫描状态数据");
  // 22 RAM addresses and two rows ahead of them; the row of address 21 has id 121.
  ASSERT_EQ(memory.size(), 24u);
  EXPECT_EQ(memory.back().id, 121);
  EXPECT_EQ(platform::GbkToWide(memory.back().name + " " + memory.back().value + " " +
                                memory.back().description),
            L"0x15 0xAB 地址0x15中存储的阳极（段）驱动输出数据");
}

}  // namespace
