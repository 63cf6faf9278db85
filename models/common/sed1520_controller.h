// SED1520-class segment driver of a two-controller graphic LCD: 4 pages of 80
// columns of display RAM (bit 0 of a cell is the top line of its page), the
// page and column address counters (the column stops at 79), the display
// start line, the column mapping, static drive and the duty. It takes one
// record at a time (type 1 a display data byte, any other type a command
// byte; the record's value keeps the panel's controller selection in bits 9
// and 8, which the log line shows), composes its log line (without the
// reference designator: the panel puts the designator and the controller's
// side in front of it) and builds the register, memory and instruction
// tables from the first ids the panel gives.
//
// Registers only: RMW. Not modelled: the status and display data reads
// (listed as unimplemented in the instruction table). Texts are 8-bit GBK,
// the code page of the model libraries.
#pragma once

#include <cstdint>

#include "models/common/model_table.h"
#include "models/common/page_lcd_table.h"
#include "sdk/records.h"

// The title of the core's pane tables.
inline constexpr char kSed1520Title[] = "SED1520F";

class CSed1520Controller : public models::PageDriverState<4, 80, kSed1520Title> {
 public:
  int32_t RMW = 0;
  int32_t ADC = 0;   // 1: RAM column 79 at the first segment
  int32_t ALL = 0;   // static drive: every dot lit
  int32_t DUTY = 1;  // 0: 1/16, 1: 1/32

  void ProcessRecord(const PRODATA& record);

  void BuildRegisterTable(models::ModelTable& table, int32_t first_id) const;
  void BuildInstructionTable(models::ModelTable& table, int32_t first_id) const;

 private:
  void Execute(uint32_t byte);
};
