/*
 * Interprets the byte stream of the OLED controller one record at a time. A data byte goes to
 * display RAM at CP and CC and moves that address; a command-path byte is either a parameter of
 * the command in progress or a new command, and parameters_expected decides which. Decoding a
 * command sets its registers and loads that counter from kClasses, so the next command-path bytes
 * are routed to WriteParameter until it reaches 0. Each path also leaves a log line, and the table
 * builders read the same registers and RAM.
 */
#include "models/OLED2/Ssd1306Panel/ssd1306_controller.h"

#include "models/common/panel_texts.h"
#include "platform/format.h"

namespace {

constexpr const char* kTitle = "SSD1306Z";

// `command` is the first byte of the class, the value kept in current_command; `parameters` is how
// many command-path bytes must follow before the next command is decoded.
struct CommandClass {
  int32_t command;
  int32_t parameters;
  const char* text;  // the log text after the head
};

// The command classes of 20-E3 by their first byte, with their parameter
// counts and log texts; the ranges 00-0F, 10-1F, 40-7F and B0-B7 are decoded
// before this table.
constexpr CommandClass kClasses[] = {
    {0x00, 0, "页寻址模式下设置低4位列地址指令（Set Lower Column Start Address for Page Addressing Mode）"},
    {0x10, 0, "页寻址模式下设置高4位列地址指令（Set Higher Column Start Address for Page Addressing Mode）"},
    {0x20, 1, "设置存储器寻址模式指令（Set Memory Addressing Mode）"},
    {0x21, 2, "设置垂直或水平寻址模式下的起始与结束列地址指令（Set Column Address）"},
    {0x22, 2, "设置垂直或水平寻址模式下的起始与结束页地址指令（Set Page Address）"},
    {0x26, 6, "连续水平卷屏设置指令（Continuous Horizontal Scroll Setup）"},
    {0x29, 5, "连续水平与垂直卷屏设置指令（Continuous Vertical and Horizontal Scroll Setup）"},
    {0x2E, 0, "停止连续卷屏指令（Stop Continuous Scroll）"},
    {0x2F, 0, "开始连续卷屏指令（Start Continuous Scroll）"},
    {0x40, 0, "设置显示起始行指令（Set Display Start Line）"},
    {0x81, 1, "设置对比度控制指令（Set Contrast Control）"},
    {0x8D, 1, "电荷泵电路设置指令（Charge Pump Setting）"},
    {0xA0, 0, "设置段输出重映射指令（Set Segment Re-map）"},
    {0xA3, 2, "设置垂直卷屏区域指令（Set Vertical Scrolling Area）"},
    {0xA4, 0, "全显示模式控制指令（Entire Display ON）"},
    {0xA6, 0, "设置正常或反白显示模式指令（Set Normal or Inverse Display）"},
    {0xA8, 1, "设置多路系数指令（Set Multiplex Ratio）"},
    {0xAE, 0, "显示开关控制指令（Display On or OFF）"},
    {0xB0, 0, "设置页寻址模式下的起始页指令（Set Page Start Address for Page Addressing Mode）"},
    {0xC0, 0, "设置COM输出扫描方向指令（Set COM Output Scan Direction）"},
    {0xD3, 1, "设置显示偏移指令（Set Display Offset）"},
    {0xD5, 1, "设置显示时钟分频系数与振荡频率指令（Set Display Clock Divide and Oscillator Frequency）"},
    {0xD9, 1, "设置预充电时间指令（Set Pre-Charge Period）"},
    {0xDA, 1, "设置COM引脚硬件配置指令（Set COM Pins Hardware Configuration）"},
    {0xDB, 1, "设置VCOM非选择电平指令（Set VCOMH Deselect Level）"},
    {0xE3, 0, "无操作指令（No Operation）"},
};

// Returns null when no row matches, which includes kNoCommand, since no row has a negative
// command.
const CommandClass* FindClass(int32_t command) {
  for (const CommandClass& c : kClasses) {
    if (c.command == command) return &c;
  }
  return nullptr;
}

// The class of a command byte outside 00-1F, 40-7F and B0-B7 (pairs decode
// to their first byte); kNoCommand for the bytes that are none.
int32_t TableClass(uint32_t byte) {
  switch (byte) {
    case 0x27:
      return 0x26;
    case 0x2A:
      return 0x29;
    case 0xA1:
      return 0xA0;
    case 0xA5:
      return 0xA4;
    case 0xA7:
      return 0xA6;
    case 0xAF:
      return 0xAE;
    case 0xC8:
      return 0xC0;
    default:
      break;
  }
  // A byte without a partner is its own class if it has a row in kClasses, so a new single-byte
  // command needs a row there to be recognised; a new pair also needs a case above.
  return FindClass(static_cast<int32_t>(byte)) != nullptr ? static_cast<int32_t>(byte)
                                                          : CSsd1306Controller::kNoCommand;
}

}  // namespace

void CSsd1306Controller::ProcessByte(const PRODATA& record) {
  const auto byte = static_cast<uint32_t>(record.lldata & 0xFF);
  if (record.type == 1) {
    // The count is left alone here, so the command stays open and the next command-path byte is
    // still taken as its parameter.
    if (parameters_expected > 0) {
      log_line = models::panel_text::LogLine(
          reference, byte, "无效数据（Invalid Data），有效指令后不能跟随数据参数");
      return;
    }
    WriteData(byte);
    log_line = models::panel_text::LogLine(reference, byte,
                                           "写入GRAM的显示数据(Write Display Data To GRAM");
    return;
  }
  if (parameters_expected > 0) {
    // Saved first because WriteParameter may reset current_command, and the log must name the
    // command that the parameter belonged to.
    const int32_t command = current_command;
    WriteParameter(byte);
    FormatParameterLog(byte, command);
    return;
  }
  DecodeCommand(byte);
  FormatCommandLog(byte);
}

void CSsd1306Controller::WriteData(uint32_t byte) {
  // An address outside the RAM drops the byte and does not step, so the address stays put until a
  // command moves it.
  if (CC < 0 || CC >= kColumns || CP < 0 || CP >= kPages) return;
  gddram[static_cast<size_t>(CP)][static_cast<size_t>(CC)] = static_cast<uint8_t>(byte);
  StepAddress();
}

// Moves CC and CP after a data write. Page addressing stays on its page and goes from column 127
// to 0; the other two modes run inside the window registers and wrap from its last cell to its
// first.
void CSsd1306Controller::StepAddress() {
  if (PAM != 0) {
    CC = CC < kColumns - 1 ? CC + 1 : 0;
  } else if (VHADDR != 0 && HADDR != 0) {
    if (CC < window_end_column) {
      ++CC;
    } else {
      // Horizontal, with columns 10 to 12 and pages 1 to 2: page 1 column 12 is followed by page 2
      // column 10, and page 2 column 12 by page 1 column 10.
      CC = window_start_column;
      CP = CP < window_end_page ? CP + 1 : window_start_page;
    }
  } else if (VHADDR != 0) {
    if (CP < window_end_page) {
      ++CP;
    } else {
      // Vertical, with the same window: page 2 column 10 is followed by page 1 column 11, and page
      // 2 column 12 by page 1 column 10.
      CP = window_start_page;
      CC = CC < window_end_column ? CC + 1 : window_start_column;
    }
  }
}

// Handles the first byte of a command. The ranges that carry their value inside the byte are
// tested first, the rest goes through TableClass, and the end of the method sets up the parameter
// count for whichever class was found.
void CSsd1306Controller::DecodeCommand(uint32_t byte) {
  const auto b = static_cast<int32_t>(byte);
  if (b <= 0x0F) {
    current_command = 0x00;
    // Replaces the low nibble only: column 0x35 and byte 0x0A give 0x3A. CC follows at once,
    // whatever the addressing mode.
    page_start_column = (page_start_column & 0xF0) | (b & 0x0F);
    CC = page_start_column;
  } else if (b <= 0x1F) {
    current_command = 0x10;
    // Replaces the high nibble only: low nibble 0x0A and byte 0x12 give 0x2A, column 42. Bytes 18
    // to 1F would give 128 or more, past the last column, so they change neither register, though
    // they still log as this class.
    const int32_t column = (page_start_column & 0x0F) | ((b & 0x0F) << 4);
    if (column < kColumns) {
      page_start_column = column;
      CC = column;
    }
  } else if (b >= 0xB0 && b <= 0xB7) {
    current_command = 0xB0;
    // B3 selects page 3. CP moves at once, also in horizontal and vertical addressing.
    page_start_page = b & 7;
    CP = page_start_page;
  } else if (b >= 0x40 && b <= 0x7F) {
    current_command = 0x40;
    DSLINE = b & 0x3F;
  } else {
    // Both bytes of a pair now share one class, so the cases below take the setting from the
    // original byte b.
    current_command = TableClass(byte);
    switch (current_command) {
      case 0x26:
      case 0x29:
        // 29 and 2A turn the vertical part on, 26 and 27 turn it off; in each pair the second byte
        // is the one that scrolls left.
        VSCROLL = current_command == 0x29 ? 1 : 0;
        HSCROLL = b == 0x27 || b == 0x2A ? 1 : 0;
        break;
      case 0x2E:
        ACTIVE = 0;
        break;
      case 0x2F:
        ACTIVE = 1;
        break;
      case 0xA0:
        SEGMAP = b & 1;
        break;
      case 0xA4:
        ALLON = b & 1;
        break;
      case 0xA6:
        INVERSE = b & 1;
        break;
      case 0xAE:
        DISPLAY = b & 1;
        break;
      case 0xC0:
        // The pair differs in bit 3, not bit 0: C0 gives 0 and C8 gives 1.
        COMDIR = (b >> 3) & 1;
        break;
      default:
        break;
    }
  }
  // A byte that is no command finds no row and expects no parameters, so the next command-path
  // byte starts afresh. Of the two counters, parameters_expected counts down while parameter_count
  // keeps the total for numbering the log.
  const CommandClass* found = FindClass(current_command);
  parameters_expected = found != nullptr ? found->parameters : 0;
  parameter_count = parameters_expected;
}

void CSsd1306Controller::WriteParameter(uint32_t byte) {
  const auto b = static_cast<int32_t>(byte);
  // `left` is the number of parameters still to come after this one: for a command with two, the
  // first sees 1 and the second 0.
  const int32_t left = --parameters_expected;
  switch (current_command) {
    case 0x20:
      // Mode 0 is horizontal, 1 vertical and 2 page addressing; 3 keeps the mode in force. PAM and
      // VHADDR are set as opposites, which StepAddress relies on to choose one mode.
      switch (b & 3) {
        case 0:
        case 1:
          PAM = 0;
          VHADDR = 1;
          HADDR = (b & 3) == 0 ? 1 : 0;
          break;
        case 2:
          PAM = 1;
          VHADDR = 0;
          break;
        default:
          break;
      }
      break;
    case 0x21:
      // The start byte also moves CC there: 21 0A 14 sets the window to columns 10 to 20 and
      // writes on from column 10. If the end lies below the start, StepAddress keeps returning to
      // the start column.
      if (left == 1) {
        window_start_column = b & 0x7F;
        CC = window_start_column;
      } else if (left == 0) {
        window_end_column = b & 0x7F;
      }
      break;
    case 0x22:
      // Same scheme for pages: the start byte moves CP, and three bits keep both ends within the
      // eight pages.
      if (left == 1) {
        window_start_page = b & 7;
        CP = window_start_page;
      } else if (left == 0) {
        window_end_page = b & 7;
      }
      break;
    case 0x26:
    case 0x29: {
      // 26 takes a dummy byte first and two after; 29 a dummy byte first and
      // the vertical offset last.
      const int32_t from_end = current_command == 0x26 ? left - 2 : left - 1;
      if (from_end == 2) {
        SPAGE = b & 7;
      } else if (from_end == 1) {
        INTERVAL = b & 7;
      } else if (from_end == 0) {
        EPAGE = b & 7;
      } else if (current_command == 0x29 && left == 0) {
        VOFFSET = b & 0x3F;
      }
      break;
    }
    case 0x81:
      CONTRAST = b;
      break;
    case 0x8D:
      // Bit 2 is the switch: 14 gives 1 and 10 gives 0. The panel shows no dots until this is 1.
      PUMP = (b >> 2) & 1;
      break;
    case 0xA3:
      if (left == 1) {
        TOPROW = b & 0x3F;
      } else if (left == 0) {
        // Seven bits here against six for the top row, so that a count of 64 fits.
        NUMROW = b & 0x7F;
      }
      break;
    case 0xA8:
      MUX = b & 0x3F;
      break;
    case 0xD3:
      DOFFSET = b & 0x3F;
      break;
    case 0xD5:
      // 80 gives DCLK 0 and OSC 8, the values the registers start with.
      DCLK = b & 0x0F;
      OSC = (b >> 4) & 0x0F;
      break;
    case 0xD9:
      // A zero nibble keeps the old phase: F1 sets PHASE1 to 1 and PHASE2 to 15, while 20 changes
      // PHASE2 alone.
      if ((b & 0x0F) != 0) PHASE1 = b & 0x0F;
      if ((b >> 4) != 0) PHASE2 = (b >> 4) & 0x0F;
      break;
    case 0xDA:
      // 12 gives ALTER 1 and COMMAP 0.
      ALTER = (b >> 4) & 1;
      COMMAP = (b >> 5) & 1;
      break;
    case 0xDB:
      VCOMH = (b >> 4) & 7;
      break;
    default:
      // Reached by a class that has parameters in kClasses but no case here. Its first parameter
      // closes the command, and the bytes after it are decoded as new commands, so a new row with
      // parameters needs a case too.
      current_command = kNoCommand;
      parameters_expected = 0;
      break;
  }
}

void CSsd1306Controller::FormatCommandLog(uint32_t byte) {
  // Looks up the class, not the byte, so A1 logs the text of A0. For a byte that is no command the
  // text passed on is null.
  const CommandClass* found = FindClass(current_command);
  log_line = models::panel_text::CommandLogLine(reference, byte,
                                                found != nullptr ? found->text : nullptr);
}

void CSsd1306Controller::FormatParameterLog(uint32_t byte, int32_t command) {
  const CommandClass* found = FindClass(command);
  if (found == nullptr || found->parameters == 0) {
    log_line = models::panel_text::LogLine(reference, byte, models::panel_text::kInvalidCommand);
    return;
  }
  // The count has already been lowered for this byte: with two parameters the first gives 2 - 1 =
  // 1 and the second 2 - 0 = 2.
  const int32_t n = parameter_count - parameters_expected;
  log_line = models::panel_text::LogLine(reference, byte,
                                         models::panel_text::FollowingParameter(n < 0 ? 0 : n));
}

namespace {

using Core = CSsd1306Controller;

// Each register row holds a member pointer, so one constant table serves every controller object;
// rows with a text alone are group headings. The trailing true marks the registers that hold just
// 0 or 1. SC and SP occur twice, first for page addressing and then for the window.
constexpr models::RegisterRow<Core> kRegisterRows[] = {
    {"地址计数器"},
    {"CC", &Core::CC, "当前列地址（范围0～127）"},
    {"CP", &Core::CP, "当前页地址（范围0～7"},
    {"显示"},
    {"ALLON", &Core::ALLON, "全显示（0为关闭,1为开启）", true},
    {"DISPLAY", &Core::DISPLAY, "显示开关（0为关闭,1为开启）", true},
    {"INVERSE", &Core::INVERSE, "反白显示（0为关闭,1为开启）", true},
    {"CONTRAST", &Core::CONTRAST, "对比度（范围0～255）"},
    {"页寻址模式"},
    {"PAM", &Core::PAM, "页寻址模式开关（Page Addressing Mode, 0为关闭,1为开启）", true},
    {"SC", &Core::page_start_column, "起始列地址（Start Column Address）"},
    {"SP", &Core::page_start_page, "起始页地址（Start Page Address）"},
    {"水平与垂直寻址模式"},
    {"VHADDR", &Core::VHADDR,
     "模式开关（Horizontal and Vertical Addressing Mode, 0为关闭,1为开启）", true},
    {"HADDR", &Core::HADDR, "水平与垂直寻址模式开关（0为垂直,1为水平）", true},
    {"SC", &Core::window_start_column, "起始列地址（Start Column Address）"},
    {"EC", &Core::window_end_column, "结束列地址（End Column Address）"},
    {"SP", &Core::window_start_page, "起始页地址（Start Page Address）"},
    {"EP", &Core::window_end_page, "结束页地址（End Page Address）"},
    {"卷屏"},
    {"DSLINE", &Core::DSLINE, "显示起始行（Display Start Line）"},
    {"TOPROW", &Core::TOPROW, "顶部固定区域行数（Number of Rows in Top Fixed Area）"},
    {"NUMROW", &Core::NUMROW, "卷动区域的行数（Number of Rows in Scroll Area）"},
    {"连续卷屏"},
    {"ACTIVE", &Core::ACTIVE, "开启（0为关闭,1为开启）", true},
    {"HSCROLL", &Core::HSCROLL, "连续水平卷动（0为向右,1为向左）", true},
    {"VSCROLL", &Core::VSCROLL, "连续垂直卷动（0为关闭,1为开启）", true},
    {"SPAGE", &Core::SPAGE, "水平卷动起始页（Start Page Address）"},
    {"EPAGE", &Core::EPAGE, "水平卷动结束页（End Page Address）"},
    {"INTERVAL", &Core::INTERVAL,
     "每次卷动的时间间隔（Time Interval between each scroll step in terms of frame "
     "frequency）"},
    {"VOFFSET", &Core::VOFFSET, "每次卷动的垂直偏移量（Vertical Scrolling Offset）"},
    {"硬件配置"},
    {"PUMP", &Core::PUMP, "电荷泵开关（Charge Pump Enable）", true},
    {"SEGMAP", &Core::SEGMAP, "段重映射开关（0为关闭,1为开启）", true},
    {"COMDIR", &Core::COMDIR, "COM输出扫描方向（0：正常,1：反向重映射）", true},
    {"ALTER", &Core::ALTER, "顺序COM引脚配置（0：顺序,1：隔行）", true},
    {"COMMAP", &Core::COMMAP, "左右两种COM重映射（0：正常,1：重映射）", true},
    {"MUX", &Core::MUX, "多路系数（Multiplex Ratio）"},
    {"DOFFSET", &Core::DOFFSET, "显示偏移量（Display Offset）"},
    {"DCLK", &Core::DCLK, "显示时钟分频比（Divide ratio of Display Clocks）"},
    {"OSC", &Core::OSC, "振荡频率分频比（Oscillator Frequency）"},
    {"PHASE1", &Core::PHASE1, "放电阶段时长（Phase 1 period of up to 15 DCLK）"},
    {"PHASE2", &Core::PHASE2, "预充电阶段时长（Phase 2 period of up to 15 DCLK）"},
    {"VCOMH", &Core::VCOMH, "VCOMH非选择电平（VCOMH Deselect Level）"},
};

}  // namespace

void CSsd1306Controller::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  models::AddRegisterRows(table, *this, kRegisterRows, 1);
}

void CSsd1306Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  models::AddMemoryRows(
      table, {1000, "PAGE%d(列地址:数据)", "0x%03X", "0x%04X", "GDDRAM列地址0x%03X中存储的显示数据"},
      0, kPages, kColumns, [this](int32_t page, int32_t column) {
        // The lookup has no range check of its own; it relies on the page and column limits passed
        // above.
        return gddram[static_cast<size_t>(page)][static_cast<size_t>(column)];
      });
}

void CSsd1306Controller::BuildInstructionTable(models::ModelTable& table) const {
  using Row = models::panel_text::InstructionTexts;
  static constexpr Row kImplemented[] = {
      {"A4+", "全显示开启", "Entire Display ON"},
      {"A6+", "设置正常或反白显示", "Set Normal or Inverse Display"},
      {"AE+", "设置显示开关", "Set Display ON or OFF"},
      {"00+", "设置起始低列地址", "Set Lower Column Start Address for Page Addressing Mode"},
      {"10+", "设置起始高列地址", "Set Higher Column Start Address for Page Addressing Mode"},
      {"20", "设置存储器寻址模式", "Set Memory Addressing Mode"},
      {"21", "设置列地址", "Set Column Address"},
      {"22", "设置页地址", "Set Page Address"},
      {"B0+", "设置页起始地址", "Set Page Start Address for Page Addressing Mode"},
      {"40+", "设置显示起始行", "Set Display Start Line"},
      {"E3", "无操作", "NOP(Command for no operation)"},
  };
  // These commands are decoded and kept in registers, but they change neither the RAM nor the
  // picture.
  static constexpr Row kPartly[] = {
      {"81", "设置对比度控制", "Set Contrast Control"},
      {"26+", "连续水平卷动设置", "Continuous Horizontal Scroll Setup"},
      {"29+", "连续垂直与水平卷动设置", "Continuous Vertical and Horizontal Scroll Setup"},
      {"2E", "停止卷动", "Deactivate Scroll"},
      {"2F", "开始卷动", "Activate Scroll"},
      {"A3", "设置重直卷动区域", "Set Vertical Scroll Area"},
      {"A0+", "设置段重映射", "Set Segment Re-map"},
      {"A8", "设置扫描行数", "Set Multiplex Ratio"},
      {"C0", "设置COM输出扫描方向", "Set COM Output Scan Direction"},
      {"D3", "设置显示偏移", "Set Display Offset"},
      {"DA", "设置COM引脚硬件配置", "Set COM Pins Hardware Configuration"},
      {"D5", "设置显示时钟与振荡", "Set Display Clock Divide Ratio and Oscillator Frequency"},
      {"D9", "设置预充电时长", "Set Pre-charge Period"},
      {"DB", "设置VCOMH非选择电平", "Set VCOMH Deselect Level"},
  };
  static constexpr Row kMissing[] = {{"-", "读状态寄存器", "Status Register Read"}};
  models::AddTitleRow(table, kTitle);
  models::panel_text::AddInstructionGroups(table, 2000, kImplemented, kPartly, kMissing);
}
