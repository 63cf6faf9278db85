/*
 * Decodes serial frames into display RAM and settings, and describes the result as log text and
 * table rows. ProcessRecord sorts a frame by its ID bits and hands it to Write, or to ApplyCommand
 * and then FormatCommandLog. LastCommand links those two: ApplyCommand reduces the command byte to
 * a key of kCommandTexts, and FormatCommandLog looks that key up, so their order is fixed. The
 * three Build functions read the fields and change nothing; their row ids start at 1, 1000 and
 * 2000, which keeps the tables apart.
 */
#include "models/LCD/Ht1621Panel/ht1621_controller.h"

#include <initializer_list>

#include "models/common/instruction_table.h"
#include "platform/format.h"

// The log finds its text here by the key that ApplyCommand leaves in LastCommand; a key without a
// row is logged as an invalid command. A row added here also needs kCommandCount raised, and
// appears in the instruction table by itself.
const CHt1621Controller::CommandText CHt1621Controller::kCommandTexts[kCommandCount] = {
    {0x00, "关闭系统振荡器", "SYS DIS", "Turn Off Both System Oscillator and LCD bias Generator"},
    {0x01, "打开系统振荡器", "SYS EN", "Turn On System Oscillator"},
    {0x02, "关闭LCD偏压", "LCD_OFF", "Turn Off LCD Bias Generator"},
    {0x03, "打开LCD偏压", "LCD ON", "Turn On LCD Bias Generator"},
    {0x04, "关闭时基输出", "TIMER DIS", "Disable Time Base Output"},
    {0x05, "关闭看门狗", "WDT DIS", "Disable WDT time-out flag output"},
    {0x06, "打开时基输出", "TIMER EN", "Enable time base output"},
    {0x07, "打开看门狗", "WDT EN", "Enable WDT time-out flag output"},
    {0x08, "关闭音频发生器", "TONE OFF", "Turn Off tone Outputs"},
    {0x09, "打开音频发生器", "TON ON", "Turn On tone Outputs"},
    {0x0C, "清除时基计数", "CLR TIMER", "Clear the contents of time base generator"},
    {0x0E, "清除看门狗计数", "CLR WDT", "Clear the contents of WDT stage"},
    {0x14, "使用32K晶体振荡器", "XTAL 32K", "System clock Source, crystal oscillator"},
    {0x18, "使用内部256K RC振荡器", "RC 256K", "System clock Source, on-chip RC oscillator"},
    {0x1C, "使用外部256K时钟源", "EXT 256K", "System clock Source, external clock source"},
    {0x20, "1/2偏压", "BIAS 1/2", "LCD 1/2 bias option"},
    {0x21, "1/3偏压", "BIAS 1/3", "LCD 1/3 bias option"},
    {0x40, "4K音频", "TONE 4K", "Tone Frequency, 4KHz"},
    {0x60, "2K音频", "TONE 2K", "Tone Frequency, 2KHz"},
    {0x80, "关闭中断输出", "IRQ_N DIS", "Disable IRQ_N Output"},
    {0x88, "打开中断输出", "IRQ_N EN", "Enable IRQ_N Output"},
    {0xA0, "时基输出1Hz", "F1", "Time Base/WDT clock output:1Hz"},
    {0xA1, "时基输出2Hz", "F2", "Time Base/WDT clock output:2Hz"},
    {0xA2, "时基输出4Hz", "F4", "Time Base/WDT clock output:4Hz"},
    {0xA3, "时基输出8Hz", "F8", "Time Base/WDT clock output:8Hz"},
    {0xA4, "时基输出16Hz", "F16", "Time Base/WDT clock output:16Hz"},
    {0xA5, "时基输出32Hz", "F32", "Time Base/WDT clock output:32Hz"},
    {0xA6, "时基输出64Hz", "F64", "Time Base/WDT clock output:64Hz"},
    {0xA7, "时基输出128Hz", "F128", "Time Base/WDT clock output:128Hz"},
    {0xE0, "测试模式", "TEST", "Test Mode, User dont use"},
    {0xE3, "正常模式", "NORMAL", "Normal Mode"},
};

namespace {

constexpr const char* kTitle = "HT1621";
constexpr int kLastAddress = 31;

// The four bits of a nibble in reverse order.
uint32_t ReverseNibble(uint32_t d) {
  // Each term moves one bit to its mirror place: 3 (0011) gives 8 | 4 = 0xC (1100), while 6 (0110)
  // stays 6.
  return ((d & 1) << 3) | ((d & 2) << 1) | ((d & 4) >> 1) | ((d & 8) >> 3);
}

}  // namespace

// The first matching case decides: the ID in bits 12..10 of a 13-bit frame,
// then the ID 100 in bits 11..9 of a 12-bit one.
void CHt1621Controller::ProcessRecord(const PRODATA& record) {
  const auto frame = static_cast<uint32_t>(record.lldata);
  // Frame 0x1453 gives 5 here, a write; 0x0802 gives 2, which is neither long ID and falls through
  // to the command test.
  const uint32_t long_id = (frame >> 10) & 7;
  if (long_id == 5) {
    frame_kind = kWriteFrame;
    Write(frame);
  } else if (long_id == 6) {
    frame_kind = kReadFrame;
    log_line = platform::FormatC("【%s】【0x%04X】无效指令（Invalid Command）", reference.c_str(), frame);
  } else if ((frame & 0xE00) == 0x800) {
    // This test has to come after the one for reads: the read frame 0x1800 also gives 0x800 under
    // the mask 0xE00, and would otherwise run as a command.
    frame_kind = kCommandFrame;
    ApplyCommand(frame);
    FormatCommandLog(frame);
  } else {
    // Like the read branch, this one leaves LastCommand, the settings and the RAM as the frame
    // before left them.
    frame_kind = kInvalidFrame;
    log_line = platform::FormatC("【%s】【0x%04X】无效数据（Invalid Data）", reference.c_str(), frame);
  }
}

void CHt1621Controller::Write(uint32_t frame) {
  // Cleared before the address check, so even a rejected write ends the previous command's hold on
  // LastCommand.
  LastCommand = kNoCommand;
  // The field is six bits wide and can hold 0 to 63, but the RAM ends at 31. The check below keeps
  // the larger values from indexing past ram, and leaves AC and the cells as they were.
  const auto address = static_cast<int32_t>((frame >> 4) & 0x3F);
  if (address > kLastAddress) {
    log_line = platform::FormatC("【%s】【0x%04X】无效数据（Invalid Data）, 地址无效",
                                 reference.c_str(), frame);
    return;
  }
  const uint32_t data = frame & 0xF;
  AC = address;
  // Frame 0x1453 has address 5 and data 3: cell 5 becomes 0xC with the reversal on and 3 with it
  // off. The upper four bits of a cell stay 0 either way.
  ram[static_cast<size_t>(address)] = static_cast<uint8_t>(nibble_reversal ? ReverseNibble(data) : data);
  log_line = platform::FormatC("【%s】【0x%04X】写入数据到显存(WRITE)", reference.c_str(), frame);
}

// The first matching test decides.
void CHt1621Controller::ApplyCommand(uint32_t frame) {
  // Bit 0 of the frame is the don't-care bit, so 0x802 and 0x803 both give command byte 0x01.
  const uint32_t c = (frame >> 1) & 0xFF;
  const auto bit = [c](int n) { return static_cast<int32_t>((c >> n) & 1); };
  const auto code = static_cast<int32_t>(c);
  // Cleared first, so that a byte no test accepts is not logged under the name of an earlier
  // command.
  LastCommand = kNoCommand;
  if ((c & 0xFE) == 0x00) {
    SYS = bit(0);
    LastCommand = code;
  } else if ((c & 0xFE) == 0x02) {
    LCD = bit(0);
    LastCommand = code;
  } else if (c == 0x04 || c == 0x06) {
    // 0x04 and 0x06 differ in bit 1, so that bit is the switch; bit 0 tells this pair from the
    // watchdog's 0x05 and 0x07.
    TMR = bit(1);
    LastCommand = code;
  } else if (c == 0x05 || c == 0x07) {
    WDT = bit(1);
    LastCommand = code;
  } else if ((c & 0xFE) == 0x08) {
    TONE = bit(0);
    LastCommand = code;
  } else if ((c & 0xFC) == 0x0C) {
    LastCommand = 0x0C;
  } else if ((c & 0xF0) == 0x10) {
    CLK = static_cast<int32_t>((c >> 2) & 3);
    // The key is rebuilt from the two clock bits: 0x1A gives CLK 2 and key 0x18. For 0x10 to 0x13
    // CLK becomes 0, no key exists and the log reports an invalid command.
    if (CLK != 0) LastCommand = 0x10 + CLK * 4;
  } else if ((c & 0xF0) == 0x20) {
    BIAS = bit(0);
    // One command sets both bias and common count: 0x29 (0010 1001) gives BIAS 1 and COM 2, which
    // is four commons. The key keeps just the bias, so the log text does not tell the common
    // count.
    COM = static_cast<int32_t>((c >> 2) & 3);
    LastCommand = 0x20 + bit(0);
  } else if ((c & 0xC0) == 0x40) {
    TONE_2K = bit(5);
    // Bit 5 alone chooses, so 0x40 to 0x5F share one key and 0x60 to 0x7F the other.
    LastCommand = TONE_2K ? 0x60 : 0x40;
  } else if ((c & 0xE0) == 0x80) {
    IRQ = bit(3);
    LastCommand = IRQ ? 0x88 : 0x80;
  } else if ((c & 0xE0) == 0xA0) {
    // The low three bits are the rate and bits 3 and 4 are ignored: 0xBD gives FOUT 5 and key
    // 0xA5.
    FOUT = static_cast<int32_t>(c & 7);
    LastCommand = 0xA0 + FOUT;
  } else if (c == 0xE0) {
    NORMAL = 0;
    LastCommand = 0xE0;
  } else if (c == 0xE3) {
    NORMAL = 1;
    LastCommand = 0xE3;
  }
}

void CHt1621Controller::FormatCommandLog(uint32_t frame) {
  // kNoCommand is -1 and matches no key, so an undecoded byte takes the null branch and gets the
  // invalid text.
  const CommandText* text = models::FindCommandText(kCommandTexts, LastCommand);
  log_line = text != nullptr ? platform::FormatC("【%s】【0x%04X】%s（%s）", reference.c_str(), frame,
                                                 text->chinese_name, text->english_name)
                             : platform::FormatC("【%s】【0x%04X】无效指令（Invalid Command）",
                                                 reference.c_str(), frame);
}

void CHt1621Controller::BuildRegisterTable(models::ModelTable& table) const {
  constexpr const char* kComText = "COM输出数量设置，0为2COM，1为3COM，2为4COM, 其它为无效";
  models::AddTitleRow(table, kTitle);
  models::AddHeadingRow(table, "组1");
  models::AddItemRow(table, 1, "AC", platform::FormatC("0x%X", AC),
                     "HT1621内部地址计数器（Address Count）");
  models::AddHeadingRow(table, "组2");
  // The ids leave one for each flag: six from 2 put COM at 8, and the four from 9 put CLK at 13. A
  // flag added to either list means moving the ids after it.
  models::AddFlagRows(table, 2,
                      {{"SYS", SYS, "系统振荡器与LCD偏压生成开关，0为关闭，1为开启"},
                       {"LCD", LCD, "LCD偏压生成开关，0为关闭，1为开启"},
                       {"TMR", TMR, "定时器（Timer）开关，0为关闭，1为开启"},
                       {"WDT", WDT, "看门狗定时器（WatchDog）开关，0为关闭，1为开启"},
                       {"TONE", TONE, "音频输出开关，0为关闭，1为打开"},
                       {"BIAS", BIAS, "偏压设置，0为1/2偏压，1为1/3偏压"}});
  models::AddItemRow(table, 8, "COM", platform::FormatC("%d", COM), kComText);
  models::AddFlagRows(table, 9,
                      {{"4_2K", TONE_2K, "音频输出时钟频率设置，0为4KHz，1为2KHz"},
                       {"IRQ", IRQ, "中断请求开关，0为关闭，1为开启"},
                       {"COM", COM != 0, kComText},
                       {"NORMAL", NORMAL, "测试或正常工作模式开关,0为测试模式，1为正常工作模式"}});
  models::AddItemRow(table, 13, "CLK", platform::FormatC("%d", CLK),
                     "时钟源设置，1为8外部32K晶体，2为内部256K RC振荡器，3为外部256K时钟");
  models::AddItemRow(table, 14, "FOUT", platform::FormatC("%d", FOUT),
                     "时基/看门狗时钟频率输出与看门狗溢出时间，0～7:（1～128Hz,4～1/32s，步进1/2倍）");
}

void CHt1621Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, kTitle);
  models::AddHeadingRow(table, "DRAM(地址:数据)");
  for (int address = 0; address < kRamCells; ++address) {
    models::AddItemRow(table, 1000 + address, platform::FormatC("0x%02X", address),
                       platform::FormatC("0x%X", ram[static_cast<size_t>(address)]),
                       platform::FormatC("DRAM地址0x%02X中存储的数据（仅低4位有效）", address));
  }
}

// The system and bias switches are implemented; the other settings are
// kept only.
void CHt1621Controller::BuildInstructionTable(models::ModelTable& table) const {
  // Each key listed here must have a row in kCommandTexts, because the lookup below is
  // dereferenced without a null check.
  const std::initializer_list<int32_t> implemented = {0x00, 0x01, 0x02, 0x03, 0x20, 0x21};
  const auto is_implemented = [&](int32_t key) {
    for (int32_t k : implemented) {
      if (k == key) return true;
    }
    return false;
  };
  // The counter runs on across the groups: the six implemented commands take 2000 to 2005 and the
  // other 25 take 2006 to 2030.
  int32_t id = 2000;
  const auto add = [&](const CommandText& text) {
    models::AddInstructionRow(
        table, id++,
        {models::InstructionCode(models::CodeForm::kOne, static_cast<uint32_t>(text.key)),
         text.chinese_name, text.english_name, text.english_description});
  };
  models::AddTitleRow(table, kTitle);
  models::AddHeadingRow(table, models::kImplemented);
  for (int32_t key : implemented) add(*models::FindCommandText(kCommandTexts, key));
  models::AddHeadingRow(table, models::kPartlyImplemented);
  for (const CommandText& text : kCommandTexts) {
    if (!is_implemented(text.key)) add(text);
  }
  // No command is sorted into this last group, so its heading stands without rows.
  models::AddHeadingRow(table, models::kNotImplemented);
}
