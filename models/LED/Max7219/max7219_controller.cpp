/*
 * Keeps the sixteen registers of a serial LED driver and turns them into segment bytes.
 * WriteRegister splits a word into address and data, logs it and stores the byte;
 * GetSegmentDataByDigit works out each digit from the current registers on every call, so a
 * changed mode takes effect without rewriting the digits. The register table lists the same stored
 * values.
 */
#include "models/LED/Max7219/max7219_controller.h"

#include <cinttypes>

#include "platform/format.h"

namespace {

// Code-B characters 0-9, '-', 'E', 'H', 'L', 'P' and blank.
constexpr uint32_t kCodeB[16] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07,
                                 0x7F, 0x6F, 0x40, 0x79, 0x76, 0x38, 0x73, 0x00};
constexpr uint32_t kPointBit = 0x80;

// What a write to each address is logged as; the digit registers take their
// number, the undefined addresses share the invalid-data text.
const char* const kWriteTexts[CMax7219Controller::kRegisters] = {
    "写入数据到无操作（No-Op）寄存器",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "写入数据到译码模式（Decode Mode）寄存器",
    "写入数据到亮度（Intensity）寄存器",
    "写入数据到扫描限制（Scan Limit）寄存器",
    "写入数据到关闭（Shutdown）寄存器",
    nullptr, nullptr,
    "写入数据到显示测试（Display Test）模式寄存器",
};
constexpr const char* kInvalidText = "无效数据（Invalid Data），地址没有定义";

// The null entries are the digit registers, whose text BuildRegisterTable composes with the digit
// number.
const char* const kDescriptions[CMax7219Controller::kRegisters] = {
    "无操作（No-Op）寄存器",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "译码模式（Decode Mode）寄存器，每一位对应数据寄存器的译码开关(1为开启,0为关闭)，"
    "最低位D0对应DIG0，D1对应DIG1，其它依此类推",
    "亮度（Intensity）寄存器，低4位有效，0x0对应1/32占空比（亮度最小），0xF对应31/32占空比"
    "（亮度最大），调整步长1/16",
    "扫描限制（Scan Limit）寄存器，低3位有效，表示扫描的位数（从DIG0开始），例如0x3表示扫描"
    "DIGIT0、1、2、3共4位",
    "关闭（Shutdown）寄存器，最低位D0=0时为关闭模式，此时所有数码管都不会显示，"
    "D0=1时为正常工作模式",
    "该地址无定义",
    "该地址无定义",
    "显示测试（Display Test）模式寄存器，最低位D0=0时为正常工作模式，D0=1时为测试模式，"
    "此时所有数码管段都会亮起来",
};

bool IsDigitRegister(uint32_t address) {
  return address >= CMax7219Controller::kDigit0 &&
         address < CMax7219Controller::kDigit0 + CMax7219Controller::kDigits;
}

bool IsUndefined(uint32_t address) { return address == 13 || address == 14; }

}  // namespace

bool CMax7219Controller::WriteRegister(int32_t word) {
  // Word 0x0A07 gives address 10 and data 7. All eight address bits count, so 0x1F01 is address 31
  // and not 15.
  const uint32_t address = (static_cast<uint32_t>(word) >> 8) & 0xFF;
  // The word is printed sign-extended, at least four digits.
  const uint64_t printed = static_cast<uint64_t>(static_cast<int64_t>(word));
  if (IsDigitRegister(address)) {
    log_line = platform::FormatC("【%s】【0x%04" PRIX64 "】写入数据到DIG%u数据寄存器",
                                 reference.c_str(), printed, address - kDigit0);
  } else {
    // Both tests guard the text lookup: the first keeps the index inside the table, the second
    // avoids the null entries at 13 and 14.
    const bool defined = address < kRegisters && !IsUndefined(address);
    log_line = platform::FormatC("【%s】【0x%04" PRIX64 "】%s", reference.c_str(), printed,
                                 defined ? kWriteTexts[address] : kInvalidText);
  }
  // Addresses 13 and 14 are stored too, although they are logged as undefined; from 16 up nothing
  // is stored.
  if (address < kRegisters) registers[address] = static_cast<uint32_t>(word) & 0xFF;
  return true;
}

uint32_t CMax7219Controller::GetSegmentDataByDigit(int position) const {
  // The order of these tests is the priority: display test lights a digit even in shutdown or
  // beyond the scan limit.
  if (registers[kDisplayTest] & 1) return 0xFF;
  if (!(registers[kShutdown] & 1)) return 0;
  // The limit is the last position shown, not a count: 3 shows positions 0 to 3.
  if (position > static_cast<int>(registers[kScanLimit] & 7)) return 0;
  const uint32_t value = registers[kDigit0 + position];
  // Only the low four bits choose the character. With decoding on, 0x85 gives the pattern of 5,
  // 0x6D, plus the point bit, so 0xED.
  if ((registers[kDecodeMode] >> position) & 1) return kCodeB[value & 0x0F] | (value & kPointBit);
  return value;
}

void CMax7219Controller::BuildRegisterTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "MAX7219");
  models::AddHeadingRow(table, "(地址:数据)");
  for (uint32_t address = 0; address < kRegisters; ++address) {
    // Undefined addresses show a dash whatever byte was stored there.
    const std::string value =
        IsUndefined(address) ? "-" : platform::FormatC("0x%02X", registers[address]);
    const std::string description =
        IsDigitRegister(address) ? platform::FormatC("DIG%u数据寄存器", address - kDigit0)
                                 : kDescriptions[address];
    // Row ids are the address plus one, so they run from 1 to 16.
    models::AddItemRow(table, static_cast<int32_t>(address) + 1,
                       platform::FormatC("0x%X", address), value, description);
  }
}
