/*
 * Replays lists of command and data records through a display controller core, then checks the
 * registers, display memory and log line they leave behind. The table of edge cases runs each row
 * on a core of its own, so a row depends only on its own records. The other two tests follow a
 * complete initialisation sequence and the tables built from a finished core. Table text and log
 * lines are GBK and are widened before they are compared with the wide literals.
 */
#include "models/LCD/TwinKs0108Panel/ks0108_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/models/core_records.h"

namespace {

using Core = CKs0108Controller;

using core_records::C;
using core_records::D;

Core Process(const std::vector<PRODATA>& records) { return core_records::Processed<Core>(records); }

std::wstring Wide(const std::string& gbk) { return platform::GbkToWide(gbk); }

// One row of the edge-case table. Both checks look at the state after the whole record list has
// run, not after each record.
struct EdgeCase {
  const char* what;
  std::vector<PRODATA> records;
  // May be empty; the row then tests only the log line.
  std::function<void(const Core&)> check;
  // Null leaves the log line unchecked, for rows where only the registers or memory matter.
  const wchar_t* last_log;
};

TEST(Ks0108, EdgeCases) {
  // Column 0 is selected first, then 65 bytes with the values 1 to 65 go to a page of 64 columns,
  // one more than fits.
  std::vector<PRODATA> sixty_five = {C(0x40)};
  for (int i = 0; i < 65; ++i) sixty_five.push_back(D(i + 1));
  const EdgeCase cases[] = {
      {"page 5", {C(0xB8 + 5)}, [](const Core& c) { EXPECT_EQ(c.PAGE, 5); },
       L"【0x0BD】设置X页地址(Set X/Page Address)"},
      {"column 63", {C(0x7F)}, [](const Core& c) { EXPECT_EQ(c.COL, 63); },
       L"【0x07F】设置Y列地址(Set Y/Column Address)"},
      {"start line 63", {C(0xFF)}, [](const Core& c) { EXPECT_EQ(c.Z, 63); },
       L"【0x0FF】显示起始行(Display Start Line)"},
      {"display on", {C(0x3F)}, [](const Core& c) { EXPECT_EQ(c.DC, 1); },
       L"【0x03F】显示开关控制(Display ON/OFF)"},
      {"0x3D is invalid", {C(0x3D)}, [](const Core& c) { EXPECT_EQ(c.LastCommand, -1); },
       L"【0x03D】无效指令（Invalid Command）"},
      {"0x80 is invalid", {C(0x80)}, nullptr, L"【0x080】无效指令（Invalid Command）"},
      {"0xB7 is invalid", {C(0xB7)}, [](const Core& c) { EXPECT_EQ(c.PAGE, 0); },
       L"【0x0B7】无效指令（Invalid Command）"},
      {"the column stops at 63", sixty_five,
       [](const Core& c) {
         EXPECT_EQ(c.COL, 63);
         // Column n receives the value n + 1, so column 62 holds 63.
         EXPECT_EQ(c.ram[0][62], 63);
         // Byte 64 reaches column 63 and byte 65 overwrites it, because the column has stopped
         // advancing.
         EXPECT_EQ(c.ram[0][63], 65);
         // The extra byte does not spill into the next page.
         EXPECT_EQ(c.ram[1][0], 0);
       },
       nullptr},
      {"a command with type 0x2000 changes nothing, not even the line", {C(0xB9), C(0xBA, 0x2000)},
       [](const Core& c) { EXPECT_EQ(c.PAGE, 1); }, L"【0x0B9】设置X页地址(Set X/Page Address)"},
      {"the chip selects show in the value", {D(0x1FF)},
       [](const Core& c) { EXPECT_EQ(c.ram[0][0], 0xFF); },
       L"【0x1FF】写入数据到显存（Write display data）"},
      {"a graphic row (type 2) is a command", {C(0x3F, 2)},
       [](const Core& c) { EXPECT_EQ(c.DC, 1); }, nullptr},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Core core = Process(c.records);
    // A std::function built from nullptr tests false, and calling it would throw.
    if (c.check) c.check(core);
    if (c.last_log != nullptr) {
      EXPECT_EQ(Wide(core.log_line), c.last_log);
    }
  }
}

// The initialisation of the driver's datasheet: display on, start line 0,
// page 0, column 0; then bytes at page 6, column 12.
TEST(Ks0108, TheDatasheetInitialisationLeavesItsRegisters) {
  // 0xBE is 0xB8 + 6 and selects page 6; 0x4C is 0x40 + 12 and selects column 12. The two data
  // bytes then fill columns 12 and 13 and leave the column at 14.
  const Core core =
      Process({C(0x3F), C(0xC0), C(0xB8), C(0x40), C(0xBE), C(0x4C), D(0x18), D(0x24)});
  EXPECT_EQ(core.DC, 1);
  EXPECT_EQ(core.PAGE, 6);
  EXPECT_EQ(core.COL, 14);
  EXPECT_EQ(core.ram[6][12], 0x18);
  EXPECT_EQ(core.ram[6][13], 0x24);
}

TEST(Ks0108, TablesStartAtTheIdsTheyAreGiven) {
  // Page 7 and column 63 address the last memory cell, so 0x5A must appear in the final memory
  // row. The column stays at 63 after the write, which is why the register table shows 0x3F.
  const Core core = Process({C(0xBF), C(0x7F), D(0x5A), C(0x3F)});
  models::ModelTable registers;
  core.BuildRegisterTable(registers, 2000);
  ASSERT_EQ(registers.size(), 7u);
  EXPECT_EQ(registers[0].name, "KS0108B");
  EXPECT_EQ(registers[2].id, 2000);
  EXPECT_EQ(registers[2].value, "0x07");
  EXPECT_EQ(Wide(registers[2].description), L"页地址计数器（范围0～7）");
  EXPECT_EQ(registers[3].value, "0x3F");
  // Ids do not run in step with the row index: row 2 has 2000, yet row 6 has 2003.
  EXPECT_EQ(registers[6].id, 2003);
  EXPECT_EQ(registers[6].name, "DC");
  EXPECT_EQ(registers[6].value, "1");

  models::ModelTable memory;
  core.BuildMemoryTable(memory, 1000);
  // One row heads the table, and each of the 8 pages takes 65 rows for its 64 columns. Only the
  // column rows use up ids, so the last one is 1000 + 8 * 64 - 1 = 1511.
  ASSERT_EQ(memory.size(), 1u + 8 * 65);
  EXPECT_EQ(memory.back().id, 1511);
  EXPECT_EQ(memory.back().name, "0x3F");
  EXPECT_EQ(memory.back().value, "0x5A");
  EXPECT_EQ(Wide(memory.back().description), L"第7页第63列存储的字模");

  models::ModelTable instructions;
  core.BuildInstructionTable(instructions, 4000);
  ASSERT_EQ(instructions.size(), 10u);
  const std::vector<std::wstring> names = {L"KS0108B", L"已实现（Hex）", L"3E+", L"C0+",
                                           L"B8+",     L"40+",         L"半实现（Hex）",
                                           L"未实现（Hex）", L"-", L"-"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(Wide(instructions[i].name), names[i]) << i;
  EXPECT_EQ(instructions[2].id, 4000);
  EXPECT_EQ(instructions[2].description,
            "Display ON/OFF(Controls the display on or off, Internal status and display RAM data "
            "is not affected)");
  // Headings take no id here either: rows 2 to 5 use 4000 to 4003, so the last two rows end at
  // 4005.
  EXPECT_EQ(instructions[9].id, 4005);
  EXPECT_EQ(Wide(instructions[9].value), L"读显示数据");
}

}  // namespace
