/*
 * Decodes a stream of command and data bytes into registers and picture memory, and renders both
 * as log lines and tables. A command byte selects an entry of kCommands and loads the parameter
 * counters; each data byte then counts down and goes to ApplyParameter, which uses its position to
 * pick the field to change. Write RAM fills gram at CX, CY, and Master Activation copies gram to
 * display. The log formatters read the command and counters left by the decoder, so they must run
 * after it. The table builders only read the state.
 */
#include "models/EPD/Ssd1608Paper/ssd1608_controller.h"

#include "models/common/panel_texts.h"
#include "models/common/window_address.h"
#include "platform/format.h"

namespace {

constexpr const char* kTitle = "SSD1608Z";
// Shared by ApplyParameter and FormatDataLog, which must agree on which command carries picture
// data.
constexpr int32_t kWriteRam = 0x24;

struct Command {
  int32_t code;
  int32_t parameters;
  const char* text;  // the log text after the head
  bool numbered;     // data bytes log as the n-th following parameter
};

// The parameter count is more than log text: DecodeCommand loads it into the counters, and
// ApplyParameter gets its position numbers from it. Changing a count therefore changes which field
// a data byte reaches. The 30 of 0x32 must not exceed the size of LUT, which is indexed by that
// position.
constexpr Command kCommands[] = {
    {0x01, 3, "驱动输出控制指令（Driver Output Control）", true},
    {0x03, 1, "栅极驱动电压控制指令（Gate Driving Voltage Control）", true},
    {0x04, 3, "源极驱动电压控制指令（Source Driving Voltage Control）", true},
    {0x07, 1, "显示控制指令（Display Control）", true},
    {0x0B, 1, "栅极与源极非重叠时间控制指令（Gate and Source nonoverlap Period Control）", true},
    {0x0C, 3, "升压软启动控制指令（Booster Soft Start Control）", true},
    {0x0F, 2, "栅极扫描起始位置指令（Gate Scan Start Position）", true},
    {0x10, 1, "深度睡眠模式控制指令（Deep Sleep Mode Control）", true},
    {0x11, 1, "数据输入模式指令（Data Entry Mode Setting）", true},
    {0x12, 0, "软件复位指令（Software Reset）", false},
    {0x1A, 2, "写温度寄存器指令（Write to temperature register）", true},
    {0x1B, 2, "读温度寄存器指令（Read from temperature register）", false},
    {0x1C, 3, "写命令到温度传感器指令（Write to temperature sensor）", true},
    {0x1D, 0,
     "读温度传感器载入到温度寄存器指令（Load Temperature register with Temperature Sensor "
     "Reading）",
     false},
    {0x20, 1, "激活主机（Master Activation）", false},
    {0x21, 1, "显示刷新控制1（Display Update Control 1）", true},
    {0x22, 1, "显示刷新控制1（Display Update Control 2）", true},
    {0x24, 1, "写数据到显存指令（Write RAM）", false},
    {0x25, 1, "读数据到显存指令（Read RAM）", false},
    {0x28, 0, "检测VCOM指令（VCOM Sense）", false},
    {0x29, 1, "设置VCOM检测时长指令（VCOM Sense Duration）", true},
    {0x2A, 0, "编程VCOM OTP（Program VCOM OTP）", false},
    {0x2C, 1, "写VCOM寄存器指令（Write VCOM Register）", true},
    {0x2D, 2, "读OTP寄存器指令（Read VCOM Register）", false},
    {0x30, 0, "编程波形设置OTP指令（Program Waveform Setting OTP）", false},
    {0x32, 30, "写查找表寄存器指令（Write Look-Up Table Register）", true},
    {0x33, 30, "读查找表寄存器指令（Read Look-Up Table Register）", false},
    {0x36, 0, "编程OTP选项指令（Program OTP Selection）", false},
    {0x37, 1, "OTP选项控制指令（OTP Selection Control）", true},
    {0x3A, 1, "设置空闲行时长指令（Set Dummy Line Period）", true},
    {0x3B, 1, "设置栅极行扫描时长指令（Set Gate Line Width）", true},
    {0x3C, 1, "边框波形控制指令（Border Wavefrom Control）", true},
    {0x44, 2, "设置RAM起始与结束X地址指令（Set RAM X Address Start and End Position）", true},
    {0x45, 4, "设置RAM起始与结束Y地址指令（Set RAM Y Address Start and End Position）", true},
    {0x4E, 1, "设置RAM当前X地址计数器指令（Set RAM X Address Counter）", true},
    {0x4F, 2, "设置RAM当前Y地址计数器指令（Set RAM Y Address Counter）", true},
    {0xFF, 0, "无操作指令（No Operation）", false},
};

// Returns nullptr for a code that is not in the table; every caller has to handle that.
const Command* FindCommand(int32_t code) {
  for (const Command& command : kCommands) {
    if (command.code == code) return &command;
  }
  return nullptr;
}

int32_t Bit(uint32_t b, int n) { return static_cast<int32_t>((b >> n) & 1); }
// Shifts first and masks afterwards, so the mask is given for the shifted value: Bits(0x35, 4,
// 0xF) is 3.
int32_t Bits(uint32_t b, int shift, uint32_t mask) {
  return static_cast<int32_t>((b >> shift) & mask);
}
// Replaces bits 7..0, or bit 8 with bit 0 of the byte, of a 9-bit value.
int32_t WithLow(int32_t value, uint32_t b) { return (value & 0x100) | static_cast<int32_t>(b); }
// A 9-bit value arrives as low byte, then bit 8: starting from 0, the bytes 0x3F and 0x01 give
// 0x3F and then 0x13F, which is 319. The shift binds tighter than the OR, so only the new bit is
// moved.
int32_t WithBit8(int32_t value, uint32_t b) { return (value & 0xFF) | Bit(b, 0) << 8; }

}  // namespace

// The constructor relies on this for the first values of the registers declared without an
// initialiser, so a new register of that kind must be set here too. The window becomes the whole
// panel, cells 0 to 29 and rows 0 to 319. CLKEN, CPEN, LLUT and PATTERN start at 1, so a Master
// Activation straight after a reset already copies the GRAM. lut_written is kept although LUT is
// zeroed.
void CSsd1608Controller::Reset() {
  CX = 0, CY = 0, SX = 0, EX = 29, SY = 0, EY = 319;
  MY = 1, MX = 1, MV = 0;
  VGH = 14, VGL = 10, source_voltage = 10, VCOM = 0;
  GD = 0, SM = 0, TB = 0, MUX = 319, OVERLAP = 5, SCN = 0, DUMMY = 2, TGATE = 8, VGATE = 0;
  FS = 0, GSFIX = 1, FIX = 3, GS = 1;
  PHASE1 = 207, PHASE2 = 206, PHASE3 = 141;
  TEMP = 2047, PTR = 0, PARAM1 = 0, PTR2 = 0;
  BYPASS = 0, VALUE = 0, SC = 1;
  CLKEN = 1, CPEN = 1, LTEMP = 1, LLUT = 1, INITIAL = 1, PATTERN = 1;
  DURATION = 9;
  LUT.fill(0);
  SEL = 0;
}

// The decoder sees the low 8 bits only, while the log formatter gets the record's value. The log
// comes second because it describes the command and counters as the byte has left them.
void CSsd1608Controller::ProcessRecord(const PRODATA& record) {
  if (record.type == 1) {
    WriteData(static_cast<uint32_t>(record.lldata & 0xFF));
    FormatDataLog(record.lldata);
  } else {
    DecodeCommand(static_cast<uint32_t>(record.lldata & 0xFF));
    FormatCommandLog(record.lldata);
  }
}

// A new command drops whatever parameters the previous one still expected. An unknown byte leaves
// kNoCommand and zero counts, so the data bytes after it change no register.
void CSsd1608Controller::DecodeCommand(uint32_t byte) {
  const Command* command = FindCommand(static_cast<int32_t>(byte & 0xFF));
  current_command = command != nullptr ? command->code : kNoCommand;
  parameter_count = parameters_remaining = command != nullptr ? command->parameters : 0;
  // These two act on the command byte itself, without waiting for data. Reset leaves
  // current_command alone, so the log line written afterwards still finds the entry of 0x12.
  if (current_command == 0x12) Reset();
  if (current_command == 0x20) MasterActivation();
}

// The panel shows the GRAM once the update runs with the clock, the charge
// pump and the pattern display on and a waveform table to drive it.
void CSsd1608Controller::MasterActivation() {
  const bool waveform = lut_written == 1 || LLUT == 1;
  // If a condition fails, display keeps the picture of the last successful update. The assignment
  // copies the whole array, 30 x 320 = 9600 bytes, whatever the address window is.
  if (CLKEN == 1 && CPEN == 1 && PATTERN == 1 && waveform) display = gram;
}

void CSsd1608Controller::WriteData(uint32_t byte) {
  const uint32_t b = byte & 0xFF;
  // Counting down before the subtraction below makes positions start at 1: for 0x45 with 4
  // parameters, the first byte leaves 3 and gives n = 1, the fourth leaves 0 and gives n = 4. The
  // counter stops at 0, so surplus bytes keep the last position.
  if (parameters_remaining > 0) --parameters_remaining;
  if (current_command == kNoCommand) return;
  ApplyParameter(parameter_count - parameters_remaining, b);
}

// Applies data byte b as parameter n of the current command. n runs from 1 to the command's count
// in kCommands and is 0 for a command with no parameters. Cases that ignore n belong to commands
// with a single parameter, or, like 0x12, with none.
void CSsd1608Controller::ApplyParameter(int32_t n, uint32_t b) {
  switch (current_command) {
    case 0x01:
      // MUX holds the number of scanned rows less one: 0x3F followed by 0x01 gives 319, for 320
      // rows.
      if (n == 1) MUX = WithLow(MUX, b);
      if (n == 2) MUX = WithBit8(MUX, b);
      if (n == 3) GD = Bit(b, 2), SM = Bit(b, 1), TB = Bit(b, 0);
      break;
    case 0x03:
      VGH = Bits(b, 4, 0xF), VGL = Bits(b, 0, 0xF);
      break;
    case 0x04:
      // The first two parameters are counted and logged but not stored.
      if (n == 3) source_voltage = Bits(b, 0, 0xF);
      break;
    case 0x07:
      VGATE = Bits(b, 4, 3);
      break;
    case 0x0B:
      OVERLAP = Bits(b, 0, 0xF);
      break;
    // The conditional picks a register rather than a value, so the assignment goes to PHASE1,
    // PHASE2 or PHASE3 by position, with bit 7 of the byte dropped.
    case 0x0C:
      (n == 1 ? PHASE1 : n == 2 ? PHASE2 : PHASE3) = Bits(b, 0, 0x7F);
      break;
    case 0x0F:
      if (n == 1) SCN = WithLow(SCN, b);
      if (n == 2) SCN = WithBit8(SCN, b);
      break;
    case 0x10:
      SLEEP = Bit(b, 0);
      break;
    case 0x11:
      MV = Bit(b, 2), MY = Bit(b, 1), MX = Bit(b, 0);
      break;
    case 0x12:
      Reset();
      break;
    case 0x1A:
      // TEMP has 12 bits: the first byte gives bits 7 to 0 and the upper half of the second gives
      // bits 11 to 8. The bytes 0xFF and 0x70 give 0x7FF, or 2047, the value Reset sets.
      if (n == 1) TEMP = (TEMP & 0xF00) | static_cast<int32_t>(b);
      if (n == 2) TEMP = (TEMP & 0xFF) | Bits(b, 4, 0xF) << 8;
      break;
    case 0x1C:
      if (n == 1) PTR = Bits(b, 0, 0x3F);
      if (n == 2) PARAM1 = static_cast<int32_t>(b);
      if (n == 3) PTR2 = static_cast<int32_t>(b);
      break;
    case 0x21:
      BYPASS = Bit(b, 7), VALUE = Bit(b, 4), SC = Bits(b, 0, 3);
      break;
    case 0x22:
      CLKEN = Bit(b, 7), CPEN = Bit(b, 6), LTEMP = Bit(b, 5), LLUT = Bit(b, 4),
      INITIAL = Bit(b, 3), PATTERN = Bit(b, 2);
      break;
    case kWriteRam:
      // There is no range test at this point: CX must already be below kCells and CY below kRows,
      // which 0x4E and 0x4F check before they store a counter.
      gram[static_cast<size_t>(CY)][static_cast<size_t>(CX)] = static_cast<uint8_t>(b);
      AdvanceAddress();
      // Picture data has no fixed length. Loading the count again makes each further byte the
      // first parameter, and FormatDataLog, which runs later, sees the reloaded counter.
      parameters_remaining = parameter_count;
      break;
    case 0x29:
      DURATION = Bits(b, 0, 0xF);
      break;
    case 0x2C:
      VCOM = static_cast<int32_t>(b);
      break;
    case 0x32:
      // Positions 1 to 30 map to entries 0 to 29, and bytes past the thirtieth rewrite entry 29.
      // lut_written is set from the first byte on and no method of this class clears it.
      LUT[static_cast<size_t>(n - 1)] = static_cast<int32_t>(b);
      lut_written = 1;
      break;
    case 0x3A:
      DUMMY = Bits(b, 0, 0x7F);
      break;
    case 0x3B:
      TGATE = Bits(b, 0, 0xF);
      break;
    case 0x3C:
      FS = Bit(b, 7), GSFIX = Bit(b, 6), FIX = Bits(b, 4, 3), GS = Bits(b, 0, 3);
      break;
    case 0x44: {
      const int32_t v = Bits(b, 0, 0x1F);
      // Five bits can hold 0 to 31 but a row has 30 cells, so 30 and 31 are ignored and the old
      // bound stays.
      if (v < kCells) (n == 1 ? SX : EX) = v;
      break;
    }
    case 0x45: {
      // Parameters 1 and 2 go to SY, 3 and 4 to EY; the odd ones carry the low byte, the even ones
      // bit 8. With SY at 0, the bytes 0x2C and 0x01 make it 44 and then 300. A result of 320 or
      // more is not stored.
      int32_t& field = n <= 2 ? SY : EY;
      const int32_t value = n % 2 == 1 ? WithLow(field, b) : WithBit8(field, b);
      if (value < kRows) field = value;
      break;
    }
    case 0x4E: {
      const int32_t v = Bits(b, 0, 0x1F);
      // The counter is accepted only inside the current window, so 0x44 has to come before 0x4E:
      // with SX at 10, a counter of 5 is ignored. Setting a window does not move CX by itself. CY
      // follows the same rule with 0x45 and 0x4F.
      if (v < kCells && SX <= v && v <= EX) CX = v;
      break;
    }
    case 0x4F: {
      const int32_t value = n == 1 ? WithLow(CY, b) : WithBit8(CY, b);
      if (value < kRows && SY <= value && value <= EY) CY = value;
      break;
    }
    // Commands listed in kCommands without a case, such as 0x37, end here: their data bytes are
    // counted and logged but change no register.
    default:
      break;
  }
}

// The window stepping of the colour controllers, whose MX and MY count down
// when set: here they count up.
void CSsd1608Controller::AdvanceAddress() {
  models::StepWindowAddress({SX, EX, SY, EY}, {MV, MX == 0 ? 1 : 0, MY == 0 ? 1 : 0}, CX, CY);
}

void CSsd1608Controller::FormatCommandLog(int64_t value) {
  // Looks up current_command, not the raw value, so DecodeCommand must have run for this byte. For
  // an unknown command the text passed on is null.
  const Command* command = FindCommand(current_command);
  log_line = models::panel_text::CommandLogLine(reference, static_cast<uint32_t>(value),
                                                command != nullptr ? command->text : nullptr);
}

void CSsd1608Controller::FormatDataLog(int64_t value) {
  const Command* command = FindCommand(current_command);
  // The counters are those after the byte was applied: the second byte of 0x45 is logged with a
  // count of 4 and 2 remaining.
  log_line = models::panel_text::DataLogLine(
      reference, static_cast<uint32_t>(value),
      {current_command == kWriteRam, command != nullptr && command->numbered, parameter_count,
       parameters_remaining});
}

namespace {

using Core = CSsd1608Controller;

// Rows with only a text are headings. The others name a register by member pointer, so this one
// constant table serves every controller object. The trailing true marks the registers that
// ApplyParameter fills from a single bit; a register of several bits goes without it.
constexpr models::RegisterRow<Core> kRegisterRows[] = {
    {"存储写入区域"},
    {"CX", &Core::CX, "当前写入X地址（Curren X Address）"},
    {"CY", &Core::CY, "当前写入页地址（Curren Y Address）"},
    {"SX", &Core::SX, "起始X地址（Start Column Address）"},
    {"EX", &Core::EX, "结束X地址（End Column Address）"},
    {"SY", &Core::SY, "起始Y地址（Start Page Address）"},
    {"EY", &Core::EY, "结束Y地址（End Page Address）"},
    {"存储访问控制"},
    {"MY", &Core::MY, "页(垂直)方向", true},
    {"MX", &Core::MX, "列(水平)方向", true},
    {"MV", &Core::MV, "行列交换", true},
    {"工作模式"},
    {"SLEEP", &Core::SLEEP, "睡眠工作模式（0为关闭,1为开启）", true},
    {"电源控制"},
    {"VGH", &Core::VGH, "VGH"},
    {"VGL", &Core::VGL, "VGL"},
    {"VGL", &Core::source_voltage, "VSH and VSL"},
    {"VCOM", &Core::VCOM, "VCOM"},
    {"驱动"},
    {"GD", &Core::GD, "第1输出栅极（Select the 1st Output Gate）", true},
    {"SM", &Core::SM, "隔行扫描顺序（Scanning Order of Gate Driver）", true},
    {"TB", &Core::TB, "栅极扫描方向（Scan from G0 to G319 or G319 to G0）", true},
    {"MUX", &Core::MUX, "扫描行数（MUX+1行）"},
    {"OVERLAP", &Core::OVERLAP,
     "栅极与源极非重叠时间（Gate and Source nonoverlap period Control）"},
    {"SCN", &Core::SCN, "栅极驱动起始位置（范围0～319）"},
    {"DUMMY", &Core::DUMMY, "空闲行时长（Number of Dummy line Period）"},
    {"TGATE", &Core::TGATE, "栅极一行扫描时间（Gate line width）"},
    {"VGATE", &Core::VGATE, "栅极输出电平（Gate Output Voltage Level）"},
    {"VBD"},
    {"FS", &Core::FS,
     "初始刷新显示时跟随源极（1, Follow Source at Initial Update Display for VBD）", true},
    {"GSFIX", &Core::GSFIX, "选择灰阶转换或固定电平（0, 灰阶转换, 1, 固定电平）", true},
    {"FIX", &Core::FIX, "固定电平（Fix Level Setting for VBD）"},
    {"GS", &Core::GS, "灰阶转换（GS Transition setting for VBD）"},
    {"软启动"},
    {"PHASE1", &Core::PHASE1, "时间段1（Phase 1）"},
    {"PHASE2", &Core::PHASE2, "时间段1（Phase 2）"},
    {"PHASE3", &Core::PHASE3, "时间段1（Phase 3）"},
    {"温度"},
    {"TEMP", &Core::TEMP, "温度"},
    {"PTR", &Core::PTR, "指针"},
    {"PARAM1", &Core::PARAM1, "第一个参数"},
    {"PTR2", &Core::PTR2, "第二个指针"},
    {"显示刷新控制1"},
    {"BYPASS", &Core::BYPASS, "OLD RAM 忽略选项（Bypass Option）", true},
    {"VALUE", &Core::VALUE, "忽略值（Used as for bypass）", true},
    {"SC", &Core::SC, "初始刷新选项-源极控制（Initial Update Option - Source Control）"},
    {"显示刷新控制2"},
    {"CLKEN", &Core::CLKEN, "使能时钟信号（Eanble Clock Signal）", true},
    {"CPEN", &Core::CPEN, "使能CP", true},
    {"LTEMP", &Core::LTEMP, "加载温度值（Load Temperature Value）", true},
    {"LLUT", &Core::LLUT, "加载查找表（Load LUT）", true},
    {"INITIAL", &Core::INITIAL, "初始显示（INITIAL DISPLAY）", true},
    {"PATTERN", &Core::PATTERN, "图形显示（PATTERN DISPLAY）", true},
    {"VCOM检测"},
    {"DURATION", &Core::DURATION, "VCOM检测时钟（DURATION+1秒）"},
};

}  // namespace

void CSsd1608Controller::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  // The returned id numbers the rows that follow: the 30 LUT entries take id to id + 29, and SEL
  // takes the one after them.
  int32_t id = models::AddRegisterRows(table, *this, kRegisterRows, 1);
  models::AddHeadingRow(table, "LUT(地址:值)");
  for (size_t index = 0; index < LUT.size(); ++index) {
    const std::string name = platform::FormatC("%zu", index);
    models::AddItemRow(table, id++, name, platform::FormatC("0x%02X", LUT[index]),
                       platform::FormatC("查找表地址%s中的数据", name.c_str()));
  }
  models::AddHeadingRow(table, "OTP");
  models::AddRegisterItem(table, id, "SEL", SEL, false, "写OTP选项");
}

void CSsd1608Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  // The rows run from memory_first_row to memory_end_row, which the owner must keep within 0 to
  // kRows because the callback indexes gram without a check.
  models::AddMemoryRows(
      table, {1000, "Y%d(X地址:数据)", "0x%02X", "0x%02X", "GRAM X地址0x%02X中存储的显示数据"},
      memory_first_row, memory_end_row, kCells, [this](int32_t row, int32_t x) {
        // Taken from gram and not from display, so written data appears in the table before any
        // Master Activation shows it on the panel.
        return gram[static_cast<size_t>(row)][static_cast<size_t>(x)];
      });
}

// The three lists are display text only and are not linked to kCommands or ApplyParameter. Whoever
// adds or extends a command must also move its row to the right list here.
void CSsd1608Controller::BuildInstructionTable(models::ModelTable& table) const {
  using Row = models::panel_text::InstructionTexts;
  static constexpr Row kImplemented[] = {
      {"01", "驱动输出控制", "Driver Output Control"},
      {"11", "数据输入模式设置", "Data Entry Mode Setting"},
      {"12", "软件复位", "Software Reset"},
      {"20", "激活主机", "Master Activation"},
      {"22", "显示刷新控制1", "Display Update Control 2"},
      {"24", "写存储器", "Write RAM"},
      {"32", "写查找表寄存器", "Write LUT Register"},
      {"44", "设置起始与结束", "Set RAM X - Address Start and End Position"},
      {"45", "设置起始与结束Y地址", "Set RAM Y - Address Start and End Position"},
      {"4E", "设置当前X地址计数器", "Set RAM X - Address Counter"},
      {"4F", "设置当前Y地址计数器", "Set RAM Y - Address Counter"},
      {"FF", "无操作", "NOP(it can be used to terminate Frame Memeory Write or Read Commands)"},
  };
  static constexpr Row kPartly[] = {
      {"03", "栅极驱动电压控制", "Gate Driving Voltage Control"},
      {"04", "源极驱动电压控制", "Gate Driving Voltage Control"},
      {"07", "显示控制", "Display Control"},
      {"0B", "栅源非重叠时间控制", "Gate and Source nonoverlap Period Control"},
      {"0C", "升压软启动控制", "Booster Soft Start Control"},
      {"0F", "栅极扫描起始位置", "Gate Scan Start Position"},
      {"10", "深度睡眠模式", "Deep Sleep Mode"},
      {"1A", "写温度寄存器", "Temperature Sensor Control(Write to temperature Register)"},
      {"1C", "写温度传感器", "Temperature Sensor Control(Write Command to temperature Sensor)"},
      {"21", "显示刷新控制1", "Display Update Control 1"},
      {"29", "VCOM检测时长", "VCOM Sense Duration"},
      {"3A", "设置空闲行时长", "Set Dummy Line Period"},
      {"3B", "设置栅极扫描宽度", "Set Gate Line Width"},
      {"3C", "边界波形控制", "Border Waveform Control"},
  };
  static constexpr Row kMissing[] = {
      {"1B", "读温度寄存器", "Temperature Sensor Control(Read from temperature Register)"},
      {"1D", "读温度寄存器",
       "Temperature Sensor Control(Load temperature register with temperature Sensor Reading)"},
      {"28", "VCOM检测", "VCOM Sense"},
      {"2A", "编程VCOM OTP", "Program VCOM OTP"},
      {"2C", "写VCOM寄存器", "Write VCOM Register"},
      {"2D", "读OTP寄存器", "Read OTP Register"},
      {"30", "编程波形设置OTP", "Program WS OTP"},
      {"33", "读查找表寄存器", "Read LUT Register"},
      {"36", "编程OTP选项", "Programm OTP Selection"},
      {"37", "OTP选项控制", "OTP Selection Control"},
      {"-", "读状态", "Status Read"},
  };
  models::AddTitleRow(table, kTitle);
  models::panel_text::AddInstructionGroups(table, 2000, kImplemented, kPartly, kMissing);
}
