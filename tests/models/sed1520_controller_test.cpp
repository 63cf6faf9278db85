/*
 * Plays lists of command and data records into the SED1520 controller model and compares what they
 * leave behind: address registers, switches, display RAM, the last log line and the tables built
 * for viewing. Process returns a core by value, so state builds up only within one record list,
 * and the order of that list matters because data bytes land at the page and column set before
 * them. The tests go from single bytes through edge cases and a full initialisation to the row
 * layout and ids of the tables.
 */
#include "models/common/sed1520_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/models/core_records.h"

namespace {

using Core = CSed1520Controller;

using core_records::C;
using core_records::D;

Core Process(const std::vector<PRODATA>& records) { return core_records::Processed<Core>(records); }

// Texts from the core are GBK bytes, so those with Chinese characters are converted before they
// are compared with wide literals.
std::wstring Wide(const std::string& gbk) { return platform::GbkToWide(gbk); }

TEST(Sed1520, CommandBytesAreClassifiedByTheFirstMatchingTest) {
  // Each sent byte is paired with the base value of the command it must match, or -1 for no
  // command. Bytes 0x50 to 0x7F still match the column command 0x00 although the last column is
  // 0x4F, and 0xE0 and 0xE2 match alone, so 0xE1 and 0xE3 give -1.
  const std::pair<uint8_t, int32_t> cases[] = {
      {0xAE, 0xAE}, {0xAF, 0xAE}, {0xC0, 0xC0}, {0xDF, 0xC0}, {0xB8, 0xB8}, {0xBB, 0xB8},
      {0x00, 0x00}, {0x4F, 0x00}, {0x50, 0x00}, {0x7F, 0x00}, {0xA0, 0xA0}, {0xA1, 0xA0},
      {0xA4, 0xA4}, {0xA5, 0xA4}, {0xA8, 0xA8}, {0xA9, 0xA8}, {0xE0, 0xE0}, {0xEE, 0xEE},
      {0xE2, 0xE2}, {0xE1, -1},   {0xE3, -1},   {0xB0, -1},   {0xBC, -1},   {0x80, -1},
      {0xA2, -1},   {0xAA, -1},   {0xF0, -1},
  };
  for (const auto& [byte, key] : cases) {
    EXPECT_EQ(Process({C(byte)}).LastCommand, key) << std::hex << int{byte};
  }
}

// One record list and its expected end state. A null check or a null last_log means that this side
// of the result is not compared.
struct EdgeCase {
  const char* what;
  std::vector<PRODATA> records;
  std::function<void(const Core&)> check;
  const wchar_t* last_log;
};

TEST(Sed1520, EdgeCases) {
  // One byte more than the 80 columns of a page, with values 1 to 81 from column 0 on.
  std::vector<PRODATA> eighty_one = {C(0x00)};
  for (int i = 0; i < 81; ++i) eighty_one.push_back(D(i + 1));
  const EdgeCase cases[] = {
      {"the column stops at 79", eighty_one,
       [](const Core& c) {
         // Byte 79 lands in column 78 and byte 80 in column 79. The column then stays there, so
         // byte 81 overwrites byte 80.
         EXPECT_EQ(c.COL, 79);
         EXPECT_EQ(c.ram[0][0], 1);
         EXPECT_EQ(c.ram[0][78], 79);
         EXPECT_EQ(c.ram[0][79], 81);
         EXPECT_EQ(c.ram[1][0], 0) << "the page does not advance";
       },
       nullptr},
      {"columns from 0x50 change nothing", {C(0x12), C(0x50)},
       [](const Core& c) { EXPECT_EQ(c.COL, 0x12); },
       L"【0x050】设置列地址(Set Display RAM column Address in column address register)"},
      {"reset clears the addresses only",
       {C(0xC5), C(0xBA), C(0x0A), C(0xAF), C(0xA1), C(0xE2)},
       [](const Core& c) {
         // Before the reset the start line was 5, the page 2 and the column 10; these go back to 0
         // while the display and ADC switches keep their 1.
         EXPECT_EQ(c.Z, 0);
         EXPECT_EQ(c.PAGE, 0);
         EXPECT_EQ(c.COL, 0);
         EXPECT_EQ(c.DC, 1);
         EXPECT_EQ(c.ADC, 1);
       },
       L"【0x0E2】软件复位(Sets display start line register on the first line. Also sets column "
       L"address counter and page address counter to 0.)"},
      {"display on, ADC reversed, 1/32 duty", {C(0xA8), C(0xAF), C(0xA1), C(0xA9)},
       [](const Core& c) {
         EXPECT_EQ(c.DC, 1);
         EXPECT_EQ(c.ADC, 1);
         EXPECT_EQ(c.DUTY, 1);
       },
       L"【0x0A9】选择扫描占空比(Select LCD cell driving duty)"},
      {"0xE1 is invalid", {C(0xE1)}, nullptr, L"【0x0E1】无效指令（Invalid Command）"},
      {"a graphic row (type 2) is a command", {C(0xAF, 2)},
       [](const Core& c) { EXPECT_EQ(c.DC, 1); }, nullptr},
      {"a command with type 0x2000 is a command as well", {C(0xAF, 0x2000)},
       [](const Core& c) { EXPECT_EQ(c.DC, 1); }, nullptr},
      {"the selection bits show in the value", {D(0x155)},
       [](const Core& c) {
         // Only the low byte 0x55 reaches the RAM, while the log shows all of 0x155. A data record
         // leaves LastCommand at -1.
         EXPECT_EQ(c.ram[0][0], 0x55);
         EXPECT_EQ(c.LastCommand, -1);
       },
       L"【0x155】写入数据到显存（Write display data）"},
      {"the start line and the page", {C(0xDF), C(0xBB)},
       [](const Core& c) {
         // The start line is the low five bits of 0xDF (31), the page the low two bits of 0xBB
         // (3).
         EXPECT_EQ(c.Z, 31);
         EXPECT_EQ(c.PAGE, 3);
       },
       L"【0x0BB】设置页地址(Set Display RAM page in page Address Register)"},
      {"static drive and read-modify-write", {C(0xA5), C(0xE0)},
       [](const Core& c) {
         EXPECT_EQ(c.ALL, 1);
         EXPECT_EQ(c.RMW, 1);
       },
       nullptr},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Core core = Process(c.records);
    if (c.check) c.check(core);
    if (c.last_log != nullptr) {
      EXPECT_EQ(Wide(core.log_line), c.last_log);
    }
  }
}

// The initialisation of the driver's datasheet: reset, static drive off,
// 1/32 duty, ADC normal, read-modify-write ended, start line 0, display on;
// then two bytes at page 2, column 0x20.
TEST(Sed1520, TheDatasheetInitialisationLeavesItsRegisters) {
  // The two data bytes go to columns 0x20 and 0x21 of page 2, so the column register ends at 0x22.
  const Core core = Process({C(0xE2), C(0xA4), C(0xA9), C(0xA0), C(0xEE), C(0xC0), C(0xAF),
                             C(0xBA), C(0x20), D(0x81), D(0x42)});
  models::ModelTable registers;
  core.BuildRegisterTable(registers, 1);
  std::vector<std::wstring> values;
  for (const models::ModelTableRow& row : registers) values.push_back(Wide(row.value));
  // Empty values belong to heading rows. Page, column and start line come first, then the switches
  // from DC on.
  EXPECT_EQ(values, (std::vector<std::wstring>{L"", L"", L"0x02", L"0x22", L"0x00", L"", L"1",
                                               L"0", L"0", L"1", L"0"}));
  EXPECT_EQ(core.ram[2][0x20], 0x81);
  EXPECT_EQ(core.ram[2][0x21], 0x42);
}

TEST(Sed1520, TablesStartAtTheIdsTheyAreGiven) {
  // Selects the last cell, page 3 and column 79, so the last memory row holds the written byte and
  // the column register still reads 0x4F.
  const Core core = Process({C(0xBB), C(0x4F), D(0xA5)});
  models::ModelTable registers;
  core.BuildRegisterTable(registers, 2000);
  ASSERT_EQ(registers.size(), 11u);
  EXPECT_EQ(registers[0].name, "SED1520F");
  EXPECT_EQ(registers[2].id, 2000);
  EXPECT_EQ(registers[2].name, "PAGE");
  EXPECT_EQ(Wide(registers[3].description),
            L"列地址计数器（范围0～79），连续写入数据时地址累加到最大值后不再增加");
  EXPECT_EQ(registers[3].value, "0x4F");
  // Heading rows use up no id: rows 2 to 4 take 2000 to 2002, row 5 is a heading, and row 6 goes
  // on with 2003.
  EXPECT_EQ(registers[6].id, 2003);
  EXPECT_EQ(registers[6].name, "DC");
  EXPECT_EQ(registers[10].id, 2007);
  EXPECT_EQ(Wide(registers[10].description), L"改写（Read Modify Write,RMW）模式, O为退出，1为进入");

  models::ModelTable memory;
  core.BuildMemoryTable(memory, 3000);
  // One title row, then for each of 4 pages a heading and 80 cells. The 320 cells take the ids
  // 3000 to 3319.
  ASSERT_EQ(memory.size(), 1u + 4 * 81);
  EXPECT_EQ(Wide(memory[1].name), L"PAGE0(列地址:数据)");
  EXPECT_EQ(memory[2].id, 3000);
  EXPECT_EQ(memory.back().id, 3319);
  EXPECT_EQ(memory.back().name, "0x4F");
  EXPECT_EQ(memory.back().value, "0xA5");
  EXPECT_EQ(Wide(memory.back().description), L"第3页第79列存储的字模");

  models::ModelTable instructions;
  core.BuildInstructionTable(instructions, 5000);
  // One title, three group headings and twelve commands.
  ASSERT_EQ(instructions.size(), 1u + 3 + 12);
  const char* names[] = {"AE+", "C0+", "B8+", "00+", "A0+", "A4+", "A8+", "E2+",
                         "",    "E0",  "EE",  "",    "-",   "-"};
  // Row 2 + i is compared with names[i]. The empty entries stand for group headings, which are
  // skipped here.
  for (int i = 0; i < 14; ++i) {
    if (names[i][0] != '\0') {
      EXPECT_EQ(instructions[2 + i].name, names[i]) << i;
    }
  }
  EXPECT_EQ(instructions[2].id, 5000);
  EXPECT_EQ(Wide(instructions[2].value), L"显示开关控制");
  EXPECT_EQ(instructions[2].description,
            "Turns All Display On or Off, independently of display RAM data or internal "
            "status(Display ON/OFF)");
  EXPECT_EQ(instructions[12].id, 5009);
  EXPECT_EQ(instructions.back().id, 5011);
  EXPECT_EQ(Wide(instructions.back().value), L"读显示数据");
  EXPECT_EQ(Wide(instructions[13].name), L"未实现（Hex）");
}

}  // namespace
