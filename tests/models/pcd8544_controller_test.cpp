/*
 * Drives the controller core directly with command and data records, without a host or pins, and
 * checks its registers, display memory, log line and tables. Process feeds a list of records to a
 * new core, so a case depends only on its own records and on the start state. The order of the
 * records matters: function set chooses the instruction set by which later bytes are read, and
 * address commands place the next data byte. Expected texts are wide strings, so the core's GBK
 * text is converted before it is compared.
 */
#include "models/LCD/Pcd8544Panel/pcd8544_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/models/core_records.h"

namespace {

using Core = CPcd8544Controller;

using core_records::C;
using core_records::D;

// The reference is set before the records run because it appears in brackets at the start of the
// log lines. Returning the whole core lets a test look at any register afterwards.
Core Process(const std::vector<PRODATA>& records) {
  Core core;
  core.reference = "LCD6";
  return core_records::Processed(records, core);
}

TEST(Pcd8544, StartsPoweredDownInTheBasicSet) {
  const Core core;
  EXPECT_EQ(core.PD, 1);
  EXPECT_EQ(core.H, 0);
  EXPECT_EQ(core.D, 0);
  EXPECT_EQ(core.E, 0);
  EXPECT_EQ(core.LastCommand, -1);
}

// The instruction set in force decides what a byte is.
TEST(Pcd8544, CommandBytesAreClassifiedByTheInstructionSet) {
  // `command` is the code the core files the byte under, with the argument bits removed, or -1 for
  // a byte that is invalid in that set.
  struct Case {
    int32_t h;
    uint8_t byte;
    int32_t command;
  };
  // Bytes from 0x80 up mean the X address in the basic set and the operating voltage in the
  // extended one. The core keeps them apart by recording 0x88 for the first and 0x80 for the
  // second, so 0x88 is a label and not the byte sent.
  const Case cases[] = {
      {0, 0x00, 0x00}, {1, 0x00, 0x00}, {0, 0x23, 0x20}, {1, 0x20, 0x20}, {0, 0x80, 0x88},
      {0, 0xFF, 0x88}, {0, 0x40, 0x40}, {0, 0x7F, 0x40}, {0, 0x08, 0x08}, {0, 0x0F, 0x08},
      {0, 0x04, -1},   {0, 0x07, -1},   {0, 0x10, -1},   {0, 0x17, -1},   {0, 0x28, -1},
      {1, 0x80, 0x80}, {1, 0xFF, 0x80}, {1, 0x10, 0x10}, {1, 0x17, 0x10}, {1, 0x04, 0x04},
      {1, 0x07, 0x04}, {1, 0x08, -1},   {1, 0x0F, -1},   {1, 0x40, -1},   {1, 0x7F, -1},
      {1, 0x01, -1},
  };
  for (const Case& c : cases) {
    // The function set record sent first selects the set. It is itself a valid command, so a -1
    // afterwards shows that an invalid byte replaces the last command.
    const Core core = Process({C(0x20 | c.h), C(c.byte)});
    EXPECT_EQ(core.LastCommand, c.command) << "H " << c.h << " byte " << std::hex << int{c.byte};
  }
}

// An empty `check` or a null `last_log` means that part is not tested by the case.
struct EdgeCase {
  const char* what;
  std::vector<PRODATA> records;
  std::function<void(const Core&)> check;
  const wchar_t* last_log;
};

TEST(Pcd8544, EdgeCases) {
  const EdgeCase cases[] = {
      {"horizontal addressing wraps from the last cell to the first",
       {C(0x80 | 83), C(0x45), D(0x5A)},
       [](const Core& c) {
         // X 83 in bank 5 is cell 5 * 84 + 83 = 503, the last of the 504; the address then goes
         // back to 0, 0.
         EXPECT_EQ(c.ram[503], 0x5A);
         EXPECT_EQ(c.X, 0);
         EXPECT_EQ(c.Y, 0);
       },
       L"【LCD6】【0x5A】写入数据到显存（Write display data）"},
      {"horizontal addressing moves to the next bank", {C(0x80 | 83), C(0x42), D(0x01)},
       [](const Core& c) {
         EXPECT_EQ(c.X, 0);
         EXPECT_EQ(c.Y, 3);
       },
       nullptr},
      {"vertical addressing wraps from the last cell to the first",
       {C(0x22), C(0x80 | 83), C(0x45), D(0x01)},
       [](const Core& c) {
         EXPECT_EQ(c.ram[503], 0x01);
         EXPECT_EQ(c.X, 0);
         EXPECT_EQ(c.Y, 0);
       },
       nullptr},
      {"vertical addressing moves to the next column", {C(0x22), C(0x80 | 10), C(0x45), D(0x01)},
       [](const Core& c) {
         // With V set the bank advances first; leaving bank 5 returns Y to 0 and moves X on by
         // one.
         EXPECT_EQ(c.X, 11);
         EXPECT_EQ(c.Y, 0);
       },
       nullptr},
      {"six bytes fill one column of every bank in vertical addressing",
       {C(0x22), C(0x80 | 7), D(1), D(2), D(3), D(4), D(5), D(6)},
       [](const Core& c) {
         // Consecutive bytes land 84 cells apart, one in each bank at X 7.
         for (int bank = 0; bank < 6; ++bank) EXPECT_EQ(c.ram[bank * 84 + 7], bank + 1) << bank;
         EXPECT_EQ(c.X, 8);
         EXPECT_EQ(c.Y, 0);
       },
       nullptr},
      {"the operating voltage in the extended set", {C(0x21), C(0xC8)},
       [](const Core& c) {
         // 0xC8 without its top bit is 0x48. The next case sends the same byte in the basic set,
         // where it becomes X 72.
         EXPECT_EQ(c.VOP, 0x48);
         EXPECT_EQ(c.X, 0);
       },
       L"【LCD6】【0xC8】设置工作电压(Set VOP)"},
      {"the X address in the basic set", {C(0x20), C(0xC8)},
       [](const Core& c) {
         EXPECT_EQ(c.X, 72);
         EXPECT_EQ(c.VOP, 0);
       },
       L"【LCD6】【0xC8】设置X地址(Set X address of RAM)"},
      {"display control is invalid in the extended set", {C(0x21), C(0x0C)},
       [](const Core& c) { EXPECT_EQ(c.D, 0); }, L"【LCD6】【0x0C】无效指令（Invalid Command）"},
      {"an X address of 84 is ignored but logged", {C(0x80 | 5), C(0x80 | 84)},
       [](const Core& c) { EXPECT_EQ(c.X, 5); },
       L"【LCD6】【0xD4】设置X地址(Set X address of RAM)"},
      {"Y addresses 6 and 7 are ignored but logged", {C(0x42), C(0x46), C(0x47)},
       [](const Core& c) { EXPECT_EQ(c.Y, 2); }, L"【LCD6】【0x47】设置Y地址(Set Y address of RAM)"},
      {"bias and temperature in the extended set", {C(0x21), C(0x13), C(0x06)},
       [](const Core& c) {
         // The argument is in the low bits: 0x13 - 0x10 = 3 for the bias and 0x06 - 0x04 = 2 for
         // the temperature.
         EXPECT_EQ(c.BS, 3);
         EXPECT_EQ(c.TC, 2);
       },
       L"【LCD6】【0x06】温度控制(Temperature Control)"},
      {"function set", {C(0x23)},
       [](const Core& c) {
         // 0x23 has bits 0 and 1 set and bit 2 clear, which gives H 1, V 1 and PD 0.
         EXPECT_EQ(c.PD, 0);
         EXPECT_EQ(c.V, 1);
         EXPECT_EQ(c.H, 1);
       },
       L"【LCD6】【0x23】功能设置(Function Set)"},
      {"display control", {C(0x0D)},
       [](const Core& c) {
         EXPECT_EQ(c.D, 1);
         EXPECT_EQ(c.E, 1);
       },
       L"【LCD6】【0x0D】显示控制(Display Control)"},
      {"NOP", {C(0x00)}, nullptr, L"【LCD6】【0x00】无操作(NOP)"},
      {"a graphic row (type 2) is a command", {PRODATA{0, 2, 0, 0x0C, nullptr}},
       [](const Core& c) { EXPECT_EQ(c.D, 1); }, nullptr},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Core core = Process(c.records);
    // Calling an empty std::function would throw, so cases without a check are skipped here.
    if (c.check) c.check(core);
    if (c.last_log != nullptr) {
      EXPECT_EQ(platform::GbkToWide(core.log_line), c.last_log);
    }
  }
}

// The initialisation of the controller's datasheet (extended set: VOP,
// temperature coefficient, bias; basic set: normal display), then a byte at
// X 5, bank 1.
TEST(Pcd8544, TheDatasheetInitialisationLeavesItsRegisters) {
  // 0xB1, 0x04 and 0x14 have to come between 0x21 and 0x20. In the basic set 0xB1 would be X
  // address 49 and the other two invalid.
  const Core core = Process({C(0x21), C(0xB1), C(0x04), C(0x14), C(0x20), C(0x0C), C(0x85), C(0x41),
                         D(0x1F)});
  EXPECT_EQ(core.VOP, 0x31);
  EXPECT_EQ(core.TC, 0);
  EXPECT_EQ(core.BS, 4);
  EXPECT_EQ(core.PD, 0);
  EXPECT_EQ(core.H, 0);
  EXPECT_EQ(core.D, 1);
  EXPECT_EQ(core.E, 0);
  // Bank 1, X 5 is cell 84 + 5; the write then moves X to 6.
  EXPECT_EQ(core.ram[84 + 5], 0x1F);
  EXPECT_EQ(core.X, 6);
}

TEST(Pcd8544, TablesListTheRegistersTheRamAndTheCommands) {
  const Core core = Process({C(0x80 | 83), C(0x45), D(0xA5), C(0x0C)});
  models::ModelTable registers;
  core.BuildRegisterTable(registers);
  ASSERT_EQ(registers.size(), 14u);
  EXPECT_EQ(registers[0].name, "PCD8544");
  EXPECT_EQ(registers[2].id, 1);
  // X reads 0, not 83, because the data byte wrapped the address.
  EXPECT_EQ(registers[2].value, "0");
  EXPECT_EQ(platform::GbkToWide(registers[2].description), L"水平地址计数器（范围0～83）");
  EXPECT_EQ(platform::GbkToWide(registers[4].name), L"组2");
  EXPECT_EQ(registers[12].name, "D");
  EXPECT_EQ(registers[12].value, "1");
  EXPECT_EQ(platform::GbkToWide(registers[12].description),
            L"显示配置（与E配合），DE=00不显示，DE=10正常显示，DE=01全显示，DE=11反白显示");
  EXPECT_EQ(registers[13].id, 10);

  models::ModelTable memory;
  core.BuildMemoryTable(memory);
  ASSERT_EQ(memory.size(), 2u + 504);
  EXPECT_EQ(platform::GbkToWide(memory[1].name), L"DDRAM(地址:数据");
  EXPECT_EQ(memory[2].id, 1000);
  EXPECT_EQ(memory[2].name, "0x00");
  // Ids run from 1000 plus the cell number, so cell 503 (0x1F7) has id 1503.
  EXPECT_EQ(memory.back().id, 1503);
  EXPECT_EQ(memory.back().name, "0x1F7");
  EXPECT_EQ(memory.back().value, "0xA5");
  EXPECT_EQ(platform::GbkToWide(memory.back().description), L"DDRAM地址0x1F7中存储的字模地址");

  models::ModelTable instructions;
  core.BuildInstructionTable(instructions);
  // One title, three group headings and eight commands.
  ASSERT_EQ(instructions.size(), 1u + 3 + 8);
  const char* names[] = {"00", "20+", "08+", "40+", "80+", "", "04+", "10+", "80+"};
  for (int i = 0; i < 9; ++i) {
    // Entry 5 of the list falls on row 7, a group heading, whose name is checked separately below.
    // Headings take no command id: rows 2 to 6 are 2000 to 2004 and row 8 goes on with 2005.
    if (i != 5) {
      EXPECT_EQ(instructions[2 + i].name, names[i]) << i;
    }
  }
  EXPECT_EQ(instructions[2].id, 2000);
  EXPECT_EQ(instructions[6].description, "Set X address of RAM(sets X-address of RAM)");
  EXPECT_EQ(instructions[8].id, 2005);
  EXPECT_EQ(platform::GbkToWide(instructions[7].name), L"半实现（Hex）");
  EXPECT_EQ(platform::GbkToWide(instructions.back().name), L"未实现（Hex）");
}

}  // namespace
