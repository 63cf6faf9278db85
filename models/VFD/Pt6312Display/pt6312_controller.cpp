/*
 * Models the driver's registers and display RAM as a byte-driven state machine. ProcessRecord
 * sends each byte to WriteData or ExecuteCommand; commands set the address and modes that decide
 * where later data bytes go. Both paths replace log_line, and the two table builders only read the
 * state, so a caller wanting the text or tables for a byte has to fetch them before passing the
 * next one.
 */
#include "models/VFD/Pt6312Display/pt6312_controller.h"

#include "platform/format.h"

const CPt6312Controller::CommandText CPt6312Controller::kCommandTexts[4] = {
    {"显示模式设置",
     "Determine the number of segments and grids to be used(1/4 to 1/11 duty, 11 to 16 "
     "segments)"},
    {"数据设置", "Used to executes the Data Write or Data Read Modes"},
    {"显示控制", "Used to turn ON or OFF a display and set the pulse width"},
    {"地址设置", "Used to set the address of the display memory"},
};

namespace {

// Grids and segments of display modes 0 to 7.
constexpr int32_t kModeDigits[8] = {4, 5, 6, 7, 8, 9, 10, 11};
// From mode 3 on, each further grid costs one segment, so the two add up to 22: mode 3 has 7 grids
// and 15 segments, mode 7 has 11 and 11.
constexpr int32_t kModeSegments[8] = {16, 16, 16, 15, 14, 13, 12, 11};

// The values are bits 7..6 of a command byte and also index kCommandTexts, so the two orders have
// to stay the same.
enum CommandKind : uint32_t {
  kDisplayModeSetting = 0,
  kDataSetting = 1,
  kDisplayControl = 2,
  kAddressSetting = 3
};

const char* Flag(int32_t value) { return value ? "1" : "0"; }

}  // namespace

void CPt6312Controller::ProcessRecord(int32_t type, int64_t lldata) {
  // The mask limits the byte to 0..255, which keeps byte >> 6 within the four entries of
  // kCommandTexts.
  const uint32_t byte = static_cast<uint32_t>(lldata) & 0xFF;
  if (type == 1) {
    WriteData(byte);
  } else {
    ExecuteCommand(byte);
  }
}

void CPt6312Controller::WriteData(uint32_t byte) {
  const char* text = "写入数据到LED端口（Write Data to LED Port）";
  // The LED port is tested first, so in that mode neither the RAM nor the address counter changes,
  // whatever fixed_address says.
  if (write_mode == kWriteLedPort) {
    led = byte & 0x0F;
  } else if (fixed_address) {
    // address_counter stays within 0..21: the address command refuses larger values and the
    // increment below stops at kLastAddress. This index relies on that.
    ram[address_counter] = byte;
    text = "地址固定模式下写入数据到RAM（Write Data to RAM）";
  } else {
    ram[address_counter] = byte;
    text = "地址增加模式下写入数据到RAM（Write Data to RAM）";
    // The counter stops at the last address: further bytes overwrite it.
    if (address_counter < kLastAddress) ++address_counter;
  }
  log_line = platform::FormatC("【%s】【0x%02X】%s", reference.c_str(), byte, text);
}

void CPt6312Controller::ExecuteCommand(uint32_t byte) {
  // The top two bits pick the command and the low bits are its argument: 0xC5 is kind 3, an
  // address setting, with address 5.
  const uint32_t kind = byte >> 6;
  switch (kind) {
    case kDisplayModeSetting:
      display_mode = static_cast<int32_t>(byte & 7);
      // Example: 0x03 selects mode 3, so digits becomes 7 and segments 15.
      digits = kModeDigits[display_mode];
      segments = kModeSegments[display_mode];
      break;
    case kDataSetting:
      // Example: 0x44 leaves test_mode 0, sets fixed_address to 1 and write_mode to 0, so data
      // bytes go to one RAM address.
      test_mode = (byte >> 3) & 1;
      fixed_address = (byte >> 2) & 1;
      write_mode = static_cast<int32_t>(byte & 3);
      break;
    case kAddressSetting:
      // Five bits can name 32 addresses but the RAM has 22. 0xD5 sets the counter to 21; 0xD6
      // would be 22, so the counter keeps its value, though the command is still logged.
      if ((byte & 0x1F) < kRamBytes) address_counter = static_cast<int32_t>(byte & 0x1F);
      break;
    case kDisplayControl:
      // Example: 0x8D turns the display on with pulse_width 5.
      display_on = (byte >> 3) & 1;
      pulse_width = static_cast<int32_t>(byte & 7);
      break;
  }
  log_line = platform::FormatC("【%s】【0x%02X】%s(%s)", reference.c_str(), byte,
                               kCommandTexts[kind].chinese_name,
                               kCommandTexts[kind].english_description);
}

// The items here are numbered 1 to 12 and those of BuildMemoryTable 100 to 121, so no number
// occurs in both tables.
void CPt6312Controller::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "PT6312");
  models::AddHeadingRow(table, "组1");
  models::AddItemRow(table, 1, "AC", platform::FormatC("0x%X", address_counter),
                     "PT6312内部DRAM地址计数器（Address Count）");
  models::AddHeadingRow(table, "组2");
  models::AddItemRow(table, 2, "DM", platform::FormatC("%d", display_mode),
                     "显示模式（Display Mode,0为4位16段,1为5位16段，2为6位16段，3为7位15段，"
                     "4为8位14段，5为9位13段，6为10位12段，7为11位11段)");
  models::AddItemRow(table, 3, "MODE", Flag(test_mode), "工作模式（0为正常,1为测试）");
  models::AddItemRow(table, 4, "AIM", Flag(fixed_address),
                     "显存地址增加模式（Address Increment Mode, 0为写数据到显存后地址累加,"
                     "1为显存地址不变）");
  models::AddItemRow(table, 5, "WRM", platform::FormatC("%d", write_mode),
                     "数据读写模式（Data Write and Read Mode,0为写数据到显存,1为写数据到LED端口,"
                     "2为读按键数据,3为读开关量数据）");
  models::AddItemRow(table, 6, "DISPLAY", Flag(display_on),
                     "显示开关（0为关闭显示,但按键扫描正常工作;1为打开显示）");
  models::AddItemRow(table, 7, "PWM", platform::FormatC("%d", pulse_width),
                     "PWM占空比（0为1/16,1为2/16,2为4/16,3为10/16,4为11/16,5为12/16,6为13/16,"
                     "7为14/16）");
  // led starts as 0xFF, so without the mask the table would show 0xFF instead of 0xF until the
  // first LED write.
  models::AddItemRow(table, 8, "LED", platform::FormatC("0x%X", led & 0x0F),
                     "LED寄存器（LED Display）");
  models::AddItemRow(table, 9, "SWITCH", platform::FormatC("0x%X", switches & 0x0F),
                     "开关量寄存器(Switch Data)");
  models::AddHeadingRow(table, "按键(次序:数据)");
  // Keys are shown counting from 1, while their items take numbers 10 to 12, following on from
  // SWITCH at 9.
  for (int key = 0; key < 3; ++key) {
    models::AddItemRow(table, 10 + key, platform::FormatC("%d", key + 1),
                       platform::FormatC("0x%02X", keys[key]), "按键扫描状态数据");
  }
}

void CPt6312Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "PT6312");
  models::AddHeadingRow(table, "DRAM(地址:数据)");
  for (int address = 0; address < kRamBytes; ++address) {
    models::AddItemRow(table, 100 + address, platform::FormatC("0x%02X", address),
                       platform::FormatC("0x%02X", ram[address]),
                       platform::FormatC("地址0x%02X中存储的阳极（段）驱动输出数据", address));
  }
}
