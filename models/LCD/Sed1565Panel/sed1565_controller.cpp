/*
 * Interprets command and data records for a paged display RAM and renders the resulting state as
 * log lines and tables. ProcessRecord sends data to WriteData; a command either supplies a
 * parameter an earlier command is waiting for, through TakeParameter, or is decoded by Execute.
 * PendingParameter and PendingCount carry that wait from one record to the next. LastCommand links
 * decoding to logging: CommandRow maps it to a row of kCommandTexts, which the instruction table
 * uses as well.
 */
#include "models/LCD/Sed1565Panel/sed1565_controller.h"

#include "models/common/instruction_table.h"
#include "platform/format.h"

// CommandRow and the instruction table refer to these rows by number, so a new row belongs at the
// end unless both are renumbered. Rows 6 and 7, the two reads, have no key in CommandRow and
// appear only in the instruction table.
const CSed1565Controller::CommandText CSed1565Controller::kCommandTexts[kCommandCount] = {
    {"显示开关控制", "LCD Display ON/OFF", "Display On/Off"},
    {"显示起始行", "Sets the display RAM display Start Line Address", "Display Start Line Set"},
    {"设置页地址", "Set the display RAM page address", "Page Address Set"},
    {"设置高位列地址", "Set the most significant 4 bits of the display RAM column address",
     "Column Address set Upper Bit"},
    {"设置低位列地址", "Set the least significant 4 bits of the display RAM column address",
     "Column Address set Lower Bit"},
    {"读状态", "Reads the status data", "Status Read"},
    {"读显示数据", "Reads from the display RAM", "Display Data Read"},
    {"读显示数据", "Sets the display RAM address SEG output correspondence", "ADC Select"},
    {"正常或反白显示", "Sets the LCD display normal/reverse", "Display Normal/Reverse"},
    {"全显示模式控制", "Display ALL Points", "Display All Points ON/Off"},
    {"LCD偏压设置", "Sets the LCD drive voltage bias Ratio", "LCD Bias set"},
    {"进入改写模式", "Column Address increment At write:+1, At read:0", "Read-Modify-Write"},
    {"结束改写模式", "Clear Read/Modify/Write", "End"},
    {"软件复位", "Internal Reset", "Reset"},
    {"选择行地址与COM映射", "Select COM Output Scan Direction", "Common Output Mode Select"},
    {"设置内部电源模式", "Select Internal Power Supply Operating Mode", "Power Control Set"},
    {"电压增益设置", "Select Internal Resistor Ratio Mode", "Internal Resistor Ratio Set"},
    {"电子容量电阻设置", "Set the V5 Output Voltage Electronic Volume Register",
     "Electronic volume Mode Set"},
    {"静态显示开关", "Set the flashing mode", "Staticc Indicator ON/OFF"},
    {"无操作", "Command for non-operation", "NOP"},
    {"测试", "Command for IC test. Do not Use this Command", "Test"},
};

namespace {

constexpr const char* kTitle = "SED1565D";
// A command record whose type has this bit is skipped, its log line kept.
constexpr int32_t kSkippedCommandBit = 0x2000;

// The command text row (1..21) that logs a LastCommand; 0 for none.
int CommandRow(int32_t last_command) {
  struct Key {
    int32_t command;
    int row;
  };
  // Each key is the value Execute stores for a whole range of bytes: 0xB0 to 0xBF all arrive here
  // as 0xB0. A command added to Execute needs its key here as well, or its log line gets no text
  // row.
  static constexpr Key kRows[] = {
      {0xAE, 1},  {0x40, 2},  {0xB0, 3},  {0x10, 4},  {0x00, 5},  {0xA0, 8},  {0xA6, 9},
      {0xA4, 10}, {0xA2, 11}, {0xE0, 12}, {0xEE, 13}, {0xE2, 14}, {0xC0, 15}, {0x28, 16},
      {0x20, 17}, {0x81, 18}, {0xAC, 19}, {0xE3, 20}, {0xF0, 21},
  };
  for (const Key& key : kRows) {
    if (key.command == last_command) return key.row;
  }
  return 0;
}

const char* Bit(int32_t flag) { return flag ? "1" : "0"; }

}  // namespace

void CSed1565Controller::ProcessRecord(const PRODATA& record) {
  const auto byte = static_cast<uint32_t>(record.lldata & 0xFF);
  // The log shows ten bits, while only the low eight act on the controller: a record holding 0x1AE
  // is executed as 0xAE and logged as 0x1AE.
  const auto value = static_cast<uint32_t>(record.lldata & 0x3FF);
  if (record.type == 1) {
    log_line = platform::FormatC("【%s】【0x%03X】%s", reference.c_str(), value,
                                 models::page_lcd_text::kWriteDisplayData);
    WriteData(byte);
    return;
  }
  // Tested before the pending parameter, so a skipped command does not use up the wait.
  if (record.type & kSkippedCommandBit) return;
  // While a parameter is awaited, the byte is never decoded as a command: after 0x81, 0xE2 sets
  // EVOL to 34 instead of resetting. LastCommand is untouched, so the parameter is logged under
  // the name of the command it belongs to.
  if (PendingParameter != kNoParameter) {
    FormatCommandLog(value);
    TakeParameter(byte);
    return;
  }
  // Execute sets the LastCommand that the log line is named from, so this order matters.
  Execute(byte);
  FormatCommandLog(value);
}

// The column stops at 131; from 132 on nothing is written.
void CSed1565Controller::WriteData(uint32_t byte) {
  // The two halves are joined for the write and split again afterwards, which carries from LCOL
  // into HCOL: column 31 is HCOL 1, LCOL 15, and an advance to 32 gives HCOL 2, LCOL 0.
  int32_t column = HCOL * 16 + LCOL;
  models::WriteAndAdvance(ram, PAGE, column, byte);
  HCOL = column >> 4;
  LCOL = column & 0x0F;
}

void CSed1565Controller::TakeParameter(uint32_t byte) {
  if (PendingParameter == kVolumeParameter) {
    // Bits 6 and 7 are dropped, so EVOL stays within 0 to 63; 0xFF gives 63.
    EVOL = static_cast<int32_t>(byte & 0x3F);
  } else {
    SIRS = static_cast<int32_t>(byte & 3);
  }
  // Both commands set the count to 1, so a single record ends the wait and the next command is
  // decoded normally again.
  if (--PendingCount <= 0) {
    PendingParameter = kNoParameter;
    PendingCount = 0;
  }
}

// The first matching pattern decides.
void CSed1565Controller::Execute(uint32_t b) {
  const auto low4 = static_cast<int32_t>(b & 0x0F);
  const auto bit0 = static_cast<int32_t>(b & 1);
  // The patterns do not overlap, so no byte depends on the order of the tests. Bytes outside them,
  // such as 0x30 or 0xA8, end as kNoCommand and change no register.
  if ((b & 0xFE) == 0xAE) {
    LastCommand = 0xAE;
    DC = bit0;
  } else if ((b & 0xC0) == 0x40) {
    LastCommand = 0x40;
    Z = static_cast<int32_t>(b & 0x3F);
  } else if ((b & 0xF0) == 0xB0) {
    LastCommand = 0xB0;
    // Pages 9 to 15 are ignored and PAGE keeps its value, which keeps it a valid page for
    // WriteData.
    if (low4 < kPages) PAGE = low4;
  } else if ((b & 0xF0) == 0x10) {
    LastCommand = 0x10;
    // All four bits are kept, so the halves can form a column up to 255, beyond the 132 that
    // exist; the write in WriteData has to deal with that.
    HCOL = low4;
  } else if ((b & 0xF0) == 0x00) {
    LastCommand = 0x00;
    LCOL = low4;
  } else if ((b & 0xFE) == 0xA0) {
    LastCommand = 0xA0;
    ADC = bit0;
  } else if ((b & 0xFE) == 0xA6) {
    LastCommand = 0xA6;
    REV = bit0;
  } else if ((b & 0xFE) == 0xA4) {
    LastCommand = 0xA4;
    DAP = bit0;
  } else if ((b & 0xFE) == 0xA2) {
    LastCommand = 0xA2;
    BIAS = bit0;
  } else if (b == 0xE0) {
    LastCommand = 0xE0;
    RMW = 1;
  } else if (b == 0xEE) {
    LastCommand = 0xEE;
    RMW = 0;
  } else if (b == 0xE2) {
    LastCommand = 0xE2;
    // Only the start line and the address counters go back to 0. The display switch, the power
    // bits, EVOL and the RAM keep their values.
    Z = PAGE = HCOL = LCOL = 0;
  } else if ((b & 0xF0) == 0xC0) {
    LastCommand = 0xC0;
    // Bit 3 alone decides: 0xC0 to 0xC7 give 0, 0xC8 to 0xCF give 1.
    COM = static_cast<int32_t>((b >> 3) & 1);
  } else if ((b & 0xF8) == 0x28) {
    LastCommand = 0x28;
    PWR = static_cast<int32_t>(b & 7);
  } else if ((b & 0xF8) == 0x20) {
    LastCommand = 0x20;
    V5 = static_cast<int32_t>(b & 7);
  } else if (b == 0x81) {
    LastCommand = 0x81;
    PendingParameter = kVolumeParameter;
    PendingCount = 1;
  } else if ((b & 0xFE) == 0xAC) {
    LastCommand = 0xAC;
    SI = bit0;
    // Only switching on (0xAD) waits for a parameter. After 0xAC the next command is decoded as
    // usual, and SIRS keeps its old value.
    if (SI) {
      PendingParameter = kIndicatorParameter;
      PendingCount = 1;
    }
  } else if (b == 0xE3) {
    LastCommand = 0xE3;
  } else if ((b & 0xF0) == 0xF0) {
    LastCommand = 0xF0;
  } else {
    LastCommand = kNoCommand;
  }
}

void CSed1565Controller::FormatCommandLog(uint32_t value) {
  const int row = CommandRow(LastCommand);
  log_line = platform::FormatC("【%s】【0x%03X】", reference.c_str(), value) +
             models::CommandName(row == 0 ? nullptr : &kCommandTexts[row - 1]);
}

void CSed1565Controller::BuildRegisterTable(models::ModelTable& table) const {
  using models::HexByteText;
  models::AddTitleRow(table, kTitle);
  models::AddHeadingRow(table, models::page_lcd_text::kAddressCounters);
  models::AddItemRow(table, 1, "PAGE", HexByteText(PAGE), "页地址计数器（范围0～8）");
  models::AddItemRow(table, 2, "HCOL", HexByteText(HCOL), "高4位列地址计数器（范围0～8）");
  models::AddItemRow(table, 3, "LCOL", HexByteText(LCOL), "低4位列地址计数器（范围0～15）");
  models::AddItemRow(table, 4, "Z", HexByteText(Z), "起始行（Z）地址(范围0～63)");
  models::AddHeadingRow(table, models::page_lcd_text::kGroup1);
  // The seven flags are numbered from 5 to 11, and PWR follows at 12; another flag here means
  // renumbering the rows below.
  models::AddFlagRows(
      table, 5,
      {{"DC", DC, models::page_lcd_text::kDisplayControl},
       {"ADC", ADC,
        "列地址与SEG驱动映射关系控制位，0为前向映射（COL0对应SEG0），1为逆向映射（COL0对应SEG131）"},
       {"COM", COM,
        "行地址与COM驱动映射关系控制位，0为前向映射（ROW0对应COM0），1为逆向映射（ROW0对应COM63）"},
       {"DAP", DAP,
        "全显示(Display All Points, "
        "DAP)模式，0为关闭（正常驱动），1为打开，所有像素点均处于点亮状态（与DDRAM数据无关）"},
       {"REV", REV, "正常或反白显示位，0为正常,1为反白"},
       {"BIAS", BIAS, "偏压设置位，0为1/9,1为1/7"},
       {"RMW", RMW, models::page_lcd_text::kReadModifyWrite}});
  models::AddItemRow(table, 12, "PWR", HexByteText(PWR),
                     "电源工作模式,低3位有效，0为关闭，1为打开。（MSB）D2为升压控制，D1为电压调整控制，("
                     "LSB)D0为电源跟随控制");
  models::AddItemRow(table, 13, "V5", HexByteText(V5), "V5电压调整单元内部Rb/Ra比值，范围0～7");
  models::AddItemRow(table, 14, "EVOL", HexByteText(EVOL),
                     "电子容量（Electronic volume）寄存器设置，范围0～63");
  models::AddItemRow(table, 15, "SI", Bit(SI), "静态指示（Static Indicator）开关控制, O为关闭，1为打开");
  models::AddItemRow(table, 16, "SIRS", HexByteText(SIRS),
                     "静态指示寄存器设置（Static Indicator Register Set, "
                     "SIRS），范围0～3。0为关闭，1为闪烁（间隔1秒），2为闪烁（间隔0.5秒），3为一直打开");
}

void CSed1565Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  models::AddPageMemoryRows(table, 1000, ram);
}

void CSed1565Controller::BuildInstructionTable(models::ModelTable& table) const {
  using enum models::CodeForm;
  struct Entry {
    uint32_t code;
    models::CodeForm form;
    int text_row;
  };
  // The group records how far a command is carried out, and the form says how its code is written.
  // The two read entries have no command byte to list, so they use the dash form with code 0.
  const models::InstructionGroup<Entry> groups[] = {
      {models::kImplemented,
       {{0xAE, kGroup, 1},
        {0x40, kGroup, 2},
        {0xB0, kGroup, 3},
        {0x10, kGroup, 4},
        {0x00, kGroup, 5},
        {0xA0, kGroup, 8},
        {0xA6, kGroup, 9},
        {0xA4, kGroup, 10},
        {0xE2, kOne, 14},
        {0xE3, kOne, 20}}},
      {models::kPartlyImplemented,
       {{0xA2, kGroup, 11},
        {0xE0, kGroup, 12},
        {0xEE, kGroup, 13},
        {0xC0, kGroup, 15},
        {0x28, kGroup, 16},
        {0x20, kGroup, 17},
        {0x81, kGroup, 18},
        {0xAC, kGroup, 19}}},
      {models::kNotImplemented, {{0, kDash, 6}, {0, kDash, 7}, {0xF0, kGroup, 21}}},
  };
  // text_row counts from 1, hence the minus 1; a 0 in an entry would read before the table.
  models::AddInstructionTable(table, kTitle, 2000, groups, [](const Entry& entry) {
    const CommandText& text = kCommandTexts[entry.text_row - 1];
    return models::InstructionRow{models::InstructionCode(entry.form, entry.code), text.chinese_name,
                                  text.english_name, text.english_text};
  });
}
