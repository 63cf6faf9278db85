/*
 * Runs the command side of the display controller and describes its state as text. Data bytes
 * shift through two parameter registers, so a command finds its operands already there when it
 * arrives. Executing a command updates registers or display RAM and records a normalised code in
 * LastCommand, which is then turned into the log line. The address pointer AC is shared by data
 * writes, auto write and the bit command, and it must be set before they can reach the intended
 * cell. The table builders only read this state.
 */
#include "models/LCD/T6963Panel/t6963_controller.h"

#include "models/common/instruction_table.h"
#include "models/common/model_log.h"
#include "platform/format.h"

// CommandRow and the text_row numbers in BuildInstructionTable both index this array by position,
// counting from 1. Inserting or moving a row means renumbering both.
const CT6963Controller::CommandText CT6963Controller::kCommandTexts[kCommandCount] = {
    {"设置光标寄存器", "Set Cursor Pointer", "Set Cursor Pointer"},
    {"设置偏移寄存器", "Set Offset Register", "Set Offset Register"},
    {"设置地址指针寄存器", "Set Address Pointer", "Set Address Pointer"},
    {"设置文本区域首地址", "Set Text Home Address", "Set Text Home Address"},
    {"设置文本区域宽度", "Set Text Area", "Set Text Area"},
    {"设置图形区域首地址", "Set Graphic Home Address", "Set Graphic Home Address"},
    {"设置图形区域宽度", "Set Graphic Area", "Set Graphic Area"},
    {"模式设置", "OR/EXOR/AND/Text Attribute/Internal CGROM/External CGRAM mode", "Mode Set"},
    {"显示控制", "Display, Cursor, Text/Graphic ON/OFF", "Display Mode"},
    {"光标风格", "1～8 Line Cursor Style Select", "Cursor Pattern Select"},
    {"数据自动读写", "Set Data Auto Write/Read", "Data Auto Read/Write"},
    {"进入数据自动写模式", "Enter Data Auto Write Mode", "Enter Data Auto Write Mode"},
    {"进入数据自动读模式", "Enter Data Auto Read Mode", "Enter Data Auto Read Mode"},
    {"退出自动读写模式", "Exit Data Auto Write/Read Mode", "Exit Data Auto Write/Read Mode"},
    {"数据写", "Data Write", "Data Write"},
    {"数据读", "Data Read", "Data Read"},
    {"屏读", "Sreen Peek", "Screen Peek"},
    {"屏拷贝", "Screen Copy", "Screen Copy"},
    {"位清零置位", "Bit Set/Reset", "Bit Set/Reset"},
};

namespace {

constexpr const char* kTitle = "T6963C";
// Matches no case in CommandRow, so a byte that executes nothing gets row 0.
constexpr int32_t kNoCommand = -1;

// The command text row (1..19) that logs a LastCommand; 0 for none.
int CommandRow(int32_t last_command) {
  // The input is the normalised code stored by Execute, not the raw byte: 0x9C arrives here as
  // 0x90 and gives row 9.
  switch (last_command) {
    case 0x21:
      return 1;
    case 0x22:
      return 2;
    case 0x24:
      return 3;
    case 0x40:
      return 4;
    case 0x41:
      return 5;
    case 0x42:
      return 6;
    case 0x43:
      return 7;
    case 0x80:
      return 8;
    case 0x90:
      return 9;
    case 0xA0:
      return 10;
    // Row 11, the general auto read/write text, is skipped because each of the three auto commands
    // logs its own row; only the instruction table uses row 11.
    case 0xB0:
      return 12;
    case 0xB1:
      return 13;
    case 0xB2:
      return 14;
    case 0xC0:
      return 15;
    case 0xC1:
      return 16;
    case 0xE0:
      return 17;
    case 0xE8:
      return 18;
    case 0xF0:
      return 19;
    default:
      return 0;
  }
}

// The 64-bit parameter lets callers pass computed sums without narrowing them first. Both ends AC
// can run to, -1 and 0x10000, fail the test.
bool InRam(int64_t address) { return address >= 0 && address < CT6963Controller::kRamSize; }

const char* Bit(int32_t flag) { return flag ? "1" : "0"; }

}  // namespace

CT6963Controller::CT6963Controller() = default;

uint32_t CT6963Controller::ReadRam(int64_t address) const {
  return InRam(address) ? ram[static_cast<size_t>(address)] : 0;
}

void CT6963Controller::WriteRam(int64_t address, uint32_t value) {
  // The cast keeps the low eight bits of the value.
  if (InRam(address)) ram[static_cast<size_t>(address)] = static_cast<uint8_t>(value);
}

// The test looks at AC before the move, so one step may leave RAM: 0xFFFF + 1 gives 0x10000, and
// the next step is then ignored. This keeps AC from running further or wrapping round to the other
// end.
void CT6963Controller::StepAddress(int32_t step) {
  if (InRam(AC)) AC += step;
}

void CT6963Controller::AcceptData(uint32_t byte) {
  // The log text depends on WAUTO because outside auto mode a byte's meaning is not known until a
  // command uses it.
  log_line = models::FormatLogPrefix(reference, byte);
  log_line += WAUTO ? "自动模式下写入显示数据（Write Display Data Under Auto Mode）"
                    : "写入数据（参数还是显示数据取决于后续指令）";
  // The older byte must move first, or both registers would hold the new one. Auto-mode bytes
  // shift through here too, and commands do not clear the pair, so a command sent without fresh
  // data reuses the last two bytes.
  Param1 = Param2;
  Param2 = static_cast<int32_t>(byte);
  // Outside RAM nothing is written and AC stays, until 0x24 sets it again.
  if (WAUTO && InRam(AC)) {
    WriteRam(AC, byte);
    // The direction is the one left by the last data command, since entering auto mode does not
    // touch ADP.
    StepAddress(ADP == 0 ? 1 : ADP == 1 ? -1 : 0);
  }
}

void CT6963Controller::DecodeCommand(uint32_t byte) {
  // Cleared first so that a byte Execute does not recognise cannot be logged under an earlier
  // command's name. The log must be composed before the second reset.
  LastCommand = kNoCommand;
  Execute(byte);
  FormatCommandLog(byte);
  LastCommand = kNoCommand;
}

void CT6963Controller::Execute(uint32_t c) {
  // Low byte first: data 0x00 then 0x1C gives 0x1C * 256 + 0x00 = 0x1C00. Two bytes reach at most
  // 0xFFFF, so command 0x24 always puts AC inside RAM.
  const int32_t word = Param2 * 256 + Param1;
  // Codes that need an exact match are handled first; the rest fall through to the second switch,
  // which selects by high nibble and reads options from the low one.
  switch (c) {
    case 0x21:
      CURSORX = Param1 & 0x7F;
      CURSORY = Param2;
      LastCommand = 0x21;
      return;
    // The one-parameter commands take the parameter then a 0x00 byte.
    case 0x22:
      // A non-zero second byte leaves the register as it was, though the command is still logged.
      // Data 0x03, 0x00 gives OFFSET 3, which puts the CGRAM at 0x1800.
      if (Param2 == 0) OFFSET = Param1;
      LastCommand = 0x22;
      return;
    case 0x24:
      AC = word;
      LastCommand = 0x24;
      return;
    case 0x40:
      THOME = word;
      LastCommand = 0x40;
      return;
    case 0x41:
      if (Param2 == 0) TAREA = Param1;
      LastCommand = 0x41;
      return;
    case 0x42:
      GHOME = word;
      LastCommand = 0x42;
      return;
    case 0x43:
      if (Param2 == 0) GAREA = Param1;
      LastCommand = 0x43;
      return;
    default:
      break;
  }
  switch (c & 0xF0) {
    case 0x80: {
      // CG is taken even when the mode bits are ignored: 0x8A sets CG to 1 and keeps DMODE.
      CG = (c >> 3) & 1;
      // 2, 5, 6 and 7 name no mode and leave it.
      const int32_t mode = static_cast<int32_t>(c & 7);
      if (mode == 0 || mode == 1 || mode == 3 || mode == 4) DMODE = mode;
      LastCommand = 0x80;
      return;
    }
    case 0x90:
      // Each of the low four bits is one switch, and all four are replaced together: 0x9C turns
      // text and graphics on, cursor and blink off.
      BLINK = c & 1;
      CURSOR = (c >> 1) & 1;
      TXTON = (c >> 2) & 1;
      GRPON = (c >> 3) & 1;
      LastCommand = 0x90;
      return;
    case 0xA0:
      CPAT = static_cast<int32_t>(c & 7);
      LastCommand = 0xA0;
      return;
    case 0xB0:
      switch (c & 3) {
        case 0:
          WAUTO = 1;
          LastCommand = 0xB0;
          return;
        case 1:
          RAUTO = 1;
          LastCommand = 0xB1;
          return;
        case 2:
          WAUTO = 0;
          RAUTO = 0;
          LastCommand = 0xB2;
          return;
        // 0xB3 changes nothing and leaves LastCommand at -1, so it is logged without a command
        // row.
        default:
          return;
      }
    case 0xC0:
      DataDirection = (c & 1) == 0;
      // The write comes before the step, so the byte lands at the old AC. Param2 is the data byte
      // received last.
      if (DataDirection) WriteRam(AC, static_cast<uint32_t>(Param2));
      // Bit 2 outranks bit 1, so 0xC4 and 0xC6 both hold AC still. Reads step AC as well: 0xC1
      // moves it up by one, 0xC3 down by one.
      if (c & 4) {
        ADP = 2;
      } else if (c & 2) {
        ADP = 1;
        StepAddress(-1);
      } else {
        ADP = 0;
        StepAddress(1);
      }
      LastCommand = static_cast<int32_t>(0xC0 + (c & 1));
      return;
    case 0xE0:
      // Only the log depends on this; no register or RAM cell changes.
      LastCommand = (c & 8) ? 0xE8 : 0xE0;
      return;
    case 0xF0:
      SET = (c >> 3) & 1;
      BIT = static_cast<int32_t>(c & 7);
      if (InRam(AC)) {
        // 0xFB has SET 1 and BIT 3, so mask 0x08 is ORed into the cell; 0xF3 clears the same bit.
        // AC does not move.
        const uint32_t mask = 1u << BIT;
        WriteRam(AC, SET ? ReadRam(AC) | mask : ReadRam(AC) & ~mask);
      }
      LastCommand = 0xF0;
      return;
    default:
      return;
  }
}

void CT6963Controller::FormatCommandLog(uint32_t command) {
  // Row 0 becomes a null pointer, which avoids indexing the array at -1.
  const int row = CommandRow(LastCommand);
  log_line = models::FormatLogPrefix(reference, command) +
             models::CommandName(row == 0 ? nullptr : &kCommandTexts[row - 1]);
}

void CT6963Controller::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  models::AddHeadingRow(table, "地址计数器");
  models::AddItemRow(table, 1, "AC", platform::FormatC("0x%04X", AC),
                     "RAM地址计数器（Address Count）");
  models::AddItemRow(table, 2, "OFFSET", platform::FormatC("0x%02X", OFFSET),
                     "CGRAM偏移地址（CGRAM Offset Register）");
  models::AddItemRow(table, 3, "CURSORX", platform::FormatC("0x%02X", CURSORX),
                     "光标X地址计数器（Cursor Pointer X）");
  models::AddItemRow(table, 4, "CURSORY", platform::FormatC("0x%02X", CURSORY),
                     "光标Y地址计数器（Cursor Pointer Y）");
  models::AddHeadingRow(table, "区域控制字");
  models::AddItemRow(table, 5, "THOME", platform::FormatC("0x%04X", THOME),
                     "文本区域首地址（Text Home Address）");
  models::AddItemRow(table, 6, "TAREA", platform::FormatC("0x%02X", TAREA),
                     "文本区域（Text Area）");
  models::AddItemRow(table, 7, "GHOME", platform::FormatC("0x%04X", GHOME),
                     "图形区域首地址（Graphic Home Address）");
  models::AddItemRow(table, 8, "GAREA", platform::FormatC("0x%02X", GAREA),
                     "图形区域（Graphic Area）");
  models::AddHeadingRow(table, "显示");
  // The five flags start at 9 and the next item takes 14, so adding a flag means renumbering the
  // rows below.
  models::AddFlagRows(table, 9,
                      {{"CG", CG, "Internal CGROM/CGRAM Mode"},
                       {"CURSOR", CURSOR, "Cursor"},
                       {"BLINK", BLINK, "Blink"},
                       {"TXTON", TXTON, "Text Area On"},
                       {"GRPON", GRPON, "Graphic Area On"}});
  models::AddItemRow(table, 14, "DMODE", platform::FormatC("%d", DMODE),
                     "显示模式（0为或，1为异或，3为与）");
  models::AddItemRow(table, 15, "CPAT", platform::FormatC("%d", CPAT),
                     "光标风格（Cursor Pattern, 1～8 Line）");
  models::AddHeadingRow(table, "读写数据");
  models::AddFlagRows(table, 16,
                      {{"WAUTO", WAUTO, "自动写模式（0为关闭，1为开启）"},
                       {"RAUTO", RAUTO, "自动读模式（0为关闭，1为开启）"}});
  models::AddItemRow(table, 18, "ADP", platform::FormatC("%d", ADP),
                     "地址变化方式（0为累加，1为自减，2为不变）");
  models::AddHeadingRow(table, "位设置");
  models::AddItemRow(table, 19, "SET", Bit(SET), "清零或置位(0为清零，1为置位)");
  models::AddItemRow(table, 20, "BIT", platform::FormatC("%d", BIT),
                     "清零的位,（MSB）Bit0～Bit7（LSB）");
}

void CT6963Controller::BuildMemoryTable(models::ModelTable& table) const {
  struct Area {
    const char* heading;
    // A reference, so the rows follow the window's current bounds.
    const Window& window;
    const char* description;
  };
  const Area areas[] = {
      {"DDRAM(地址:数据)", TextWindow, "文本区域地址0x%04X中存储的字模地址"},
      {"GDRAM(地址:数据)", GraphicWindow, "图形区域地址0x%04X中存储的字模"},
      {"CGRAM(地址:数据)", CgramWindow, "CGRAM地址0x%04X中存储的字模"},
  };
  models::AddTitleRow(table, kTitle);
  // The count runs on across the three areas, headings taking no number: with the default windows
  // of 128 cells, CGRAM rows start at 1256.
  int32_t id = 1000;
  for (const Area& area : areas) {
    models::AddHeadingRow(table, area.heading);
    for (int32_t address = area.window.start; address < area.window.end; ++address) {
      // The description doubles as the format string, so each one must hold exactly one integer
      // conversion, for the address.
      models::AddItemRow(table, id++, platform::FormatC("0x%04X", address),
                         platform::FormatC("0x%02X", ReadRam(address) & 0xFF),
                         platform::FormatC(area.description, address));
    }
  }
}

void CT6963Controller::BuildInstructionTable(models::ModelTable& table) const {
  struct Entry {
    uint32_t code;
    bool code_group;  // the row stands for the codes from `code` on: "%02X+"
    int text_row;
    // The Chinese name stands in the description's parentheses instead of
    // the English text.
    bool chinese_in_parentheses;
  };
  const models::InstructionGroup<Entry> groups[] = {
      {models::kImplemented,
       {{0x22, false, 2, false},
        {0x24, false, 3, false},
        {0x40, false, 4, false},
        {0x41, false, 5, false},
        {0x42, false, 6, true},
        {0x43, false, 7, false},
        {0x80, true, 8, false},
        {0xB0, true, 11, false},
        {0xC0, true, 15, false},
        {0xF0, true, 19, true}}},
      {models::kPartlyImplemented, {{0x21, false, 1, false}, {0xA0, true, 10, false}, {0x90, true, 9, false}}},
      {models::kNotImplemented, {{0xE0, true, 17, false}, {0xE8, true, 18, false}}},
  };
  models::AddInstructionTable(table, kTitle, 2000, groups, [](const Entry& entry) {
    // text_row counts from 1, so a 0 here would read before the array.
    const CommandText& text = kCommandTexts[entry.text_row - 1];
    return models::InstructionRow{
        models::InstructionCode(entry.code_group ? models::CodeForm::kGroup : models::CodeForm::kOne,
                                entry.code),
        text.chinese_name, text.english_name,
        entry.chinese_in_parentheses ? text.chinese_name : text.english_text};
  });
}
