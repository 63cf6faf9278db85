/*
 * Feeds raw frame words straight into the HT1632 controller core and compares the resulting
 * registers, RAM, log line and tables with expected values. The fixture keeps one core per test,
 * so words processed in a row build on each other; the table-driven tests create a new core per
 * case to see one frame's effect alone. The registers are gathered into one comparable value, so
 * an unwanted side effect on another register also fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/common/ht1632_controller.h"
#include "platform/text_convert.h"

namespace {

// A command frame as the datasheet sends it: ID 100, the eight command bits,
// one bit that does not matter.
int64_t Command(uint32_t code) { return 0x800 | (code << 1); }

// A write frame: ID 101, seven address bits, then the nibble's D0 first.
int64_t Write(uint32_t address, uint32_t nibble) {
  // Mirrors the nibble, so 0xA (1010) is sent as 0101. With its default setting the core mirrors
  // it back, and the RAM then holds the value passed in here.
  const uint32_t d0_first =
      ((nibble & 1) << 3) | ((nibble & 2) << 1) | ((nibble & 4) >> 1) | ((nibble & 8) >> 3);
  return 0x2800 | (address << 4) | d0_first;
}

// The fields are all int32_t, so their order must match RegistersOf and the brace lists in the
// tests; a swapped pair would still compile.
struct Registers {
  int32_t sys, led, blink, master, external_clock, com, duty, command_type, frame_kind;
  bool operator==(const Registers&) const = default;
};

Registers RegistersOf(const CHt1632Controller& core) {
  return {core.system_on, core.led_on,       core.blink,       core.master,    core.external_clock,
          core.com,       core.duty,         core.command_type, core.frame_kind};
}

// Lets GoogleTest print the registers by name on a mismatch instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const Registers& r) {
  return out << "SYS " << r.sys << " LED " << r.led << " BLINK " << r.blink << " M/S " << r.master
             << " EXTCLK " << r.external_clock << " COM " << r.com << " DUTY " << r.duty
             << " type " << r.command_type << " kind " << r.frame_kind;
}

class Ht1632 : public ::testing::Test {
 protected:
  Ht1632() { core.reference = "LED1"; }
  void Process(const std::vector<int64_t>& words) {
    for (int64_t word : words) core.ProcessWord(word);
  }
  std::wstring Log() const { return platform::GbkToWide(core.log_line); }

  CHt1632Controller core;
};

TEST_F(Ht1632, CommandFramesSetTheirRegisters) {
  // Reset: SYS 0, LED 0, BLINK 0, slave, RC clock, COM 2, DUTY 15.
  const Registers reset = {0, 0, 0, 0, 0, 2, 15, -1, 0};
  EXPECT_EQ(RegistersOf(core), reset);
  struct Case {
    int64_t frame;
    Registers registers;
    const wchar_t* line;
  };
  // The expected registers are the reset values plus what the one frame changes. The code is bits
  // 1 to 8 of the frame: 0x85C holds 0x2E, whose bits 2 and 3 give COM 3, and 0x941 holds 0xA0,
  // whose low four bits give DUTY 0. An unknown code such as 0x04 still counts as a command frame,
  // kind 4, but has type -1.
  const Case cases[] = {
      {0x802, {1, 0, 0, 0, 0, 2, 15, 0x01, 4}, L"【LED1】【0x0802】打开系统振荡器（SYS EN）"},
      {0x800, {0, 0, 0, 0, 0, 2, 15, 0x00, 4}, L"【LED1】【0x0800】关闭系统振荡器（SYS DIS）"},
      {0x806, {0, 1, 0, 0, 0, 2, 15, 0x03, 4}, L"【LED1】【0x0806】打开LED驱动输出（LED ON）"},
      {0x812, {0, 0, 1, 0, 0, 2, 15, 0x09, 4}, L"【LED1】【0x0812】打开闪烁（BLINK ON）"},
      {0x828, {0, 0, 0, 1, 0, 2, 15, 0x14, 4}, L"【LED1】【0x0828】设置主模式（MASTER MODE）"},
      {0x820, {0, 0, 0, 0, 0, 2, 15, 0x10, 4}, L"【LED1】【0x0820】设置从模式（SLAVE MODE）"},
      // The clock commands are master modes, as the datasheet's set-up needs.
      {0x830, {0, 0, 0, 1, 0, 2, 15, 0x18, 4}, L"【LED1】【0x0830】使用内部256K RC振荡器（RC）"},
      {0x837, {0, 0, 0, 1, 0, 2, 15, 0x18, 4}, L"【LED1】【0x0837】使用内部256K RC振荡器（RC）"},
      {0x838, {0, 0, 0, 1, 1, 2, 15, 0x1C, 4}, L"【LED1】【0x0838】使用外部256K时钟源（EXT CLK）"},
      {0x85C, {0, 0, 0, 0, 0, 3, 15, 0x20, 4},
       L"【LED1】【0x085C】驱动输出结构设置（COMMONS OPTION）"},
      {0x848, {0, 0, 0, 0, 0, 1, 15, 0x20, 4},
       L"【LED1】【0x0848】驱动输出结构设置（COMMONS OPTION）"},
      {0x95E, {0, 0, 0, 0, 0, 2, 15, 0xA0, 4}, L"【LED1】【0x095E】PWM占空比设置（PWM Duty）"},
      {0x941, {0, 0, 0, 0, 0, 2, 0, 0xA0, 4}, L"【LED1】【0x0941】PWM占空比设置（PWM Duty）"},
      {0x808, {0, 0, 0, 0, 0, 2, 15, -1, 4}, L"【LED1】【0x0808】无效指令（Invalid Command）"},
      {0x000, {0, 0, 0, 0, 0, 2, 15, -1, -1}, L"【LED1】【0x0000】无效数据（Invalid Data）"},
  };
  for (const Case& c : cases) {
    CHt1632Controller fresh;
    fresh.reference = "LED1";
    fresh.ProcessWord(c.frame);
    EXPECT_EQ(RegistersOf(fresh), c.registers) << std::hex << c.frame;
    EXPECT_EQ(platform::GbkToWide(fresh.log_line), c.line);
  }
}

TEST_F(Ht1632, WriteFramesStoreANibble) {
  struct Case {
    int32_t reversal;
    int64_t frame;
    uint32_t address;
    uint32_t stored;
  };
  const Case cases[] = {
      {1, 0x2801, 0, 0x8},     // data bits 0001 as sent: D3 = 1
      {0, 0x2801, 0, 0x1},
      {1, 0x2D7C, 0x57, 0x3},  // D0 D1 = 1 1
      {1, 0xE801, 0, 0x8},     // a 16-bit frame: the first two bits do not matter
  };
  for (const Case& c : cases) {
    CHt1632Controller fresh;
    fresh.nibble_reversal = c.reversal;
    // Moves the address counter off 0, so that the cases at address 0 show the frame setting it
    // and not a leftover starting value.
    fresh.ProcessWord(0x2810);  // AC 1 first
    fresh.ProcessWord(c.frame);
    EXPECT_EQ(fresh.ram[c.address], c.stored) << std::hex << c.frame;
    EXPECT_EQ(fresh.address_counter, static_cast<int32_t>(c.address));
    EXPECT_EQ(fresh.frame_kind, CHt1632Controller::kWriteFrame);
    EXPECT_EQ(fresh.command_type, -1);
  }
}

TEST_F(Ht1632, AWriteBeyondTheRamIsInvalidData) {
  // 0x2E01 carries address 96, the first one past the RAM, though the seven-bit field reaches 127.
  // The valid write before it gives the address counter and RAM a state that the refused frame
  // must leave alone.
  Process({Write(5, 0xA), 0x2E01});
  EXPECT_EQ(Log(), L"【LED1】【0x2E01】无效数据（Invalid Data）");
  EXPECT_EQ(core.address_counter, 5);
  for (int address = 0; address < 96; ++address) {
    EXPECT_EQ(core.ram[address], address == 5 ? 0xAu : 0u) << address;
  }
}

// A read request changes nothing but the frame kind and is logged as such,
// not as the command before it.
TEST_F(Ht1632, ReadFramesAreLoggedAndChangeNothing) {
  Process({0x806, Write(3, 9), 0x3000});
  EXPECT_EQ(core.frame_kind, CHt1632Controller::kReadFrame);
  EXPECT_EQ(core.command_type, -1);
  // The read frame carries address 0, yet the counter stays at the 3 left by the write.
  EXPECT_EQ(core.address_counter, 3);
  EXPECT_EQ(core.led_on, 1);
  EXPECT_EQ(Log(), L"【LED1】【0x3000】读取显存(Read Display RAM)");
}

// The datasheet's set-up (SYS DIS, 16-COM P-MOS, RC master mode, SYS EN,
// LED ON) and a checkerboard written D0 first at every address.
TEST_F(Ht1632, DatasheetInitialisationThenAPattern) {
  Process({Command(0x00), Command(0x2C), Command(0x18), Command(0x01), Command(0x03)});
  for (uint32_t address = 0; address < 96; ++address) {
    // 0x5 and 0xA are each other's mirror image, so a wrong bit order would show up at each
    // address.
    Process({Write(address, address % 2 ? 0xA : 0x5)});
  }
  // Master mode comes from the RC clock command 0x18 alone, and COM 3 from 0x2C. Type -1 and kind
  // 5 belong to the last frame, which was a write.
  EXPECT_EQ(RegistersOf(core), (Registers{1, 1, 0, 1, 0, 3, 15, -1, 5}));
  EXPECT_EQ(core.address_counter, 95);
  for (uint32_t address = 0; address < 96; ++address) {
    EXPECT_EQ(core.ram[address], address % 2 ? 0xAu : 0x5u) << address;
  }
}

TEST_F(Ht1632, TablesListRegistersRamAndCommands) {
  Process({0x802, 0x85C, Write(0x5F, 0xC)});
  models::ModelTable registers;
  models::ModelTable memory;
  models::ModelTable instructions;
  core.BuildRegisterTable(registers);
  core.BuildMemoryTable(memory);
  core.BuildInstructionTable(instructions);

  ASSERT_EQ(registers.size(), 11u);
  EXPECT_EQ(platform::GbkToWide(registers[2].value), L"0x5F") << "AC";
  EXPECT_EQ(platform::GbkToWide(registers[4].name + "=" + registers[4].value), L"SYS=1");
  EXPECT_EQ(platform::GbkToWide(registers[9].name + "=" + registers[9].value), L"COM=3");
  EXPECT_EQ(platform::GbkToWide(registers[10].description),
            L"PWM占空比设置，0～15分别对应1/16～16/16");

  // Two leading rows and 96 cells; the ids are 1000 + address, so address 0x5F has 1095.
  ASSERT_EQ(memory.size(), 98u);
  const models::ModelTableRow& last = memory.back();
  EXPECT_EQ(last.id, 1095);
  EXPECT_EQ(platform::GbkToWide(last.name + " " + last.value + " " + last.description),
            L"0x5F 0xC DRAM地址0x5F中存储的数据（仅低4位有效）");

  std::vector<std::wstring> rows;
  for (const models::ModelTableRow& row : instructions) {
    // Joins the four columns with single spaces, so a heading with empty value and description
    // ends in two spaces.
    rows.push_back(std::to_wstring(row.id) + L" " + platform::GbkToWide(row.name) + L" " +
                   platform::GbkToWide(row.value) + L" " + platform::GbkToWide(row.description));
  }
  // One title, three group headings and 12 commands. The ids run on across the headings: row 8 is
  // 1007, row 9 a heading, and row 13 is 1011. The last heading has no commands below it.
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_EQ(rows[0], L"-1 HT1632C  ");
  EXPECT_EQ(rows[1], L"-2 已实现（Hex）  ");
  EXPECT_EQ(rows[2],
            L"1001 00 关闭系统振荡器 SYS DIS(Turn Off both system oscillator and LED duty cycle "
            L"generator)");
  EXPECT_EQ(rows[8], L"1007 20 驱动输出结构设置 COMMONS OPTION( set NMOS/PMOS open drain and "
                     L"common options)");
  EXPECT_EQ(rows[9], L"-2 半实现（Hex）  ");
  EXPECT_EQ(rows[13], L"1011 1C 使用外部256K时钟源 EXT CLK(System clock source, external clock "
                      L"source)");
  EXPECT_EQ(rows[14], L"1012 A0 PWM占空比设置 PWM Duty(set PWM duty)");
  EXPECT_EQ(rows[15], L"-2 未实现（Hex）  ");
}

}  // namespace
