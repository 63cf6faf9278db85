/*
 * Decodes one record at a time into the state of a segment driver and describes that state in
 * tables. ProcessRecord sends display data to the inherited write and commands to Execute, which
 * sets registers and leaves the command's key in LastCommand. The key then finds the text for the
 * log line, so Execute has to run before the lookup. The two table builders only read the
 * registers and the same text table.
 */
#include "models/common/sed1520_controller.h"

#include "models/common/instruction_table.h"
#include "models/common/keyed_command_text.h"
#include "platform/format.h"

namespace {

using Core = CSed1520Controller;

constexpr int kCommandCount = 12;
// Rows must stay in the order of TextRow, because the instruction table picks them by that index.
// Each key other than kNoCommand equals a value that Execute stores in LastCommand; changing one
// without the other breaks the log text.
const models::KeyedCommandText kCommandTexts[kCommandCount] = {
    {0xAE, "显示开关控制", "Display ON/OFF",
     "Turns All Display On or Off, independently of display RAM data or internal status"},
    {0xC0, "显示起始行", "Display Start Line",
     "Specifies RAM Line corresponding to Uppermost line(COM0) of display"},
    {0xB8, "设置页地址", "Set Page Address", "Set Display RAM page in page Address Register"},
    {0x00, "设置列地址", "Set Column/Segment Address",
     "Set Display RAM column Address in column address register"},
    {Core::kNoCommand, "读状态", "Read Status",
     "Reads the following status: BUSY, ADC, ON/OFF, RESET"},
    {Core::kNoCommand, "读显示数据", "Read Display Data", "Reads data from display RAM onto data bus"},
    {0xA0, "选择列地址与SEG映射", "Select ADC",
     "Used to invert relationship of assignment between display RAM column address and segment "
     "driver outputs"},
    {0xA4, "静态驱动开关", "Static Drive ON/OFF", "Selects normal display or static driving operation"},
    {0xA8, "选择扫描占空比", "Select Duty", "Select LCD cell driving duty"},
    {0xE0, "进入改写模式", "Read Modify Write",
     "Increments column address counter by 1 when display data is written.(this is not done when "
     "data is read)"},
    {0xEE, "结束改写模式", "End", "Clears read modify write mode"},
    {0xE2, "软件复位", "Reset",
     "Sets display start line register on the first line. Also sets column address counter and "
     "page address counter to 0."},
};

constexpr const char* kTitle = kSed1520Title;

// The row of the command text table, by index.
enum TextRow {
  // Starts at 0 and follows kCommandTexts row by row; a new row needs its name at the same place
  // here.
  kDisplayOnOff,
  kStartLine,
  kPageAddress,
  kColumnAddress,
  kReadStatus,
  kReadData,
  kSelectAdc,
  kStaticDrive,
  kSelectDuty,
  kReadModifyWrite,
  kEnd,
  kReset,
};

}  // namespace

void CSed1520Controller::ProcessRecord(const PRODATA& record) {
  // Returns early, so the log line composed below is for commands only.
  if (record.type == 1) {
    WriteDisplayData(record);
    return;
  }
  // The mask drops the controller selection in bits 9 and 8: the value 0x2AF is decoded as 0xAF
  // and turns the display on. The log tag below still gets the whole value.
  Execute(static_cast<uint32_t>(record.lldata & 0xFF));
  const models::KeyedCommandText* text = models::FindCommandText(kCommandTexts, LastCommand);
  log_line = models::RecordValueTag(record.lldata) +
             (text != nullptr
                  ? platform::FormatC("%s(%s)", text->chinese_name, text->english_description)
                  : std::string(models::page_lcd_text::kInvalidCommand));
}

// The first matching test decides.
void CSed1520Controller::Execute(uint32_t c) {
  const auto bit0 = static_cast<int32_t>(c & 1);
  // The patterns in this chain do not overlap, so each byte fits one branch at most. A new pattern
  // must keep that or be placed with care, since an earlier test would hide it.
  if ((c & 0xFE) == 0xAE) {
    LastCommand = 0xAE;
    DC = bit0;
  } else if ((c & 0xE0) == 0xC0) {
    LastCommand = 0xC0;
    Z = static_cast<int32_t>(c & 0x1F);
  } else if ((c & 0xFC) == 0xB8) {
    LastCommand = 0xB8;
    // Two bits match the four pages: 0xBA selects page 2.
    PAGE = static_cast<int32_t>(c & 3);
  } else if ((c & 0x80) == 0) {
    // 0x50 to 0x7F name the command and change nothing.
    LastCommand = 0x00;
    if (c < kColumns) COL = static_cast<int32_t>(c);
  } else if ((c & 0xFE) == 0xA0) {
    LastCommand = 0xA0;
    ADC = bit0;
  } else if ((c & 0xFE) == 0xA4) {
    LastCommand = 0xA4;
    ALL = bit0;
  } else if ((c & 0xFE) == 0xA8) {
    LastCommand = 0xA8;
    DUTY = bit0;
  } else if (c == 0xE0) {
    LastCommand = 0xE0;
    // Only the flag is set here; the column address stays as it is, and 0xEE merely clears the
    // flag again.
    RMW = 1;
  } else if (c == 0xEE) {
    LastCommand = 0xEE;
    RMW = 0;
  } else if (c == 0xE2) {
    LastCommand = 0xE2;
    // Reset touches the start line and both addresses only. DC, ADC, ALL, DUTY and RMW keep their
    // values, and so does the display RAM.
    Z = PAGE = COL = 0;
  } else {
    // An unmatched byte, such as 0xFF, changes no register.
    LastCommand = kNoCommand;
  }
}

void CSed1520Controller::BuildRegisterTable(models::ModelTable& table, int32_t a) const {
  models::AddTitleRow(table, kTitle);
  AddAddressRows(table, a);
  models::AddHeadingRow(table, models::page_lcd_text::kGroup1);
  // Ids a to a + 2 are left to the address rows added above, so the flags start at a + 3.
  models::AddFlagRows(
      table, a + 3,
      {{"DC", DC, models::page_lcd_text::kDisplayControl},
       {"ADC", ADC,
        "列地址与段驱动映射关系控制位，0为前向映射（COL0对应SEG0），1为逆向映射（COL0对应SEG79）"},
       {"ALL", ALL,
        "静态驱动开关控制位，0为正常驱动，1为静态驱动，所有像素点均处于点亮状态（DDRAM数据无关）"},
       {"DUTY", DUTY, "LCD行扫描占空比控制位，0为1/16,1为1/32"},
       {"RMW", RMW, models::page_lcd_text::kReadModifyWrite}});
}

void CSed1520Controller::BuildInstructionTable(models::ModelTable& table, int32_t c) const {
  using enum models::CodeForm;
  struct Entry {
    TextRow text;
    models::CodeForm form;
  };
  // The groups decide under which heading an instruction is listed. The two reads are the rows
  // keyed kNoCommand, hence the dash form, which needs no code value.
  const models::InstructionGroup<Entry> groups[] = {
      {models::kImplemented,
       {{kDisplayOnOff, kGroup},
        {kStartLine, kGroup},
        {kPageAddress, kGroup},
        {kColumnAddress, kGroup},
        {kSelectAdc, kGroup},
        {kStaticDrive, kGroup},
        {kSelectDuty, kGroup},
        {kReset, kGroup}}},
      {models::kPartlyImplemented, {{kReadModifyWrite, kOne}, {kEnd, kOne}}},
      {models::kNotImplemented, {{kReadStatus, kDash}, {kReadData, kDash}}},
  };
  models::AddInstructionTable(table, kTitle, c, groups, [](const Entry& entry) {
    // The entry holds only the row and the form of its code; names, description and key come from
    // the shared text table, so the log and this table cannot disagree.
    const models::KeyedCommandText& text = kCommandTexts[entry.text];
    return models::InstructionRow{models::InstructionCode(entry.form, static_cast<uint32_t>(text.key)),
                                  text.chinese_name, text.english_description, text.english_name};
  });
}
