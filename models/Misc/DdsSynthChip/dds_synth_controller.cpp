/*
 * Decodes one latched tuning word and keeps the results for the log and the symbol. ApplyWord
 * stores the raw value, the unpacked word, the output frequency and the log line in the object, so
 * BuildRegisterTable shows the word applied last. FrequencyText works on its argument alone.
 */
#include "models/Misc/DdsSynthChip/dds_synth_controller.h"

#include <cinttypes>

#include "platform/format.h"

namespace {

constexpr double kTwoTo32 = 4294967296.0;
// Outputs from half the clock in whole megahertz on come out halved.
constexpr double kHalvingFrom = 62.0;

constexpr const char* kLoadText = "载入40位数据";
constexpr const char* kPowerDownText = "电源关闭模式，无频率信号输出";
constexpr const char* kReservedText = "写入了芯片厂商保留字，无频率信号输出";

// The width is a minimum: 5 gives "0x05", while a W0 with bits above its byte prints more digits.
std::string ByteText(uint64_t value) { return platform::FormatC("0x%02" PRIX64, value); }

}  // namespace

void CDdsSynthController::ApplyWord(uint64_t record_value, bool parallel) {
  value = record_value;
  word = models::DdsTuningWord::FromValue(value);
  const bool controls_equal = word.control0 == word.control1;
  // Power-down or unequal control bits leave this zero standing, which is how a word without
  // output is shown.
  frequency_mhz = 0;
  if (word.power_down == 0 && controls_equal) {
    // Tuning 0x10000000 gives 125 * 2^28 / 2^32 = 7.8125 MHz; 0x80000000 gives 62.5, which the
    // next line turns into 31.25.
    frequency_mhz = kClockMhz * word.tuning / kTwoTo32;
    if (frequency_mhz >= kHalvingFrom) frequency_mhz /= 2;
  }
  const char* text = kReservedText;
  if (word.power_down != 0) {
    text = kPowerDownText;
  } else if (parallel ? controls_equal : word.control0 == 0 && word.control1 == 0) {
    // The serial load names only the word with both control bits 0 a load,
    // though both bits 1 still give an output.
    text = kLoadText;
  }
  // Ten hex digits cover the 40 bits; a wider record value prints longer.
  log_line = platform::FormatC("【%s】【%010" PRIX64 "】%s", reference.c_str(), value, text);
}

void CDdsSynthController::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "DdsSynthChip");
  models::AddHeadingRow(table, "组1");
  models::AddItemRow(table, 1001, "W0", ByteText(word.w0),
                     "B7～B3为5位相位字，B2为掉电模式控制位（0为关闭，1为开启），"
                     "B1～B0为控制字（用户使用不能为10或01）");
  models::AddItemRow(table, 1002, "W1", ByteText(word.tuning >> 24 & 0xFF),
                     "32位频率字其中8位，B31～B24");
  models::AddItemRow(table, 1003, "W2", ByteText(word.tuning >> 16 & 0xFF),
                     "32位频率字其中8位，B23～B16");
  models::AddItemRow(table, 1004, "W3", ByteText(word.tuning >> 8 & 0xFF),
                     "32位频率字其中8位，B15～B8");
  models::AddItemRow(table, 1005, "W4", ByteText(word.tuning & 0xFF),
                     "32位频率字其中8位，B7～B0");
  models::AddHeadingRow(table, "组2");
  models::AddFlagRows(table, 1006,
                      {{"PWR", word.power_down, "掉电模式控制位，0为关闭，1为开启"},
                       {"CTRL0", word.control0, "控制位0"},
                       {"CTRL1", word.control1, "控制位1"}});
}

std::string CDdsSynthController::FrequencyText(double mhz) {
  // 0.5 is below 1 and prints as "500.000000kHz"; 0 falls through to "0.000000Hz".
  if (mhz >= 1) return platform::FormatC("%3.6fMHz", mhz);
  if (mhz >= 0.001) return platform::FormatC("%3.6fkHz", mhz * 1000);
  return platform::FormatC("%3.6fHz", mhz * 1000000);
}
