// The real-time clock chip's core, with the DS1302 register layout: nine
// BCD clock registers (seconds with clock halt, minutes, hours with 12/24-
// hour mode, date, month, weekday, year, write protect, trickle charger) and
// 31 bytes of RAM, written by RtcTransferWords, and a calendar clock that
// the interval timer advances a second at a time. It composes the log line
// of each word and builds the memory table. Texts are 8-bit GBK.
//
// RtcTransferWord: bits 15..8 the command byte (1, R/C, A4..A0, R/W#), bits
// 7..0 the data byte.
//
// Not modelled: reads and burst transfers (logged only), the trickle
// charger (its register is stored), the century (fixed at 20).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/model_table.h"

class CDs1302Controller {
 public:
  static constexpr int kClockRegisters = 9;
  static constexpr int kRamBytes = 31;
  static constexpr uint32_t kWriteProtectRegister = 7;

  // 2000-01-01, a Saturday, 00:00:00 in 24-hour mode with the clock halted
  // and writes refused.
  CDs1302Controller();

  // Logs the word; stores a write that the write protection lets through.
  void ProcessWord(uint64_t word);
  // One period of the interval timer; true when a second of the divider's
  // periods has passed while the clock runs (the display changes).
  bool Tick();

  void AdvanceDate();
  void LoadTimeFromRegisters();
  void StoreTimeToRegisters();
  void BuildMemoryTable(models::ModelTable& table) const;

  // The days of `month` (0 for a month outside 1..12) in the year `year`
  // of the Gregorian calendar.
  static int32_t DaysInMonth(int32_t month, int32_t year);

  // What the symbol shows: "2000-01-01", "00:00:00" (the 24-hour count in
  // either mode) and the weekday's name ("" for weekday 0).
  std::string DateText() const;
  std::string TimeText() const;
  const char* WeekdayText() const;

  // The component's reference designator (GBK), set by the model's
  // Initialize: the head of every log line.
  std::string reference;
  std::array<uint32_t, kClockRegisters> registers{};
  std::array<uint32_t, kRamBytes> ram{};
  int32_t halt = 1;
  int32_t twelve_hour = 0;
  int32_t pm = 0;
  int32_t seconds = 0;
  int32_t minutes = 0;
  int32_t hours = 0;  // always the 24-hour count, 0..23
  int32_t date = 1;
  int32_t month = 1;
  int32_t weekday = 6;
  int32_t year = 0;  // 0..99
  int32_t century = 20;
  // The clock advances only while it runs: from a seconds write with bit 7
  // clear until one with bit 7 set.
  bool running = false;
  int32_t tick_counter = 0;
  int32_t tick_divider = 1;
  std::string log_line;
};
