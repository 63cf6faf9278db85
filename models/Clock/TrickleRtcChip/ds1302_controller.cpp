/*
 * Keeps the time in two forms, BCD registers and plain integer fields, and converts between them.
 * ProcessWord stores a written byte and reloads the fields from the registers; Tick advances the
 * fields and writes them back. Both directions must run after their change, or the next conversion
 * would bring back an old time. The table is built from the registers and RAM, the display texts
 * from the fields. There is no locking here, so callers must serialise access.
 */
#include "models/Clock/TrickleRtcChip/ds1302_controller.h"

#include "platform/format.h"

namespace {

constexpr const char* kWeekdayNames[8] = {"", "MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

// The index is the register address. The hour and the last entry are two adjacent literals each,
// which join into one string.
constexpr const char* kRegisterDescriptions[CDs1302Controller::kClockRegisters] = {
    "秒钟寄存器，（MSB）D7为时钟挂起位，高有效；D6～D4为秒十位；D3～D0为秒个位",
    "分钟寄存器，D6～D4为分十位；D3～D0为分个位",
    "小时寄存器，（MSB）D7为12（1）或24（0）小时制；D5为12小时制的AM（0）或PM（1）位，"
    "24小时制下与D4构成小时十位（D4在12小时制为小时十位）；D3～D0为小时个位",
    "日期寄存器，D5～D4为日期十位；D3～D0为日期个位",
    "月份寄存器，D4为月份十位；D3～D0为月份个位",
    "星期寄存器，D2～D0为星期",
    "年份寄存器，D7～D4为年份十位；D3～D0为年份个位",
    "写保护寄存器，（MSB）D7为写保护，1为写保护，0为写允许",
    "充电控制寄存器，（MSB）D7～D4为TCS(Trickle Charger Select),D3～D2为DS(Diode Select)，"
    "D1～D0为RS（Resistor Select）",
};

// A BCD field: the tens in the bits of `tens_mask` above bit 4, the units
// in bits 3..0 (up to 15, as a register may hold).
int32_t FromBcd(uint32_t value, uint32_t tens_mask) {
  // The mask also strips flag bits: a seconds register of 0xD9 with mask 0x7 gives tens 5 and
  // units 9, so 59, without the halt bit.
  return static_cast<int32_t>((value >> 4 & tens_mask) * 10 + (value & 0xF));
}

uint32_t ToBcd(int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  // 59 becomes 5 << 4 | 9 = 0x59. The final mask keeps the result to a byte: a year register of
  // 0xFF decodes to 165, which would encode as 0x105 and is cut to 0x05.
  return (v / 10 << 4 | v % 10) & 0xFF;
}

std::string HexByte(uint32_t value) { return platform::FormatC("0x%02X", value); }

}  // namespace

CDs1302Controller::CDs1302Controller() {
  // The field defaults are encoded here; halt starts at 1, so register 0 becomes 0x80.
  StoreTimeToRegisters();
  registers[kWriteProtectRegister] = 0x80;
}

void CDs1302Controller::ProcessWord(uint64_t word) {
  // The line is composed before the checks below, so reads and refused writes are logged too.
  log_line = platform::FormatC(
      "【%s】【%04X】写入的16位数据（[MSB]1-R/C-A4-A3-A2-A1-A0-R/W#-D7-D6-D5-D4-D3-D2-D1-D0[LSB]）",
      reference.c_str(), static_cast<unsigned>(word & 0xFFFF));
  // For example, 0x8059 writes 0x59 to clock register 0, and 0xC2AA writes 0xAA to RAM byte 1.
  const bool to_ram = (word >> 14 & 1) != 0;
  const uint32_t address = static_cast<uint32_t>(word >> 9 & 0x1F);
  const bool read = (word >> 8 & 1) != 0;
  const uint32_t data = static_cast<uint32_t>(word & 0xFF);
  if (read) return;
  // The write-protect register takes every write, so that a protected chip
  // can be opened again.
  if (!to_ram && address == kWriteProtectRegister) registers[kWriteProtectRegister] = data;
  // This tests the value just stored: a write of 0x00 to the protect register opens the chip in
  // the same call, one of 0x80 closes it.
  if ((registers[kWriteProtectRegister] & 0x80) != 0) return;
  if (to_ram) {
    // A five-bit address reaches 31, one past the last RAM byte; that write is dropped.
    if (address < kRamBytes) ram[address] = data;
    return;
  }
  if (address < kClockRegisters) {
    registers[address] = data;
    if (address == 0) running = (data & 0x80) == 0;
  }
  // All time fields are reloaded, not just the one written. Tick keeps the registers current, so
  // the others do not jump back.
  LoadTimeFromRegisters();
}

bool CDs1302Controller::Tick() {
  if (!running) return false;
  // With a divider of 10, nine calls return false and the tenth counts a second.
  if (++tick_counter < tick_divider) return false;
  tick_counter = 0;
  if (halt == 0) {
    // The comparisons use > rather than equality, so an out-of-range value such as 85 from
    // register 0x7F also wraps and carries.
    if (++seconds > 59) {
      seconds = 0;
      if (++minutes > 59) {
        minutes = 0;
        if (++hours > 23) {
          hours = 0;
          AdvanceDate();
        }
      }
    }
    StoreTimeToRegisters();
  }
  return true;
}

int32_t CDs1302Controller::DaysInMonth(int32_t month, int32_t year) {
  static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month register may hold anything up to 25: such a month has no days,
  // so the next midnight moves on to the next month.
  if (month < 1 || month > 12) return 0;
  // 2000 is a leap year through the 400 rule, while 2100 would not be one.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Every midnight moves the weekday on; the date moves past the month's last
// day into the next month, and December into January of the next year.
void CDs1302Controller::AdvanceDate() {
  if (++weekday > 7) weekday = 1;
  // On 28 February 2024 the date becomes 29 and stays in the month; the next midnight makes it 30,
  // above 29, and moves to 1 March.
  if (++date <= DaysInMonth(month, century * 100 + year)) return;
  date = 1;
  if (++month <= 12) return;
  month = 1;
  // The century is left alone, so 2099 is followed by 2000.
  if (++year > 99) year = 0;
}

void CDs1302Controller::LoadTimeFromRegisters() {
  seconds = FromBcd(registers[0], 0x7);
  halt = static_cast<int32_t>(registers[0] >> 7 & 1);
  minutes = FromBcd(registers[1], 0x7);
  twelve_hour = static_cast<int32_t>(registers[2] >> 7 & 1);
  // In 12-hour mode bit 5 is the PM flag and only bit 4 holds tens: 0xB1 is 11 PM, hour 23, and
  // 0x92 is 12 AM, hour 0. In 24-hour mode both bits are tens.
  if (twelve_hour != 0) {
    pm = static_cast<int32_t>(registers[2] >> 5 & 1);
    // 12 AM is hour 0, 12 PM hour 12.
    hours = FromBcd(registers[2], 0x1) % 12 + (pm != 0 ? 12 : 0);
  } else {
    hours = FromBcd(registers[2], 0x3);
  }
  date = FromBcd(registers[3], 0x3);
  month = FromBcd(registers[4], 0x1);
  weekday = static_cast<int32_t>(registers[5] & 0x7);
  year = FromBcd(registers[6], 0xF);
}

void CDs1302Controller::StoreTimeToRegisters() {
  registers[0] = (halt != 0 ? 0x80 : 0) | ToBcd(seconds);
  registers[1] = ToBcd(minutes);
  if (twelve_hour != 0) {
    // Inverse of the 12-hour decoding: hour 23 gives 0x80 | 0x20 | 0x11 = 0xB1, and hour 0 is
    // written as 12, giving 0x92.
    const int32_t hour = hours % 12 == 0 ? 12 : hours % 12;
    registers[2] = 0x80 | (hours >= 12 ? 0x20 : 0) | ToBcd(hour);
  } else {
    registers[2] = ToBcd(hours);
  }
  registers[3] = ToBcd(date);
  registers[4] = ToBcd(month);
  registers[5] = static_cast<uint32_t>(weekday);
  registers[6] = ToBcd(year);
}

void CDs1302Controller::BuildMemoryTable(models::ModelTable& table) const {
  models::AddTitleRow(table, "DS1302");
  models::AddHeadingRow(table, "RTC(地址:数据)");
  for (uint32_t address = 0; address < kClockRegisters; ++address) {
    // Row ids run from 1001 to 1009 here and from 1010 to 1040 for the RAM; a tenth clock register
    // would collide with the first RAM row.
    models::AddItemRow(table, static_cast<int32_t>(1001 + address), HexByte(address),
                       HexByte(registers[address]), kRegisterDescriptions[address]);
  }
  models::AddHeadingRow(table, "RAM(地址:数据)");
  for (uint32_t address = 0; address < kRamBytes; ++address) {
    models::AddItemRow(table, static_cast<int32_t>(1010 + address), HexByte(address),
                       HexByte(ram[address]),
                       platform::FormatC("RAM地址为0x%02X中的数据", address));
  }
}

std::string CDs1302Controller::DateText() const {
  return platform::FormatC("%02d%02d-%02d-%02d", century, year, month, date);
}

std::string CDs1302Controller::TimeText() const {
  return platform::FormatC("%02d:%02d:%02d", hours, minutes, seconds);
}

// The mask keeps the index inside the eight names.
const char* CDs1302Controller::WeekdayText() const { return kWeekdayNames[weekday & 7]; }
