// KS0108B-class column driver of a two-driver graphic LCD: 8 pages of 64
// columns of display RAM (bit 0 of a cell is the top line of its page), the
// page (X) and column (Y) address counters (the column stops at 63), the
// display start line and the display switch. It takes one record at a time
// (type 1 a display data byte, any other type a command byte; the record's
// value keeps the panel's chip selects in bits 9 and 8, which the log line
// shows), composes its log line (without the reference designator: the
// panel puts the designator and the driver's side in front of it) and
// builds the register, memory and instruction tables from the first ids the
// panel gives. A command record whose type has bit 0x2000 is skipped and
// leaves the log line as it was.
//
// Not modelled: the status and display data reads (listed as unimplemented
// in the instruction table). Texts are 8-bit GBK, the code page of the model
// libraries.
#pragma once

#include <cstdint>

#include "models/common/model_table.h"
#include "models/common/page_lcd_table.h"
#include "sdk/records.h"

// The title of the core's pane tables.
inline constexpr char kKs0108Title[] = "KS0108B";

class CKs0108Controller : public models::PageDriverState<8, 64, kKs0108Title> {
 public:
  void ProcessRecord(const PRODATA& record);

  void BuildRegisterTable(models::ModelTable& table, int32_t first_id) const;
  void BuildInstructionTable(models::ModelTable& table, int32_t first_id) const;

 private:
  void Execute(uint32_t byte);
};
