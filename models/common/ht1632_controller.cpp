/*
 * Decodes one serial frame per call into the state of an LED matrix driver and describes that
 * state in text tables. ProcessWord picks the frame kind from its leading bits, then hands writes
 * to WriteRam and commands to ExecuteCommand. Both report back, by a return value or through
 * command_type, and ProcessWord composes the log line from the result. The table builders only
 * read the fields and the command texts, so they show the state after the last frame.
 */
#include "models/common/ht1632_controller.h"

#include "models/common/instruction_table.h"
#include "platform/format.h"

// BuildInstructionTable refers to these rows by position, so moving one means changing its index
// lists too. FindCommand matches on the type, which for a command with parameter bits is the base
// code that ExecuteCommand stores.
const CHt1632Controller::CommandText CHt1632Controller::kCommandTexts[kCommandCount] = {
    {0x00, "关闭系统振荡器", "Turn Off both system oscillator and LED duty cycle generator",
     "SYS DIS"},
    {0x01, "打开系统振荡器", "Turn On system oscillator", "SYS EN"},
    {0x02, "关闭LED驱动输出", "Turn Off LED duty cycle generator", "LED OFF"},
    {0x03, "打开LED驱动输出", "Turn On LED duty cycle generator", "LED ON"},
    {0x08, "关闭闪烁", "Turn Off blinking function", "BLINK OFF"},
    {0x09, "打开闪烁", "Turn On blinking function", "BLINK ON"},
    {0x10, "设置从模式", "Set slave mode and clock source from external clock", "SLAVE MODE"},
    {0x14, "设置主模式",
     "Set master mode and clock source on-chip RC oscillator, the system clock output to OSC pin",
     "MASTER MODE"},
    {0x18, "使用内部256K RC振荡器", "System clock source, on-chip RC source", "RC"},
    {0x1C, "使用外部256K时钟源", "System clock source, external clock source", "EXT CLK"},
    {0x20, "驱动输出结构设置", " set NMOS/PMOS open drain and common options", "COMMONS OPTION"},
    {0xA0, "PWM占空比设置", "set PWM duty", "PWM Duty"},
};

namespace {

constexpr uint32_t kWriteId = 5;  // 101
constexpr uint32_t kReadId = 6;   // 110
constexpr const char* kInvalidDataText = "无效数据（Invalid Data）";

// Returns null when no row has this type, which includes kNoCommand.
const CHt1632Controller::CommandText* FindCommand(int32_t type) {
  for (const CHt1632Controller::CommandText& text : CHt1632Controller::kCommandTexts) {
    if (text.type == type) return &text;
  }
  return nullptr;
}

// Swaps bit 0 with bit 3 and bit 1 with bit 2, so 0x3 becomes 0xC.
uint32_t ReverseNibble(uint32_t nibble) {
  return ((nibble & 1) << 3) | ((nibble & 2) << 1) | ((nibble & 4) >> 1) | ((nibble & 8) >> 3);
}

const char* Flag(int32_t value) { return value ? "1" : "0"; }

}  // namespace

CHt1632Controller::CHt1632Controller() { Reset(); }

// The reference and the last log line are kept as well.
void CHt1632Controller::Reset() {
  address_counter = 0;
  system_on = 0;
  led_on = 0;
  blink = 0;
  blink_phase = 0;
  master = 0;
  external_clock = 0;
  com = 2;
  duty = 15;
  command_type = kNoCommand;
  frame_kind = 0;
  ram.fill(0);
}

void CHt1632Controller::ProcessWord(int64_t lldata) {
  const uint32_t word = static_cast<uint32_t>(lldata);
  // A write frame has its id in bits 13..11, the address in bits 10..4 and the data in bits 3..0.
  // For example 0x2923 gives id 5, address 0x12 and nibble 3.
  const uint32_t id = (word >> 11) & 7;
  const char* text = kInvalidDataText;
  // The write test must precede the command test: a write to an address below 0x20 also has 100 in
  // bits 11..9 and would otherwise run as a command.
  if (id == kWriteId) {
    frame_kind = kWriteFrame;
    command_type = kNoCommand;
    // A refused address keeps the invalid-data text, although the frame still counts as a write.
    if (WriteRam(word)) text = "写入数据到显存(Write Display RAM)";
  } else if (id == kReadId) {
    // Nothing is read back; the request gets a line of its own.
    frame_kind = kReadFrame;
    text = "读取显存(Read Display RAM)";
  } else if ((word & 0xE00) == 0x800) {
    // A command is 12 bits long: 100, eight code bits and one trailing bit that is shifted out.
    // For example 0x802 yields code 0x01, SYS EN.
    frame_kind = kCommandFrame;
    ExecuteCommand((word >> 1) & 0xFF);
    // An unknown code has left kNoCommand behind, so the lookup fails and the invalid-command text
    // is logged instead.
    if (const CommandText* command = FindCommand(command_type)) {
      log_line = platform::FormatC("【%s】【0x%04X】%s（%s）", reference.c_str(), word,
                                   command->chinese_name, command->mnemonic);
      return;
    }
    text = "无效指令（Invalid Command）";
  } else {
    frame_kind = kInvalidFrame;
  }
  log_line = platform::FormatC("【%s】【0x%04X】%s", reference.c_str(), word, text);
}

bool CHt1632Controller::WriteRam(uint32_t word) {
  const uint32_t address = (word >> 4) & 0x7F;
  // Seven address bits reach 0x7F but the RAM ends at 0x5F. The test comes before any store, so a
  // refused write leaves the address counter and the RAM alone.
  if (address >= kRamNibbles) return false;
  const uint32_t nibble = word & 0x0F;
  address_counter = static_cast<int32_t>(address);
  ram[address] = nibble_reversal ? ReverseNibble(nibble) : nibble;
  return true;
}

// Each mask drops the bits a command ignores or uses as its parameter, and command_type receives
// the matching type from kCommandTexts rather than the raw code.
void CHt1632Controller::ExecuteCommand(uint32_t code) {
  const int32_t low_bit = static_cast<int32_t>(code & 1);
  const int32_t bit2 = static_cast<int32_t>((code >> 2) & 1);
  if ((code & 0xFE) == 0x00) {
    system_on = low_bit;
    command_type = low_bit;
  } else if ((code & 0xFE) == 0x02) {
    led_on = low_bit;
    command_type = 0x02 + low_bit;
  } else if ((code & 0xFE) == 0x08) {
    blink = low_bit;
    command_type = 0x08 + low_bit;
  } else if ((code & 0xF8) == 0x10) {
    // Bit 2 alone separates slave from master; the clock source stays as it was.
    master = bit2;
    command_type = bit2 ? 0x14 : 0x10;
  } else if ((code & 0xF8) == 0x18) {
    // RC master mode (0x18) or external-clock master mode (0x1C).
    master = 1;
    external_clock = bit2;
    command_type = bit2 ? 0x1C : 0x18;
  } else if ((code & 0xF0) == 0x20) {
    // Code 0x2B, for example, selects option 2, its bits 3 and 2, and is listed as 0x20.
    com = static_cast<int32_t>((code >> 2) & 3);
    command_type = 0x20;
  } else if ((code & 0xE0) == 0xA0) {
    // Bit 4 is ignored, so 0xA7 and 0xB7 both store duty 7.
    duty = static_cast<int32_t>(code & 0x0F);
    command_type = 0xA0;
  } else {
    // The switches and settings keep their values; only the type records that the code was not
    // recognised.
    command_type = kNoCommand;
  }
}

// Row ids 1 to 8 run on across both headings.
void CHt1632Controller::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "HT1632C");
  models::AddHeadingRow(table, "组1");
  models::AddItemRow(table, 1, "AC", platform::FormatC("0x%X", address_counter),
                     "HT1632内部地址计数器（Address Count）");
  models::AddHeadingRow(table, "组2");
  models::AddItemRow(table, 2, "SYS", Flag(system_on), "系统振荡器开关，0为关闭，1为开启");
  models::AddItemRow(table, 3, "LED", Flag(led_on), "LED驱动开关，0为关闭，1为开启");
  models::AddItemRow(table, 4, "BLINK", Flag(blink), "LED闪烁开关，0为关闭，1为开启");
  models::AddItemRow(table, 5, "M/S", Flag(master), "主从模式设置，0为从，1为主");
  models::AddItemRow(table, 6, "EXTCLK", Flag(external_clock),
                     "时钟源设置，0为片内RC振荡器，1为外部时钟源");
  models::AddItemRow(table, 7, "COM", platform::FormatC("%d", com),
                     "COM输出开漏结构设置，0为8NMOS,1为16NMOS,2为8PMOS,3为16PMOS");
  models::AddItemRow(table, 8, "DUTY", platform::FormatC("%d", duty),
                     "PWM占空比设置，0～15分别对应1/16～16/16");
}

void CHt1632Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "HT1632C");
  models::AddHeadingRow(table, "DRAM(地址:数据)");
  for (int address = 0; address < kRamNibbles; ++address) {
    // The row id is 1000 plus the address, so each nibble keeps the same id whenever the table is
    // rebuilt.
    models::AddItemRow(table, 1000 + address, platform::FormatC("0x%02X", address),
                       platform::FormatC("0x%X", ram[address]),
                       platform::FormatC("DRAM地址0x%02X中存储的数据（仅低4位有效）", address));
  }
}

void CHt1632Controller::BuildInstructionTable(models::ModelTable& table) const {
  // Indexes into kCommandTexts.
  const models::InstructionGroup<int> groups[] = {
      {models::kImplemented, {0, 1, 2, 3, 4, 5, 10}},
      {models::kPartlyImplemented, {6, 7, 8, 9, 11}},
      {models::kNotImplemented, {}},
  };
  // The callback turns each index from the groups into a row, so the texts stay in one place for
  // both this table and the log.
  models::AddInstructionTable(table, "HT1632C", 1001, groups, [](int index) {
    const CommandText& text = kCommandTexts[index];
    return models::InstructionRow{
        models::InstructionCode(models::CodeForm::kOne, static_cast<uint32_t>(text.type)),
        text.chinese_name, text.mnemonic, text.english_description};
  });
}
