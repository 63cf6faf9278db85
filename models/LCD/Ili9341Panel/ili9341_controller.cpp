/*
 * Turns the command and data bytes a display controller receives into register values and pixels,
 * and lists that state in tables. ProcessRecord hands a byte to DecodeCommand, which sets
 * current_command, total and remaining, or to WriteParameter, which needs those three to tell what
 * the byte means. Memory-write bytes gather in the accumulator until StorePixel writes a whole
 * pixel and moves CC and CP on; other parameters go through ApplyParameter into the register
 * members. The log line is composed after the byte has been handled, because it reads the same
 * counters.
 */
#include "models/LCD/Ili9341Panel/ili9341_controller.h"

#include <algorithm>

#include "models/LCD/Ili9341Panel/ili9341_commands.h"
#include "models/common/colour_words.h"
#include "models/common/memory_window.h"
#include "models/common/panel_texts.h"
#include "models/common/window_address.h"
#include "platform/format.h"

namespace {

using Core = CIli9341Controller;
constexpr const char* kTitle = "ILI9341Z";

// A heading row gives a title and no member, so it can stand between the items without a value of
// its own.
#define KESTROLIN_HEADING(title) {title}
// The member's name doubles as the listed name, so renaming a member renames its row. GEN3 is
// written out by hand because its row is called 3GEN, and a C++ identifier cannot begin with a
// digit.
#define KESTROLIN_ITEM(field, description) {#field, &Core::field, description}

// Holds member pointers instead of values, so one constant table serves any controller object and
// the registers are read when BuildRegisterTable runs. A new register needs its member, its reset
// value in SetDefaults and its row here.
constexpr models::RegisterRow<Core> kNamedRegisters[] = {
    KESTROLIN_HEADING("存储写入区域"),
    KESTROLIN_ITEM(CC, "当前写入列地址（Curren Column Address）"),
    KESTROLIN_ITEM(CP, "当前写入页地址（Curren Page Address）"),
    KESTROLIN_ITEM(SC, "起始列地址（Start Column Address）"),
    KESTROLIN_ITEM(EC, "结束列地址（End Column Address）"),
    KESTROLIN_ITEM(SP, "起始页地址（Start Page Address）"),
    KESTROLIN_ITEM(EP, "结束页地址（End Page Address）"),
    KESTROLIN_HEADING("存储访问控制"),
    KESTROLIN_ITEM(MY, "页(垂直)方向"),
    KESTROLIN_ITEM(MX, "列(水平)方向"),
    KESTROLIN_ITEM(MV, "行列交换"),
    KESTROLIN_ITEM(ML, "垂直刷新方向（从GRAM中读显示数据刷新LCD面板）"),
    KESTROLIN_ITEM(MH, "水平刷新方向（从GRAM中读显示数据刷新LCD面板）"),
    KESTROLIN_ITEM(BGR, "彩色滤光膜RGB排列"),
    KESTROLIN_HEADING("工作模式"),
    KESTROLIN_ITEM(DISPAY, "显示开关（0为关闭,1为开启）"),
    KESTROLIN_ITEM(NORMAL, "正常工作模式（0为关闭,1为开启）"),
    KESTROLIN_ITEM(SLEEP, "睡眠工作模式（0为关闭,1为开启）"),
    KESTROLIN_ITEM(IDLE, "空闲工作模式（0为关闭,1为开启）"),
    KESTROLIN_ITEM(PARTIAL, "局部区域显示模式（0为关闭,1为开启）"),
    KESTROLIN_ITEM(INVER, "反白显示模式（0为关闭,1为开启）"),
    KESTROLIN_HEADING("卷屏设置"),
    KESTROLIN_ITEM(TFA, "垂直卷屏定义之顶部区域（Top Fixed Area）"),
    KESTROLIN_ITEM(BFA, "垂直卷屏定义之底部区域（Bottom Fixed Area）"),
    KESTROLIN_ITEM(VSA, "垂直卷屏定义之垂直卷动区域（Vertical Scolling Area）"),
    KESTROLIN_ITEM(VSP, "垂直卷动起始地址（Vertical Scolling Start Address"),
    KESTROLIN_HEADING("局部显示"),
    KESTROLIN_ITEM(SR, "局部显示区域起始行（Partial Area Start Row）"),
    KESTROLIN_ITEM(ER, "局部显示区域起始行（Partial Area End Row）"),
    KESTROLIN_HEADING("显示接口"),
    KESTROLIN_ITEM(DPI, "像素格式之显示像素接口（Display Pixel Interface）"),
    KESTROLIN_ITEM(DBI, "像素格式之显示总线接口（Display Bus Interface）"),
    KESTROLIN_HEADING("设置"),
    KESTROLIN_ITEM(TE, "TE行开关，0为关闭，1为打开"),
    KESTROLIN_ITEM(M, "TE信号模式，0为垂直模式，1为垂直与水平模式"),
    KESTROLIN_ITEM(STS, "TE扫描行（Set Tear Scanline）"),
    KESTROLIN_HEADING("亮度控制"),
    KESTROLIN_ITEM(BCTL, "亮度控制模块开关（Brightness Control Block On/Off）"),
    KESTROLIN_ITEM(DD, "显示调暗（Display Dimming）"),
    KESTROLIN_ITEM(BL, "背光控制开关（Backlight Control On/Off）"),
    KESTROLIN_ITEM(DBV, "显示亮度（Display Brightness）"),
    KESTROLIN_ITEM(PWMD, "PWM输出频率控制（PWM_OUT output frequency control）"),
    KESTROLIN_ITEM(DIM1, "亮度等级变化时花费的时间1（Transition time of brightness level 2）"),
    KESTROLIN_ITEM(DIM2, "亮度等级变化时花费的时间2（Transition time of brightness level 2）"),
    KESTROLIN_HEADING("CABC"),
    KESTROLIN_ITEM(CABC,
                   "CABC（Content Adaptive Brightness Control）,0为关闭，1为用户接口图像，2为静态图片，"
                   "3为动态视频"),
    KESTROLIN_ITEM(CMB, "CABC最小亮度（CABC Minimum Brightness）"),
    KESTROLIN_ITEM(THUI,
                   "用户接口模式下的灰阶值累积直方值百分比（Percentage of grayscale accumulate "
                   "histogram value in the User Interface）"),
    KESTROLIN_ITEM(THST,
                   "静态图片模式下的灰阶值累积直方值百分比（Percentage of grayscale accumulate "
                   "histogram value in th Still Picture）"),
    KESTROLIN_ITEM(THMV,
                   "动态图像模式下的灰阶值累积直方值百分比（Percentage of grayscale accumulate "
                   "histogram value in th Moving Image）"),
    KESTROLIN_ITEM(DTHUI,
                   "用户图片模式下的灰阶最小阈值（Minimum limitation of grayscale threshold value in "
                   "User Icon Image Mode）"),
    KESTROLIN_ITEM(DTHST,
                   "静态图片模式下的灰阶最小阈值（Minimum limitation of grayscale threshold value in "
                   "Still Picture Mode）"),
    KESTROLIN_ITEM(DTHMV,
                   "动态图像模式下的灰阶最小阈值（Minimum limitation of grayscale threshold value in "
                   "Moving Image Mode）"),
    KESTROLIN_HEADING("RGB接口"),
    KESTROLIN_ITEM(MODE, "ByPass_MODE"),
    KESTROLIN_ITEM(VSPL, "场同步极性（VSYNC polarity）"),
    KESTROLIN_ITEM(HSPL, "行同步极性（HSYNC polarity）"),
    KESTROLIN_ITEM(DPL, "像素时钟极性（DOTCLK polarity）"),
    KESTROLIN_ITEM(EPL, "DE信号极性（DE polarity）"),
    KESTROLIN_ITEM(RCM, "RGB接口选择（RGB Interface Selection）"),
    KESTROLIN_ITEM(DIVA, "正常模式下的内部时钟分频比率（Division Ratio for Internal Clocks when Normal mode）"),
    KESTROLIN_ITEM(RTNA, "1H（行）时间（1 line period of Normal Mode at MCU interface）"),
    KESTROLIN_ITEM(DIVB, "空闲模式下的内部时钟分频比率（Division Ratio for Internal Clocks when Idle mode）"),
    KESTROLIN_ITEM(RTNB, "1H（行）时间（1 line period of Idle Mode at MCU interface）"),
    KESTROLIN_ITEM(DIVC,
                   "局部显示模式下的内部时钟分频比率（Division Ratio for Internal Clocks when Partial "
                   "mode）"),
    KESTROLIN_ITEM(RTNC, "1H（行）时间（1 line period of Partial Mode at MCU interface）"),
    KESTROLIN_ITEM(VFP, "垂直前肩（Vertical Front Porch）"),
    KESTROLIN_ITEM(VBP, "垂直后肩（Vertical Back Porch）"),
    KESTROLIN_ITEM(HFP, "水平前肩（Horizontal Front Porch）"),
    KESTROLIN_ITEM(HBP, "水平后肩（Horizontal Back Porch）"),
    KESTROLIN_HEADING("面板驱动"),
    KESTROLIN_ITEM(NLA, "正常模式下的面板极性反转模式"),
    KESTROLIN_ITEM(NLB, "空闲模式下的面板极性反转模式"),
    KESTROLIN_ITEM(NLC, "局部显示模式下的面板极性反转模式"),
    KESTROLIN_ITEM(REV, "常黑（0）或常白（1）型LCD面板"),
    KESTROLIN_ITEM(GS, "栅极驱动扫描方向"),
    KESTROLIN_ITEM(SS, "源驱动的数据移位方向"),
    KESTROLIN_ITEM(SM, "栅极驱动引脚排列"),
    KESTROLIN_ITEM(DSTB, "进入深度待机模式（1）"),
    KESTROLIN_ITEM(GON, "设置栅极驱动输出电平"),
    KESTROLIN_ITEM(DTE, "设置栅极驱动输出电平"),
    KESTROLIN_ITEM(GAS, "低压检测控制（Low Voltage Detection Control）"),
    KESTROLIN_ITEM(PTG, "不显示区域的扫描模式（Scan Mode in non-display Aea）"),
    KESTROLIN_ITEM(PT,
                   "局部显示模式下不显示区域的源极与公共电极输出（Source/VCOM output in a "
                   "non-display Area in the partial mode）"),
    KESTROLIN_ITEM(ISC,
                   "不显示区域的栅极戏动扫描周期间隔（Scan cycle interval of gate driver in "
                   "non-display area）"),
    KESTROLIN_ITEM(NL, "Number of lines to driver the LCD at an interval of 8 lines）"),
    KESTROLIN_ITEM(PCDIV, "像素时钟的分频系数（Number of DOTCLK's division ratio）"),
    KESTROLIN_HEADING("电源调整"),
    KESTROLIN_ITEM(DCEN, "使能放电路径（Discharge Path Enable）"),
    KESTROLIN_ITEM(NVM, "VCOM偏移电压取决于MTP值（0）或用户设置（1）"),
    KESTROLIN_ITEM(VMF, "VCOM偏移电压（VCOM offset voltage）"),
    KESTROLIN_ITEM(VMH, "VCOMH电压（VCOMH voltage）"),
    KESTROLIN_ITEM(VML, "VCOML电压（VCOML voltage）"),
    KESTROLIN_ITEM(VRH, "GVDD值（GVDD Level）"),
    KESTROLIN_ITEM(BT, "电荷泵升压电路的升压系数（step-up factor for the operating voltage）"),
    KESTROLIN_ITEM(VD, "REG_VD, 内核电压（VCORE）"),
    KESTROLIN_ITEM(VBC, "DDVDH电压（VDDVDH）"),
    KESTROLIN_ITEM(PCTL, "电源控制（Power Control）"),
    KESTROLIN_ITEM(RATIO, "电荷泵比率控制（Pump Ratio Control）"),
    KESTROLIN_HEADING("时序控制"),
    KESTROLIN_ITEM(NOW, "Gate Driver non-overlap timing control"),
    KESTROLIN_ITEM(EQ, "EQ timing control"),
    KESTROLIN_ITEM(CR, "CR timing control"),
    KESTROLIN_ITEM(ENH, "DDVDH_ENH"),
    KESTROLIN_ITEM(LC, "预充电控制（pre-charge timing control）"),
    KESTROLIN_ITEM(VGT4, "栅极驱动时序控制之EQ到GND（gate driver timing control:EQ to GND）"),
    KESTROLIN_ITEM(VGT3, "栅极驱动时序控制之EQ到DDVDH（gate driver timing control:EQ to DDVDH）"),
    KESTROLIN_ITEM(VGT2, "栅极驱动时序控制之EQ到DDVDH（gate driver timing control:EQ to DDVDH）"),
    KESTROLIN_ITEM(VGT1, "栅极驱动时序控制之EQ到GND（gate driver timing control:EQ to GND）"),
    KESTROLIN_ITEM(CP1, "软启动控制（soft start control）"),
    KESTROLIN_ITEM(CP23, "软启动控制（soft start control）"),
    KESTROLIN_ITEM(EVCL, "En_VCL"),
    KESTROLIN_ITEM(EVGH, "En_VGH"),
    KESTROLIN_ITEM(EVGL, "En_VGL"),
    KESTROLIN_HEADING("接口控制"),
    KESTROLIN_ITEM(EPF, "65K色深模式数据格式（65K color mode data format）"),
    KESTROLIN_ITEM(MDT, "显示数据传输方式（Method of display data transferring）"),
    KESTROLIN_ITEM(DM, "显示工作模式（Display operation mode）"),
    KESTROLIN_ITEM(MYE, "MY_EOR"),
    KESTROLIN_ITEM(MXE, "MX_EOR"),
    KESTROLIN_ITEM(MVE, "MV_EOR"),
    KESTROLIN_ITEM(BGRE, "BGR_EOR"),
    KESTROLIN_ITEM(WEMO, "WEMODE"),
    KESTROLIN_ITEM(ENDI, "ENDIAN"),
    KESTROLIN_ITEM(RM, nullptr),
    KESTROLIN_ITEM(RIM, nullptr),
    KESTROLIN_HEADING("伽马控制"),
    {"3GEN", &Core::GEN3, "Enable 3 gamma Control"},
    KESTROLIN_ITEM(GC, "伽马曲线选择（Gamma Curve Select）"),
};

#undef KESTROLIN_ITEM
#undef KESTROLIN_HEADING

// The gamma points VP and VN are listed by.
constexpr int kGammaPoints[16] = {0, 1, 2, 3, 6, 13, 20, 27, 36, 43, 50, 57, 59, 61, 62, 63};

// Replaces the high (bits 15-8) or the low byte of a 16-bit item.
void SetHigh(int32_t& item, uint32_t byte) {
  // The byte must lie within 0..255, which WriteParameter ensures by masking. An item of 239
  // (0x00EF) becomes 0x01EF with the high byte 0x01, and a following low byte 0x3F makes it
  // 0x013F, which is 319.
  item = static_cast<int32_t>((static_cast<uint32_t>(item) & 0x00FFu) | (byte << 8));
}
void SetLow(int32_t& item, uint32_t byte) {
  // Keeps the high byte, so the halves can arrive in separate parameters; between the two the item
  // is a mix of old and new.
  item = static_cast<int32_t>((static_cast<uint32_t>(item) & 0xFF00u) | byte);
}
int32_t Bit(uint32_t p, int n) { return static_cast<int32_t>((p >> n) & 1); }
int32_t Field(uint32_t p, int shift, uint32_t mask) {
  // The mask applies after the shift and is therefore written as if the field began at bit 0:
  // Field(0xB4, 4, 7) shifts to 11 and masks that to 3.
  return static_cast<int32_t>((p >> shift) & mask);
}

}  // namespace

// The frames get their full size here, and StorePixel relies on it when it indexes them.
// SetDefaults then gives the register members, which have no initialisers in the class, their
// first values.
CIli9341Controller::CIli9341Controller()
    : gram(kPixels, 0), colour(kPixels, 0), changed(kPixels, 0) {
  SetDefaults();
}

// Leaves gram, colour, the accumulator and the listed memory pages as they are, so the stored
// picture outlasts a call; of the frame data just the changed marks are cleared.
void CIli9341Controller::SetDefaults() {
  // The ends are the last column and page themselves, not one past them, so this window covers the
  // whole panel.
  SC = 0, EC = 239, SP = 0, EP = 319, CC = 0, CP = 0;
  MY = 0, MX = 0, MV = 0, ML = 0, MH = 0, BGR = 0;
  DISPAY = 0, NORMAL = 1, SLEEP = 1, IDLE = 0, PARTIAL = 0, INVER = 0;
  // The three scroll areas add up to the 320 pages of the panel: 0 + 320 + 0.
  TFA = 0, BFA = 0, VSA = 320, VSP = 0;
  SR = 0, ER = 319;
  // DBI 6 means three bytes per pixel until 0x3A says otherwise. A value that the model put into
  // DBI beforehand is lost with this call.
  DPI = 6, DBI = 6;
  TE = 0, M = 0, STS = 0;
  BCTL = 0, DD = 0, BL = 0, DBV = 0, PWMD = 15, DIM1 = 4, DIM2 = 4;
  CABC = 0, CMB = 0, THUI = 4, THST = 11, THMV = 8, DTHUI = 4, DTHST = 9, DTHMV = 12;
  MODE = 0, VSPL = 0, HSPL = 0, DPL = 0, EPL = 0, RCM = 2, DIVA = 0, RTNA = 27, DIVB = 0,
  RTNB = 27, DIVC = 0, RTNC = 27, VFP = 2, VBP = 2, HFP = 10, HBP = 20;
  NLA = 0, NLB = 1, NLC = 0, REV = 1, GS = 0, SS = 0, SM = 0, DSTB = 0, GON = 1, DTE = 1, GAS = 1,
  PTG = 2, PT = 2, ISC = 2, NL = 39, PCDIV = 0;
  DCEN = 1, NVM = 1, VMF = 64, VMH = 49, VML = 60, VRH = 38, BT = 0, VD = 4, VBC = 2, PCTL = 0,
  RATIO = 1;
  NOW = 0, EQ = 1, CR = 1, ENH = 0, LC = 2, VGT4 = 1, VGT3 = 2, VGT2 = 1, VGT1 = 2, CP1 = 1,
  CP23 = 1, EVCL = 0, EVGH = 2, EVGL = 3;
  EPF = 0, MDT = 0, DM = 0, MYE = 0, MXE = 0, MVE = 0, BGRE = 0, WEMO = 1, ENDI = 0, RM = 0,
  RIM = 0;
  GEN3 = 0, GC = 1;
  // The values follow the order of kGammaPoints and not the point numbers: the 9 at index 5
  // belongs to VP13.
  VP = {8, 14, 18, 5, 3, 9, 71, 6, 8, 43, 11, 4, 0, 0, 0, 0};
  VN = {8, 26, 32, 7, 14, 5, 58, 10, 8, 64, 4, 24, 15, 63, 63, 15};
  RCA.fill(0);
  RCB.fill(0);
  RCF.fill(0);
  BFAk.fill(0);
  ADR = 0, DATA = 0;
  // Command and counters are cleared together, so a parameter sequence or pixel that was under way
  // is not continued.
  current_command = kNoCommand;
  remaining = 0;
  total = 0;
  std::fill(changed.begin(), changed.end(), 0);
}

void CIli9341Controller::SetMemoryWindow(int32_t first, int32_t count) {
  // The end is one past the last listed page, as in the initial values: first 0, count 32, end 32.
  // Clamping here lets BuildMemoryTable index gram without a check of its own.
  const models::MemoryWindow window = models::ClampMemoryWindow(first, count, kPages);
  memory_first_page = window.first;
  memory_page_count = window.count;
  memory_end_page = window.end;
}

// Decoding uses the low byte of lldata, while the log functions get the uncut value. The order
// matters: the log line describes the command and the counters as they stand after the byte.
void CIli9341Controller::ProcessRecord(const PRODATA& record) {
  if (record.type == 1) {
    WriteParameter(static_cast<uint32_t>(record.lldata & 0xFF));
    FormatDataLog(record.lldata);
  } else {
    DecodeCommand(static_cast<uint32_t>(record.lldata & 0xFF));
    FormatCommandLog(static_cast<uint32_t>(record.lldata));
  }
}

// A new command replaces whatever was in progress. Parameters still outstanding are given up, but
// those already received stay in force, because ApplyParameter stores them on arrival.
void CIli9341Controller::DecodeCommand(uint32_t command) {
  const ili9341::Command* known = ili9341::FindCommand(command & 0xFF);
  current_command = known != nullptr ? known->code : kNoCommand;
  // total keeps the count from the command table while remaining runs down, so WriteParameter can
  // work out which parameter a byte is. A code that is not in the table gives 0 for both.
  remaining = total = known != nullptr ? known->parameters : 0;
  // Memory write has its own branch, whatever count the table holds, since its count is the bytes
  // of a pixel and depends on DBI.
  if (current_command == ili9341::kMemoryWrite) {
    StartMemoryWrite();
  } else if (known != nullptr && known->parameters == 0) {
    ApplyParameterless(current_command);
  }
}

// The cases assign constants or bit 0 of the code, so applying the same command twice gives the
// same state. WriteParameter depends on this when a data byte follows a command without
// parameters.
void CIli9341Controller::ApplyParameterless(int32_t command) {
  switch (command) {
    case 0x01:
      // PARTIAL and INVER keep their values. Partial mode, if still on, then covers the whole
      // panel, because SR..ER becomes 0..319.
      SLEEP = 1, DISPAY = 0, NORMAL = 1, IDLE = 0;
      SC = 0, EC = 239, SP = 0, EP = 319, SR = 0, ER = 319;
      TE = 0, M = 0, GC = 1;
      break;
    case 0x10:
      SLEEP = 1;
      break;
    case 0x11:
      SLEEP = 0;
      break;
    case 0x12:
      PARTIAL = 1;
      break;
    case 0x13:
      PARTIAL = 0, NORMAL = 1;
      break;
    case 0x20:
    case 0x21:
      // Bit 0 of the code is the new state: 0x20 gives 0 and 0x21 gives 1. The pairs 0x28/0x29 and
      // 0x38/0x39 below work the same way.
      INVER = command & 1;
      break;
    case 0x28:
    case 0x29:
      DISPAY = command & 1;
      break;
    case 0x34:
      TE = 0;
      break;
    case 0x38:
    case 0x39:
      IDLE = command & 1;
      break;
    default:
      break;
  }
}

void CIli9341Controller::WriteParameter(uint32_t data) {
  const uint32_t p = data & 0xFF;
  // Stops at 0, so r cannot become negative. With four parameters the first byte leaves 3 and is
  // parameter 4 - 3 = 1; the fourth leaves 0 and is parameter 4. Further bytes count as the last
  // parameter again.
  if (remaining > 0) --remaining;
  const int32_t r = remaining;
  // Handled ahead of the table lookup, because these bytes have no parameter number and their
  // counter is refilled for each stored pixel.
  if (current_command == ili9341::kMemoryWrite) {
    WriteMemoryData(p, r);
    return;
  }
  const ili9341::Command* known = ili9341::FindCommand(static_cast<uint32_t>(current_command));
  if (known == nullptr) return;
  if (known->parameters == 0) {
    ApplyParameterless(current_command);
  } else {
    ApplyParameter(total - r, p);
  }
}

// n counts from 1. Cases that test n fill in one part per call, so a register spread over several
// parameters changes step by step; cases without such a test treat any n alike.
void CIli9341Controller::ApplyParameter(int32_t n, uint32_t p) {
  // Parameters 1 and 2 are the high and low byte of the first item, 3 and 4 those of the second.
  // After 0x2A the bytes 0x00 0x10 0x00 0xEF give SC = 16 and EC = 239.
  const auto pair = [n, p](int32_t& first, int32_t& second) {
    if (n == 1) SetHigh(first, p);
    if (n == 2) SetLow(first, p);
    if (n == 3) SetHigh(second, p);
    if (n == 4) SetLow(second, p);
  };
  // Cuts a parameter to the width of its point and finds its index. Fifteen parameters fill
  // sixteen points, so parameter and index drift apart by one on the way.
  const auto gamma = [n, p](std::array<int32_t, 16>& points) {
    static constexpr uint32_t kMasks[15] = {0xF, 0x1F, 0x1F, 0xF,  0x1F, 0xF,  0x7F, 0xF,
                                            0x7F, 0xF, 0x1F, 0xF, 0x3F, 0x3F, 0xF};
    // kMasks has 15 entries and is indexed with n - 1, so other numbers must not get past this
    // line.
    if (n < 1 || n > 15) return;
    // Parameter 8 carries two points; the later parameters move one on.
    const int point = n <= 8 ? n - 1 : n;
    // Parameter 8 with 0x86 puts 6 into points[7] and 8 into points[8]. Parameter 9 then goes to
    // points[9], and parameter 15 to points[15], the last one.
    points[static_cast<size_t>(point)] = static_cast<int32_t>(p & kMasks[n - 1]);
    if (n == 8) points[8] = Field(p, 4, 0xF);
  };
  switch (current_command) {
    case 0x26:
      GC = static_cast<int32_t>(p & 3);
      break;
    case 0x2A:
      pair(SC, EC);
      break;
    case 0x2B:
      pair(SP, EP);
      break;
    case 0x30:
      pair(SR, ER);
      break;
    case 0x33:
      // Two bytes each, high byte first, in the order TFA, VSA, BFA. Passing the same item twice
      // lets pair serve a single 16-bit value.
      if (n <= 2) {
        pair(TFA, TFA);
      } else if (n <= 4) {
        (n == 3 ? SetHigh : SetLow)(VSA, p);
      } else {
        (n == 5 ? SetHigh : SetLow)(BFA, p);
      }
      break;
    case 0x35:
      TE = 1;
      M = Bit(p, 0);
      break;
    case 0x36:
      // The write position is not moved here. StorePixel uses the new MV, MX and MY at its next
      // step, and a new start corner is taken at the next memory write.
      MY = Bit(p, 7), MX = Bit(p, 6), MV = Bit(p, 5), ML = Bit(p, 4), BGR = Bit(p, 3),
      MH = Bit(p, 2);
      break;
    case 0x37:
      pair(VSP, VSP);
      break;
    case 0x3A:
      DPI = Field(p, 4, 7);
      // Decides how later memory writes join their bytes: 5 stands for two bytes per pixel, 6 for
      // three. DPI takes no part in that.
      DBI = Field(p, 0, 7);
      break;
    case 0x44:
      // A 9-bit value in two parts, where each part keeps the bits of the other: 0x01 and then
      // 0x2C give 256 + 44 = 300.
      if (n == 1) STS = (STS & 0xFF) | (Bit(p, 0) << 8);
      if (n == 2) STS = (STS & 0x100) | static_cast<int32_t>(p);
      break;
    case 0x51:
      DBV = static_cast<int32_t>(p);
      break;
    case 0x53:
      BCTL = Bit(p, 5), DD = Bit(p, 3), BL = Bit(p, 2);
      break;
    case 0x55:
      CABC = Field(p, 0, 3);
      break;
    case 0x5E:
      CMB = static_cast<int32_t>(p);
      break;
    case 0xB0:
      MODE = Bit(p, 7), RCM = Field(p, 5, 3), VSPL = Bit(p, 3), HSPL = Bit(p, 2),
      DPL = Bit(p, 1), EPL = Bit(p, 0);
      break;
    case 0xB1:
    case 0xB2:
    case 0xB3: {
      // The three commands share one layout, so the references pick the target and the decoding is
      // written once. 0xB2 with 0x01 and 0x1B sets DIVB = 1 and RTNB = 27.
      int32_t& div = current_command == 0xB1 ? DIVA : current_command == 0xB2 ? DIVB : DIVC;
      int32_t& rtn = current_command == 0xB1 ? RTNA : current_command == 0xB2 ? RTNB : RTNC;
      if (n == 1) div = Field(p, 0, 3);
      if (n == 2) rtn = Field(p, 0, 0x1F);
      break;
    }
    case 0xB4:
      NLA = Bit(p, 2), NLB = Bit(p, 1), NLC = Bit(p, 0);
      break;
    case 0xB5:
      if (n == 1) VFP = Field(p, 0, 0x7F);
      if (n == 2) VBP = Field(p, 0, 0x7F);
      if (n == 3) HFP = Field(p, 0, 0x1F);
      if (n == 4) HBP = Field(p, 0, 0x1F);
      break;
    case 0xB6:
      if (n == 1) PTG = Field(p, 2, 3), PT = Field(p, 0, 3);
      if (n == 2) {
        // Five fields share this byte: 0x82 gives REV 1, GS, SS and SM 0, and ISC 2, which are the
        // reset values.
        REV = Bit(p, 7), GS = Bit(p, 6), SS = Bit(p, 5), SM = Bit(p, 4), ISC = Field(p, 0, 0xF);
      }
      if (n == 3) NL = Field(p, 0, 0x3F);
      if (n == 4) PCDIV = Field(p, 0, 0x3F);
      break;
    case 0xB7:
      DSTB = Bit(p, 3), GON = Bit(p, 2), DTE = Bit(p, 1), GAS = Bit(p, 0);
      break;
    case 0xB8:
      // From here to 0xBC the values sit in parameter 2; parameter 1 is counted and has no effect
      // on a register.
      if (n == 2) THUI = Field(p, 0, 0xF);
      break;
    case 0xB9:
      if (n == 2) THST = Field(p, 4, 0xF), THMV = Field(p, 0, 0xF);
      break;
    case 0xBA:
      if (n == 2) DTHUI = Field(p, 0, 0xF);
      break;
    case 0xBB:
      // The high nibble is DTHMV and the low one DTHST: 0xC9 gives 12 and 9, the reset values.
      if (n == 2) DTHMV = Field(p, 4, 0xF), DTHST = Field(p, 0, 0xF);
      break;
    case 0xBC:
      if (n == 2) DIM2 = Field(p, 4, 0xF), DIM1 = Field(p, 0, 0xF);
      break;
    case 0xBE:
      PWMD = static_cast<int32_t>(p);
      break;
    case 0xC0:
      VRH = Field(p, 0, 0x3F);
      break;
    case 0xC1:
      BT = Field(p, 0, 7);
      break;
    case 0xC5:
      if (n == 1) VMH = Field(p, 0, 0x7F);
      if (n == 2) VML = Field(p, 0, 0x7F);
      break;
    case 0xC7:
      NVM = Bit(p, 7), VMF = Field(p, 0, 0x7F);
      break;
    case 0xCB:
      // The first three parameters are counted but reach no register, so the numbers 4 and 5
      // depend on total being right.
      if (n == 4) VD = Field(p, 0, 7);
      if (n == 5) VBC = Field(p, 0, 7);
      break;
    case 0xCF:
      if (n == 2) PCTL = Field(p, 3, 3);
      if (n == 3) DCEN = Field(p, 4, 1);
      break;
    case 0xD0:
      if (n == 1) ADR = Field(p, 0, 7);
      if (n == 2) DATA = static_cast<int32_t>(p);
      break;
    case 0xE0:
      gamma(VP);
      break;
    case 0xE1:
      gamma(VN);
      break;
    case 0xE2:
      // The test keeps the index within the 16 elements. One byte carries an element of both
      // arrays, so RCA and RCB fill in step.
      if (n >= 1 && n <= 16) {
        RCA[static_cast<size_t>(n - 1)] = Field(p, 4, 0xF);
        RCB[static_cast<size_t>(n - 1)] = Field(p, 0, 0xF);
      }
      break;
    case 0xE3:
      // As for 0xE2, but with 64 elements: 0x5A as parameter 3 gives RCF[2] = 5 and BFAk[2] = 10.
      if (n >= 1 && n <= 64) {
        RCF[static_cast<size_t>(n - 1)] = Field(p, 4, 0xF);
        BFAk[static_cast<size_t>(n - 1)] = Field(p, 0, 0xF);
      }
      break;
    case 0xE8:
      if (n == 1) NOW = Bit(p, 0);
      if (n == 2) EQ = Bit(p, 4), CR = Bit(p, 0);
      if (n == 3) LC = Field(p, 0, 3);
      break;
    case 0xEA:
      if (n == 1) {
        // Four fields of two bits fill the byte from the top: 0x66 is 01 10 01 10 and gives 1, 2,
        // 1, 2, the reset values.
        VGT4 = Field(p, 6, 3), VGT3 = Field(p, 4, 3), VGT2 = Field(p, 2, 3), VGT1 = Field(p, 0, 3);
      }
      break;
    case 0xED:
      if (n == 1) CP1 = Field(p, 4, 3), CP23 = Field(p, 0, 3);
      if (n == 2) EVCL = Field(p, 4, 3);
      if (n == 3) EVGH = Field(p, 4, 3), EVGL = Field(p, 0, 3);
      if (n == 4) ENH = Field(p, 7, 1);
      break;
    case 0xF2:
      GEN3 = Bit(p, 0);
      break;
    case 0xF7:
      RATIO = Field(p, 4, 3);
      break;
    // A known command without a case here still has its parameters counted and logged, but changes
    // no register.
    default:
      break;
  }
}

// Fills the byte counter at the start of a memory write and after a stored pixel. Values of DBI
// other than 5 and 6 count as one byte, for which WriteMemoryData stores nothing.
int32_t CIli9341Controller::BytesPerPixel() const { return DBI == 5 ? 2 : DBI == 6 ? 3 : 1; }

// The write position starts at the window's corner that MY and MX choose;
// the accumulator keeps what an unfinished pixel left in it.
void CIli9341Controller::StartMemoryWrite() {
  // StorePixel passes the same window and flags to StepWindowAddress. The two calls must agree, or
  // the steps would not follow the order that belongs to this start corner.
  models::StartWindowAddress({SC, EC, SP, EP}, {MV, MX, MY}, CC, CP);
  remaining = total = BytesPerPixel();
}

// r is the number of bytes the pixel still lacks after this one, so it gives the byte's place in
// the word, and 0 means the pixel is complete.
void CIli9341Controller::WriteMemoryData(uint32_t data, int32_t r) {
  if (DBI == 5) {
    // The high byte comes first: 0xF8 with r = 1 and 0x1F with r = 0 join to 0xF81F.
    accumulator |= static_cast<int32_t>(r == 1 ? data << 8 : data);
    if (r == 0) StorePixel();
  } else if (DBI == 6) {
    // The upper six bits of a byte count and the lower two are dropped. 0xFC, 0x00, 0xFC arrive
    // with r = 2, 1, 0 and give 0x3F000 | 0 | 0x3F = 0x3F03F.
    accumulator |= static_cast<int32_t>((data >> 2) << (6 * r));
    if (r == 0) StorePixel();
  } else {
    // Without a format to decode, the byte is discarded and the write position stays where it is.
    accumulator = 0;
  }
}

// A pixel outside the panel is dropped; the position moves on all the same.
void CIli9341Controller::StorePixel() {
  // Window limits are stored as the 16-bit values received and may lie beyond the panel, so this
  // test is what keeps the index inside the frames.
  if (CC >= 0 && CC < kColumns && CP >= 0 && CP < kPages) {
    // Column 5 of page 2 is cell 2 x 240 + 5 = 485.
    const auto cell = static_cast<size_t>(CP * kColumns + CC);
    const auto word = static_cast<uint32_t>(accumulator);
    gram[cell] = accumulator;
    // The word alone does not tell its format, so DBI must still be the value the bytes were
    // joined with.
    colour[cell] = DBI == 5 ? models::ColourOf565(word) : models::ColourOf666(word);
    changed[cell] = 1;
  }
  models::StepWindowAddress({SC, EC, SP, EP}, {MV, MX, MY}, CC, CP);
  // Refilling the counter lets a stream of any length run on into the next pixel without a new
  // command.
  remaining = BytesPerPixel();
  // The next pixel's bytes are OR-ed in, so bits left here would show up in it.
  accumulator = 0;
}

// Relies on current_command as DecodeCommand left it; a code that was not found is logged with a
// null text.
void CIli9341Controller::FormatCommandLog(int64_t value) {
  const ili9341::Command* known =
      current_command == kNoCommand ? nullptr
                                    : ili9341::FindCommand(static_cast<uint32_t>(current_command));
  log_line = models::panel_text::CommandLogLine(reference, static_cast<uint32_t>(value),
                                                known != nullptr ? known->text : nullptr);
}

// The logged value is cut to 18 bits, the width of a 666 pixel word. After the byte that completes
// a pixel, StorePixel has already refilled remaining, so the line is composed with remaining equal
// to total.
void CIli9341Controller::FormatDataLog(int64_t value) {
  const ili9341::Command* known =
      current_command == kNoCommand ? nullptr
                                    : ili9341::FindCommand(static_cast<uint32_t>(current_command));
  log_line = models::panel_text::DataLogLine(
      reference, static_cast<uint32_t>(value & 0x3FFFF),
      {current_command == ili9341::kMemoryWrite, known != nullptr && known->numbered, total,
       remaining});
}

// One id runs through all groups: the named registers start at 1 and the later rows go on from the
// id AddRegisterRows returns. A register added to kNamedRegisters therefore shifts the ids of the
// gamma and NV rows.
void CIli9341Controller::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  int32_t id = models::AddRegisterRows(table, *this, kNamedRegisters, 1);
  const auto gamma_rows = [&](const char* heading, const char* prefix,
                              const std::array<int32_t, 16>& points) {
    models::AddHeadingRow(table, heading);
    for (size_t k = 0; k < points.size(); ++k) {
      // The name comes from the point number and not the index: points[8] is listed as VP36.
      const std::string name = platform::FormatC("%s%d", prefix, kGammaPoints[k]);
      models::AddRegisterItem(table, id++, name.c_str(), points[k], false, name.c_str());
    }
  };
  gamma_rows("正极伽马校正", "VP", VP);
  gamma_rows("负极伽马校正", "VN", VN);
  // Generic in a and b because the pairs are 16 and 64 elements long. b is read up to the size of
  // a, so both arrays must be equally long.
  const auto pair_rows = [&](const char* heading, const char* first, const char* second,
                             const auto& a, const auto& b) {
    models::AddHeadingRow(table, heading);
    for (size_t k = 0; k < a.size(); ++k) {
      const std::string a_name = platform::FormatC("%s%zu", first, k);
      const std::string b_name = platform::FormatC("%s%zu", second, k);
      models::AddRegisterItem(table, id++, a_name.c_str(), a[k], false, a_name.c_str());
      models::AddRegisterItem(table, id++, b_name.c_str(), b[k], false, b_name.c_str());
    }
  };
  pair_rows("数字伽马控制1", "RCA", "RCB", RCA, RCB);
  // BFAk is listed as BFA0 to BFA63; the plain name BFA belongs to the scroll item among the named
  // registers.
  pair_rows("数字伽马控制2", "RCF", "BFA", RCF, BFAk);
  models::AddHeadingRow(table, "NV存储");
  models::AddRegisterItem(table, id++, "ADR", ADR, false, "PGM_ADR");
  models::AddRegisterItem(table, id, "DATA", DATA, false, "PGM_DATA");
}

void CIli9341Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  models::AddMemoryRows(
      table, {1000, "PAGE%d(列地址:数据)", "0x%03X", "0x%05X", "GRAM列地址0x%03X中存储的显示数据"},
      memory_first_page, memory_end_page, kColumns, [this](int32_t page, int32_t column) {
        // Cut to 20 bits to fit the five hex digits of the format; a 666 word needs 18 of them.
        return gram[static_cast<size_t>(page * kColumns + column)] & 0xFFFFF;
      });
}

// Uses the constant command lists and no register, so the rows are the same whatever has been
// received.
void CIli9341Controller::BuildInstructionTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  models::panel_text::AddInstructionGroups(table, 6001, ili9341::kImplementedRows,
                                           ili9341::kPartlyImplementedRows,
                                           ili9341::kNotImplementedRows);
}
