/*
 * Runs the HT1621 controller core on its own, with frames handed over as ready-made records
 * instead of being shifted in on pins. Builders assemble the frames, a helper runs a list of them
 * through a new core and returns it, and the tests read its registers, RAM, last log line and the
 * tables it builds. Settings add up within one list, while the next list starts again from reset
 * values. Log and table texts in GBK are converted before comparison with wide literals.
 */
#include "models/LCD/Ht1621Panel/ht1621_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/text_convert.h"
#include "tests/models/core_records.h"

namespace {

using Core = CHt1621Controller;

// A command frame: ID 100, the command byte, a don't-care 0.
PRODATA Command(uint32_t c) { return core_records::C(0x800 | (c << 1)); }
// A write frame: ID 101, the address, the four data bits as sent.
PRODATA Write(uint32_t address, uint32_t bits) {
  // The address field has six bits, so an address of 64 or more would run into the ID. Write(40,
  // 0xF) gives 0x1400 | 0x280 | 0xF = 0x168F.
  return core_records::D(0x1400 | (address << 4) | bits);
}

Core Process(const std::vector<PRODATA>& records, int32_t nibble_reversal = 1) {
  Core core;
  core.reference = "LCD9";
  core.nibble_reversal = nibble_reversal;
  return core_records::Processed(records, core);
}

std::wstring Wide(const std::string& gbk) { return platform::GbkToWide(gbk); }

TEST(Ht1621, CommandBytesAreDecodedByTheFirstMatchingTest) {
  // Each pair is a command byte and the key expected in LastCommand, -1 where no command matches.
  // Several bytes can share a key: 0x0C, 0x0E and 0x0F all give 0x0C.
  const std::pair<uint32_t, int32_t> cases[] = {
      {0x00, 0x00}, {0x01, 0x01}, {0x02, 0x02}, {0x03, 0x03}, {0x04, 0x04}, {0x05, 0x05},
      {0x06, 0x06}, {0x07, 0x07}, {0x08, 0x08}, {0x09, 0x09}, {0x0A, -1},   {0x0B, -1},
      {0x0C, 0x0C}, {0x0E, 0x0C}, {0x0F, 0x0C}, {0x10, -1},   {0x14, 0x14}, {0x18, 0x18},
      {0x1F, 0x1C}, {0x20, 0x20}, {0x29, 0x21}, {0x30, -1},   {0x3F, -1},   {0x40, 0x40},
      {0x5F, 0x40}, {0x60, 0x60}, {0x7F, 0x60}, {0x80, 0x80}, {0x88, 0x88}, {0x9F, 0x88},
      {0xA0, 0xA0}, {0xA5, 0xA5}, {0xAF, 0xA7}, {0xBF, 0xA7}, {0xC0, -1},   {0xDF, -1},
      {0xE0, 0xE0}, {0xE1, -1},   {0xE2, -1},   {0xE3, 0xE3}, {0xE4, -1},   {0xFF, -1},
  };
  for (const auto& [c, key] : cases) {
    const Core core = Process({Command(c)});
    EXPECT_EQ(core.LastCommand, key) << std::hex << c;
    EXPECT_EQ(core.frame_kind, Core::kCommandFrame);
  }
}

struct EdgeCase {
  const char* what;
  std::vector<PRODATA> records;
  int32_t nibble_reversal;
  // May be empty when only the log matters; the loop tests it first, because calling an empty
  // std::function throws.
  std::function<void(const Core&)> check;
  // Null skips the log comparison; otherwise this is the line of the last record alone.
  const wchar_t* last_log;
};

TEST(Ht1621, EdgeCases) {
  const EdgeCase cases[] = {
      {"a write stores its bits reversed", {core_records::D(0x1403)}, 1,
       [](const Core& c) {
         EXPECT_EQ(c.ram[0], 0xC);
         EXPECT_EQ(c.frame_kind, Core::kWriteFrame);
         EXPECT_EQ(c.LastCommand, -1);
       },
       L"【LCD9】【0x1403】写入数据到显存(WRITE)"},
      {"without the reversal as sent", {core_records::D(0x1403)}, 0,
       [](const Core& c) { EXPECT_EQ(c.ram[0], 0x3); }, nullptr},
      {"a write past address 31 stores nothing", {Write(5, 1), Write(40, 0xF)}, 1,
       [](const Core& c) {
         // 40 fits the six-bit address field but lies past the 32 cells, so the refused frame
         // leaves the address counter at 5.
         EXPECT_EQ(c.AC, 5);
         int stored = 0;
         // Counting over the whole RAM would also expose a wrapped address, such as 40 landing in
         // cell 8.
         for (uint8_t cell : c.ram) stored += cell != 0;
         EXPECT_EQ(stored, 1);
       },
       L"【LCD9】【0x168F】无效数据（Invalid Data）, 地址无效"},
      {"the system oscillator on", {Command(0x01)}, 1,
       [](const Core& c) { EXPECT_EQ(c.SYS, 1); }, L"【LCD9】【0x0802】打开系统振荡器（SYS EN）"},
      {"an invalid command after a valid one", {Command(0x0C), Command(0xF0)}, 1, nullptr,
       L"【LCD9】【0x09E0】无效指令（Invalid Command）"},
      {"bias 1/3 with four commons", {Command(0x29)}, 1,
       [](const Core& c) {
         // 0x29 is 0010 1001: bit 0 selects the bias, and bits 2 and 3 hold the commons setting,
         // here 2.
         EXPECT_EQ(c.BIAS, 1);
         EXPECT_EQ(c.COM, 2);
       },
       L"【LCD9】【0x0852】1/3偏压（BIAS 1/3）"},
      {"the interrupt output on", {Command(0x98)}, 1, [](const Core& c) { EXPECT_EQ(c.IRQ, 1); },
       L"【LCD9】【0x0930】打开中断输出（IRQ_N EN）"},
      {"clear watchdog counts as clear timer", {Command(0x0E)}, 1, nullptr,
       L"【LCD9】【0x081C】清除时基计数（CLR TIMER）"},
      {"the clock source 0 names no command", {Command(0x10)}, 1,
       [](const Core& c) { EXPECT_EQ(c.CLK, 0); }, L"【LCD9】【0x0820】无效指令（Invalid Command）"},
      {"the tone, time base and test settings", {Command(0x60), Command(0xA3), Command(0xE0)}, 1,
       [](const Core& c) {
         EXPECT_EQ(c.TONE_2K, 1);
         EXPECT_EQ(c.FOUT, 3);
         EXPECT_EQ(c.NORMAL, 0);
       },
       L"【LCD9】【0x09C0】测试模式（TEST）"},
      {"a read frame changes nothing", {Write(2, 0xF), core_records::D(0x1820)}, 1,
       [](const Core& c) {
         EXPECT_EQ(c.frame_kind, Core::kReadFrame);
         // 0x1820 is ID 110 with address 2, so the read names the very cell written before it.
         EXPECT_EQ(c.ram[2], 0xF);
       },
       L"【LCD9】【0x1820】无效指令（Invalid Command）"},
      {"a 13-bit frame with ID 010 and bit 9 clear passes as a command",
       {core_records::D(0x0803)}, 1, [](const Core& c) { EXPECT_EQ(c.SYS, 1); }, nullptr},
      {"a frame with another ID is invalid data", {core_records::D(0x1C00)}, 1,
       [](const Core& c) { EXPECT_EQ(c.frame_kind, Core::kInvalidFrame); },
       L"【LCD9】【0x1C00】无效数据（Invalid Data）"},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Core core = Process(c.records, c.nibble_reversal);
    if (c.check) c.check(core);
    if (c.last_log != nullptr) {
      EXPECT_EQ(Wide(core.log_line), c.last_log);
    }
  }
}

// The initialisation of the driver's datasheet: system oscillator on, the
// internal RC clock, 1/3 bias with four commons, the bias generator on;
// then a nibble at address 9.
TEST(Ht1621, TheDatasheetInitialisationLeavesItsRegisters) {
  const Core core = Process({Command(0x01), Command(0x18), Command(0x29), Command(0x03),
                             Write(9, 0x8)});
  models::ModelTable registers;
  core.BuildRegisterTable(registers);
  std::vector<std::string> values;
  // Heading rows have no positive id and drop out here, which leaves the 14 registers. Two of them
  // are named COM, so only the order tells them apart; the first follows the bias command.
  for (const models::ModelTableRow& row : registers) {
    if (row.id > 0) values.push_back(row.name + "=" + row.value);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"AC=0x9", "SYS=1", "LCD=1", "TMR=0", "WDT=0",
                                              "TONE=0", "BIAS=1", "COM=2", "4_2K=1", "IRQ=0",
                                              "COM=1", "NORMAL=1", "CLK=2", "FOUT=7"}));
  EXPECT_EQ(core.ram[9], 0x1) << "the first bit sent is common 0";
}

TEST(Ht1621, TablesListTheRegistersTheRamAndTheCommands) {
  const Core fresh;
  models::ModelTable registers;
  fresh.BuildRegisterTable(registers);
  // Three heading rows come first, so register id 8 sits at index 10. A wrong size ends the test
  // here, before the indexing below could run past the table.
  ASSERT_EQ(registers.size(), 17u);
  EXPECT_EQ(registers[0].name, "HT1621");
  EXPECT_EQ(registers[10].id, 8);
  EXPECT_EQ(registers[10].value, "3") << "no bias command yet";
  EXPECT_EQ(registers[13].id, 11);
  EXPECT_EQ(registers[13].value, "1");
  EXPECT_EQ(Wide(registers[13].description),
            L"COM输出数量设置，0为2COM，1为3COM，2为4COM, 其它为无效");

  const Core core = Process({Write(31, 0x1)});
  models::ModelTable memory;
  core.BuildMemoryTable(memory);
  // Two heading rows, then one row per cell with id 1000 + address. The nibble 0001 written to
  // address 31 is stored reversed, as 0x8.
  ASSERT_EQ(memory.size(), 2u + 32);
  EXPECT_EQ(Wide(memory[1].name), L"DRAM(地址:数据)");
  EXPECT_EQ(memory[2].id, 1000);
  EXPECT_EQ(memory.back().id, 1031);
  EXPECT_EQ(memory.back().name, "0x1F");
  EXPECT_EQ(memory.back().value, "0x8");
  EXPECT_EQ(Wide(memory.back().description), L"DRAM地址0x1F中存储的数据（仅低4位有效）");

  models::ModelTable instructions;
  core.BuildInstructionTable(instructions);
  // One title, three group headings and 31 commands. The ids skip the headings: the first group's
  // six commands end at 2005, index 8 is a heading, and index 9 goes on with 2006.
  ASSERT_EQ(instructions.size(), 1u + 3 + 31);
  EXPECT_EQ(Wide(instructions[1].name), L"已实现（Hex）");
  std::vector<std::string> implemented;
  for (int i = 2; i < 8; ++i) implemented.push_back(instructions[i].name);
  EXPECT_EQ(implemented, (std::vector<std::string>{"00", "01", "02", "03", "20", "21"}));
  EXPECT_EQ(instructions[2].id, 2000);
  EXPECT_EQ(instructions[2].description,
            "SYS DIS(Turn Off Both System Oscillator and LCD bias Generator)");
  EXPECT_EQ(Wide(instructions[8].name), L"半实现（Hex）");
  EXPECT_EQ(instructions[9].id, 2006);
  EXPECT_EQ(instructions[9].name, "04");
  EXPECT_EQ(instructions[33].id, 2030);
  EXPECT_EQ(instructions[33].name, "E3");
  EXPECT_EQ(Wide(instructions[34].name), L"未实现（Hex）");
}

}  // namespace
