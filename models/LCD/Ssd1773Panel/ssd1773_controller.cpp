/*
 * Decodes the byte stream of an SSD1773-class controller into settings and pixels, and renders its
 * state as log lines and tables. A command byte selects a class from kClasses, which sets how many
 * data bytes are expected; each data byte then lowers that countdown, and the remaining count
 * tells which parameter it is. After 5C the data bytes are instead gathered into pixels, stored in
 * GRAM, and followed by a step of the address window. Log lines are built after decoding, because
 * they read the command and the counts it leaves behind. The table builders only read this state.
 */
#include "models/LCD/Ssd1773Panel/ssd1773_controller.h"

#include <algorithm>

#include "models/common/colour_words.h"
#include "models/common/panel_texts.h"
#include "models/common/window_address.h"
#include "platform/format.h"

namespace {

constexpr const char* kTitle = "SSD1773";
constexpr int32_t kWriteData = 0x5C;

// One entry per command class. `parameters` seeds the countdown in DecodeCommand, so a wrong
// number here would shift every parameter of that command to another field. The names serve both
// the log and the instruction table.
struct CommandClass {
  int32_t command;
  int32_t parameters;  // for 5C: by the colour mode
  const char* name;
  const char* english_name;
  const char* english_description;
  bool numbered;  // data bytes log as the n-th following parameter
};

constexpr CommandClass kClasses[] = {
    {0x25, 0, "无操作", "NOP",
     "Command result in No Operation. the command should be issued after the execution of th "
     "status read command",
     false},
    {0x94, 0, "进入或退出睡眠模式", "Enter/Exit Sleep Mode", "Enter/Exit Sleep Mode", false},
    {0x15, 2, "列地址设置", "Column Address Set", "Set the start and end column address", true},
    {0x75, 2, "页地址设置", "Page Address Set", "Set the start and end page address", true},
    {0xBC, 3, "设置数据输出扫描方向", "Set Data Output Scan Direction",
     "Set Data Output Scan Direction", true},
    {0xBB, 1, "设置COM输出扫描方向", "Set COM Output Scan Direction",
     "Set COM Output Scan Direction", true},
    {0xA9, 0, "退出局部显示模式", "Exit Partial Display Mode", "Exit Partial Display", false},
    {0xA8, 2, "进入局部显示模式", "Partial Area Set", "Enter Partial Display", true},
    {0xAA, 4, "垂直卷屏区域定义", "Vertical Scrolling Definition",
     "Set Top Block Address. Bottom Block Address. Number of specified Blocks. Area Scroll Mode",
     true},
    {0xCA, 3, "驱动占空比设置", "Driver Duty Selection", "Driver Duty Selection", true},
    {0x20, 1, "内部电源控制寄存器设置", "Set Power Control Register",
     "Turn On/Off reference voltage generator, internal regulator and voltage follower, and "
     "select booster level",
     true},
    {0xAE, 0, "显示开关控制", "Display On/Off Control", "Set Display ON/OFF", false},
    {0xAB, 1, "垂直卷屏起始块地址设置", "Vertical Scrolling Start Block Address",
     "specify the start block address of area scrolling", true},
    {0x81, 2, "对比度与电压增益设置", "Set Contrast Level & Internal Regulato Resisor Ratio",
     "Select contrast level from 64 contrast steps and the internal regulator gain increases",
     true},
    {0xD6, 0, "对比度调整方向设置", "Increment or Decrement Contrast Set",
     "Increment/Decrement of the contrast Set", false},
    {0xA6, 0, "正常或反白显示模式", "Normal or Inverse Display Mode", "Set Normal/Inverse Display",
     false},
    {0xD1, 0, "系统振荡器开关控制", "Enable/Disable Internal Oscillator",
     "Enable/disable internal oscillator", false},
    {0x82, 1, "设置温度补偿系数", "Set Temperature Compensation Coefficient",
     "Average temperature gradients", true},
    {0x44, 1, "设置第一行COM0映射输出", "Set First Display COM",
     "Specify one of ROW0～ROW79 to which the first display line COM0 is mapped to", true},
    {0x5C, 0, "往GRAM写入显示数据", "Write Display Data to GRAM", "Write display data mode", false},
    {0x83, 6, "画直线", "Draw Line", "Draw Line Mode", true},
    {0x92, 1, "填充开关", "Fill Enable or Disable", "Draw Line Mode", true},
    {0x84, 8, "画矩形", "Draw Rectangle", "Draw Rectangle Mode", true},
    {0x8A, 6, "复制", "Copy", "Copy Mode", true},
    {0x8C, 4, "窗口调暗", "Dim Window", "Dim Window", true},
    {0x8E, 4, "清除窗口", "Clear Window", "Enter the Clear Window by Excuting the command", true},
    {0xFB, 1, "设置偏压比", "Set Biasing Ratio", "allow user to set bias from 1/4 to 1/10", true},
    {0xF2, 2, "设置帧率与N行反转", "Set Frame Frequency and N-line Inversion",
     "this command uses to change the frame frequency and set the N-line inversion", true},
    {0xF7, 3, "驱动方案选择", "Driving Scheme Selection", "Driving Scheme Selection", true},
    {0xF1, 3, "行列驱动引脚映射", "Set COM Sequence", "Set COM Sequence", true},
    {0xF6, 2, "OTP设置", "OTP Setting", "OTP Setting", true},
    {0xF8, 2, "OTP编程", "OTP Programming", "OTP Programming", true},
    {0x5D, 2, "读寄存器状态", "Read Register Status", "Status Register Read", false},
};

// Linear search by class code. The result is null for a code without an entry, kNoCommand among
// them, so callers that accept arbitrary bytes must test it.
const CommandClass* FindClass(int32_t command) {
  for (const CommandClass& c : kClasses) {
    if (c.command == command) return &c;
  }
  return nullptr;
}

// The class of a command byte: the pairs decode to their first byte.
int32_t ClassOf(uint32_t byte) {
  // Folding a pair into one class keeps a single table entry and a single switch case for it: AF
  // becomes AE, and D2 becomes D1. The on or off choice is lost here, so DecodeCommand passes on
  // the original byte as well. Other bytes stand for themselves if the table has them.
  switch (byte) {
    case 0x95:
    case 0xA7:
    case 0xAF:
    case 0xD2:
    case 0xD7:
      return static_cast<int32_t>(byte) - 1;
    default:
      return FindClass(static_cast<int32_t>(byte)) != nullptr ? static_cast<int32_t>(byte)
                                                              : CSsd1773Controller::kNoCommand;
  }
}

int32_t Bit(uint32_t b, int n) { return static_cast<int32_t>((b >> n) & 1); }
int32_t Field(uint32_t b, uint32_t mask) { return static_cast<int32_t>(b & mask); }

// Contrast stays within 0 to 63. At a limit the level no longer moves, but `inc` still records the
// direction asked for, 1 for down and 0 for up.
void StepContrast(int32_t& contrast, int32_t& inc, bool down) {
  if (down) {
    if (contrast > 0) --contrast;
    inc = 1;
  } else {
    if (contrast < 63) ++contrast;
    inc = 0;
  }
}

// An OTP value: parameter 1 shifted in above bit 0, parameter 2's bit 5 as
// bit 0.
void CollectOtp(int32_t& value, uint32_t byte, int32_t k) {
  if (k == 1) value = static_cast<int32_t>(((byte << 1) | static_cast<uint32_t>(value)) & 0x1E);
  if (k == 0) value |= Bit(byte, 5);
}

}  // namespace

void CSsd1773Controller::ProcessRecord(const PRODATA& record) {
  // The log call has to come second: FormatCommandLog looks up the current_command just decoded,
  // and FormatDataLog reads the countdown that WriteData has just lowered.
  if (record.type == 1) {
    WriteData(static_cast<uint32_t>(record.lldata & 0xFF));
    FormatDataLog(record.lldata);
  } else if (record.type == 0) {
    DecodeCommand(static_cast<uint32_t>(record.lldata & 0xFF));
    FormatCommandLog(record.lldata);
  }
}

// Bytes that complete one transfer: two for a single RGB565 pixel, three for a pair of RGB444
// pixels, and one for RGB332. Mode 3 also counts one, though its bytes store nothing.
int32_t CSsd1773Controller::PixelBytes() const { return GSS == 0 ? 2 : GSS == 2 ? 3 : 1; }

void CSsd1773Controller::DecodeCommand(uint32_t byte) {
  const uint32_t b = byte & 0xFF;
  accumulator = 0;
  current_command = ClassOf(b);
  const CommandClass* found = FindClass(current_command);
  // An unknown command expects nothing, and its data bytes match no case in WriteData or
  // ApplySwitch, so they change no setting.
  parameters_expected = found != nullptr ? found->parameters : 0;
  switch (current_command) {
    case kWriteData:
      // The table holds 0 for 5C because the length depends on GSS, so it is replaced here with
      // the mode in force.
      parameters_expected = PixelBytes();
      // CC and CP are set from the window and scan order in force at this moment, so 15, 75 and BC
      // have to come before the 5C that relies on them for its starting point.
      models::StartWindowAddress({SC, EC, SP, EP}, {MV, MX, MY}, CC, CP);
      break;
    case 0xD1:
      // D1 and D2 share this class; only the original byte tells them apart, D1 for on and D2 for
      // off.
      OSC = b == 0xD1 ? 1 : 0;
      break;
    case 0xD6:
      // The command byte alone already makes one step, up for D6 and down for D7. Each data byte
      // after it makes a further step, chosen by its bit 0.
      StepContrast(CONTRAST, INC, b == 0xD7);
      break;
    default:
      ApplySwitch(b);
      break;
  }
  // Keeps the full count while parameters_expected runs down, so the log can work out which
  // parameter a byte was.
  parameter_count = parameters_expected;
}

// SLEEP, INVERSE and DISPAY follow bit 0 of the command byte and of each of
// its data bytes alike; A9 and its data bytes end the partial display.
void CSsd1773Controller::ApplySwitch(uint32_t b) {
  switch (current_command) {
    case 0x94:
      SLEEP = Bit(b, 0);
      break;
    case 0xA6:
      INVERSE = Bit(b, 0);
      break;
    case 0xA9:
      PARTIAL = 0;
      break;
    case 0xAE:
      DISPAY = Bit(b, 0);
      break;
    default:
      break;
  }
}

void CSsd1773Controller::WriteData(uint32_t byte) {
  const uint32_t b = byte & 0xFF;
  // k is the number of parameters still to come after this byte, so parameters are matched from
  // the end: of two, the first sees k = 1 and the last k = 0. After 15, the bytes 02 and 61 give
  // SC = 2 and EC = 97. The countdown stops at 0, so surplus bytes are taken as the last parameter
  // again and overwrite it.
  if (parameters_expected > 0) --parameters_expected;
  const int32_t k = parameters_expected;
  switch (current_command) {
    case 0x15:
      if (k == 1) SC = Field(b, 0x7F);
      if (k == 0) EC = Field(b, 0x7F);
      break;
    case 0x75:
      if (k == 1) SP = Field(b, 0x7F);
      if (k == 0) EP = Field(b, 0x7F);
      break;
    case 0xBB:
      if (k == 0) COMDIR = Field(b, 7);
      break;
    case 0xBC:
      // The three scan bits are taken together from the first parameter. They act on the address
      // when 5C starts a write and at each step after a pixel.
      if (k == 2) MV = Bit(b, 0), MX = Bit(b, 1), MY = Bit(b, 2);
      if (k == 1) RGB = Field(b, 7);
      // A last byte of 25 gives GSS = 1, ML = 1 and MH = 1. A new GSS cannot split a pixel, since
      // 5C must be sent again before more pixel bytes are accepted.
      if (k == 0) GSS = Field(b, 3), ML = Bit(b, 2), MH = Bit(b, 5);
      break;
    case 0xCA:
      // Only the second of the three parameters is kept; the other two just move the countdown.
      if (k == 1) DUTY = Field(b, 0x3F);
      break;
    case 0xAA:
      if (k == 3) TBA = Field(b, 0x3F);
      if (k == 2) BBA = Field(b, 0x3F);
      if (k == 1) NSB = Field(b, 0x3F);
      if (k == 0) MODE = Field(b, 3);
      break;
    case 0xAB:
      if (k == 0) SSBA = Field(b, 0x3F);
      break;
    case 0x20:
      // One byte carries three settings: 0B switches VREF and REGF on and gives booster_level 2.
      if (k == 0) VREF = Bit(b, 0), REGF = Bit(b, 1), booster_level = Field(b >> 2, 3);
      break;
    case 0x81:
      if (k == 1) CONTRAST = Field(b, 0x3F);
      if (k == 0) GAIN = Field(b, 7);
      break;
    case 0xD6:
      StepContrast(CONTRAST, INC, Bit(b, 0) == 1);
      break;
    case 0xA8:
      // Partial display begins with the first data byte, not with the A8 command itself. Until the
      // second byte arrives, the new SR is paired with the previous ER.
      PARTIAL = 1;
      if (k == 1) SR = Field(b, 0x7F);
      if (k == 0) ER = Field(b, 0x7F);
      break;
    case 0xD1:
      // Bit 0 takes precedence over bit 1: 01 and 03 switch the oscillator on, 02 switches it off,
      // and 00 leaves it as it was.
      if (Bit(b, 0) == 1) {
        OSC = 1;
      } else if (Bit(b, 1) == 1) {
        OSC = 0;
      }
      break;
    case 0x82:
      if (k == 0) TCC = Field(b, 3);
      break;
    case 0x44:
      if (k == 0) FIRST = Field(b, 0x7F);
      break;
    case kWriteData:
      WritePixelByte(b, k);
      break;
    case 0xFB:
      if (k == 0) BIAS = Field(b, 7);
      break;
    case 0xF2:
      if (k == 1) FRAME = Field(b, 0x0F);
      if (k == 0) NLINE = Field(b, 0x3F);
      break;
    case 0xF7:
      if (k == 1) DS = Field(b, 3);
      break;
    case 0xF1:
      // Taken from bits 4 and 5 of the first of three parameters, so 20 gives COMSEQ = 2.
      if (k == 2) COMSEQ = Field(b >> 4, 3);
      break;
    case 0xF6:
      CollectOtp(otp_setting, b, k);
      break;
    case 0xF8:
      CollectOtp(otp_programming, b, k);
      break;
    default:
      ApplySwitch(b);
      break;
  }
}

// Gathers a transfer with the high byte first, placing each byte by its countdown k, and stores
// once k reaches 0. In RGB444 the bytes 12, 34 and 56 make 123456, stored as the two pixels 123
// and 456 with an address step after each. In RGB565, F8 and 00 make the single pixel F800.
void CSsd1773Controller::WritePixelByte(uint32_t byte, int32_t k) {
  if (k == 2 && GSS == 2) {
    accumulator |= byte << 16;
    return;
  }
  if (k == 1 && (GSS == 0 || GSS == 2)) {
    accumulator |= byte << 8;
    return;
  }
  if (k != 0) return;
  accumulator |= byte;
  switch (GSS) {
    case 0:
      StoreAndStep(accumulator & 0xFFFF, models::ColourOf565(accumulator));
      break;
    case 1:
      StoreAndStep(accumulator & 0xFF, models::ColourOf332(accumulator));
      break;
    case 2:
      StoreAndStep(accumulator >> 12, models::ColourOf444(accumulator >> 12));
      StoreAndStep(accumulator & 0xFFF, models::ColourOf444(accumulator & 0xFFF));
      break;
    default:
      break;
  }
  // Reloading the countdown lets one 5C take an unbroken run of pixels. The log is formatted after
  // this, so the last byte of a pixel is logged with parameters_expected equal to parameter_count.
  // In mode 3 the count stays at 0, and each byte is discarded on arrival.
  if (GSS != 3) parameters_expected = PixelBytes();
  accumulator = 0;
}

// A pixel outside GRAM is dropped; the address steps all the same.
void CSsd1773Controller::StoreAndStep(uint32_t raw, uint32_t colour) {
  StorePixel(CP, CC, raw, colour);
  models::StepWindowAddress({SC, EC, SP, EP}, {MV, MX, MY}, CC, CP);
}

void CSsd1773Controller::StorePixel(int32_t page, int32_t column, uint32_t raw, uint32_t colour) {
  // The window fields hold seven bits and so reach 127, while GRAM ends at column 103 and page 79.
  // Without this test a wide window would write past both arrays.
  if (page < 0 || page >= kPages || column < 0 || column >= kColumns) return;
  gram[static_cast<size_t>(page)][static_cast<size_t>(column)] = raw;
  gram_colour[static_cast<size_t>(page)][static_cast<size_t>(column)] = colour;
}

void CSsd1773Controller::FormatCommandLog(int64_t value) {
  const CommandClass* found = FindClass(current_command);
  const auto shown = static_cast<uint32_t>(value);
  // The name comes from the class but the value from the record, so AF is logged with its own
  // value under the name of AE.
  log_line = found != nullptr
                 ? models::panel_text::LogLine(
                       reference, shown,
                       platform::FormatC("%s(%s)", found->name, found->english_name))
                 : models::panel_text::LogLine(reference, shown,
                                               models::panel_text::kInvalidCommand);
}

void CSsd1773Controller::FormatDataLog(int64_t value) {
  const CommandClass* found = FindClass(current_command);
  log_line = models::panel_text::DataLogLine(
      reference, static_cast<uint32_t>(value & 0xFFFF),
      {current_command == kWriteData, found != nullptr && found->numbered, parameter_count,
       parameters_expected});
}

namespace {

using Core = CSsd1773Controller;

// A row with a text alone is a heading. In the others the member pointer selects the value and the
// label is only text, which is why two rows can be labelled ER, and two CONTRAST, yet show
// different fields.
constexpr models::RegisterRow<Core> kRegisterRows[] = {
    {"存储写入区域"},
    {"CC", &Core::CC, "当前写入列地址（Curren Column Address）"},
    {"CP", &Core::CP, "当前写入页地址（Curren Page Address）"},
    {"SC", &Core::SC, "起始列地址（Start Column Address）"},
    {"EC", &Core::EC, "结束列地址（End Column Address）"},
    {"SP", &Core::SP, "起始页地址（Start Page Address）"},
    {"EP", &Core::EP, "结束页地址（End Page Address）"},
    {"存储访问控制"},
    {"MY", &Core::MY, "页(垂直)方向", true},
    {"MX", &Core::MX, "列(水平)方向", true},
    {"MV", &Core::MV, "行列交换", true},
    {"ML", &Core::ML, "伽马校正开关（0为关闭，1为开启）", true},
    {"MH", &Core::MH, "伽马曲线选择(0为曲线A，1为曲线B)", true},
    {"RGB", &Core::RGB, "彩色滤光膜RGB排列"},
    {"GSS", &Core::GSS, "灰阶模式选择（Gray Scale Select）"},
    {"工作模式"},
    {"DISPAY", &Core::DISPAY, "显示开关（0为关闭,1为开启）", true},
    {"INVERSE", &Core::INVERSE, "反白显示模式（0为关闭,1为开启）", true},
    {"SLEEP", &Core::SLEEP, "睡眠工作模式（0为关闭,1为开启）", true},
    {"PARTIAL", &Core::PARTIAL, "局部区域显示模式（0为关闭,1为开启）", true},
    {"卷屏设置"},
    {"TBA", &Core::TBA, "垂直卷屏定义之顶部块地址（Top Block Address）"},
    {"BBA", &Core::BBA, "垂直卷屏定义之底部块地址（Bottom Block Address）"},
    {"NSB", &Core::NSB, "垂直卷屏定义之卷动块数量（Number of Specified Blocks）"},
    {"MODE", &Core::MODE, "垂直卷屏模式（Area Scroll Mode）"},
    {"SSBA", &Core::SSBA, "卷屏起始块地址（Scroll Start Block Address）"},
    {"局部显示"},
    {"SR", &Core::SR, "局部显示区域起始行（Partial Area Start Row）"},
    {"ER", &Core::ER, "局部显示区域起始行（Partial Area End Row)"},
    {"电源控制"},
    {"OSC", &Core::OSC, "系统振荡器开关（0为关闭，1为开启）", true},
    {"INC", &Core::INC, "对比度调节方向（Increment or Decrement the contrast），0为提升，1为降低"},
    {"VREF", &Core::VREF, "内部参考电压生成器开关，0为关闭，1为开启", true},
    {"REGF", &Core::REGF, "内部调压与跟随电路开关，0为关闭，1为开启", true},
    {"ER", &Core::booster_level, "内部电荷泵升压系数（Pump Boost Level）"},
    {"CONTRAST", &Core::CONTRAST, "对比度（Contrast Level）"},
    {"GAIN", &Core::GAIN, "内部电压增益（Internal Regulator Gain）"},
    {"TCC", &Core::TCC, "温度补偿系数（Temperature Compensation Coefficient）"},
    {"BIAS", &Core::BIAS, "偏压比（Biasing Ratio）"},
    {"面板刷新"},
    {"FRAME", &Core::FRAME, "帧频（Frame Frequency）"},
    {"NLINE", &Core::NLINE, "N行反转（N-Line Inversion）"},
    {"COMDIR", &Core::COMDIR, "COM扫描方向（Set COM Scan Direction）"},
    {"COMSEQ", &Core::COMSEQ, "COM扫描行与输出引脚的映射关系（Set COM Sequence）"},
    {"DUTY", &Core::DUTY, "驱动占空比（Driver DUTY）,单位是块（4页）"},
    {"FIRST", &Core::FIRST, "COM0显示映射（First Display COM）"},
    {"驱动方案"},
    {"DS", &Core::DS, "驱动方案（Driving Scheme Selection）,0为5位PWM+1位FRC"},
    {"OTP"},
    {"CONTRAST", &Core::otp_setting, "对比度"},
    {"LCD", &Core::otp_programming, "LCD驱动"},
};

}  // namespace

void CSsd1773Controller::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  models::AddRegisterRows(table, *this, kRegisterRows, 1);
}

void CSsd1773Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  models::AddMemoryRows(
      table, {1001, "页%d(列地址:数据)", "%03X", "%04X", "GRAM列地址0x%03X中存储的显示数据"},
      memory_first_page, std::min(memory_end_page, kPages), kColumns,
      [this](int32_t page, int32_t column) {
        return gram[static_cast<size_t>(page)][static_cast<size_t>(column)];
      });
}

void CSsd1773Controller::BuildInstructionTable(models::ModelTable& table) const {
  struct Group {
    const char* heading;
    std::initializer_list<int32_t> commands;
  };
  const Group groups[] = {
      {models::kImplemented,
       {0x25, 0x94, 0x15, 0x75, 0xA9, 0xA8, 0x20, 0xAE, 0xA6, 0xD1, 0x5C}},
      {models::kPartlyImplemented,
       {0xFB, 0xF2, 0xF7, 0xF1, 0xAB, 0x81, 0xD6, 0x82, 0x44, 0xAA, 0xCA, 0xBC, 0xBB}},
      {models::kNotImplemented, {0xF6, 0xF8, 0x5D, 0x83, 0x92, 0x84, 0x8A, 0x8C, 0x8E}},
  };
  models::AddTitleRow(table, kTitle);
  // Ids run on across the groups in listed order: 25 gets 5000, 5C gets 5010 and FB gets 5011.
  // Inserting or moving a command therefore renumbers those after it.
  int32_t id = 5000;
  for (const Group& group : groups) {
    models::AddHeadingRow(table, group.heading);
    for (int32_t command : group.commands) {
      // The lookup is dereferenced untested, so every code listed in the groups must have an entry
      // in kClasses.
      const CommandClass& c = *FindClass(command);
      // D1 and F6 repeat their English name.
      const bool name_twice = command == 0xD1 || command == 0xF6;
      models::AddItemRow(table, id++, platform::FormatC("%02X", command), c.name,
                         platform::FormatC("%s(%s)", c.english_name,
                                           name_twice ? c.english_name : c.english_description));
    }
  }
}
