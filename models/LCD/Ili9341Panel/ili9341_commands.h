// The command set of the ILI9341-class controller as the core knows it: for
// each code its parameter count, its log text and whether its data bytes log
// as numbered parameters; and the rows of the instruction table. Texts are
// 8-bit GBK.
#pragma once

#include <cstdint>

#include "models/common/panel_texts.h"

namespace ili9341 {

inline constexpr int32_t kMemoryWrite = 0x2C;

struct Command {
  int32_t code;
  int32_t parameters;   // the reply length of a read command; 0 for Memory Write
  const char* text;     // the log text after the head
  bool numbered;        // data bytes log as the n-th following parameter
};

// The command of `code`, or null for a byte that is no command of the core.
const Command* FindCommand(uint32_t code);

// The instruction table's rows: 18 implemented, 45 partly implemented, 20
// not implemented.
extern const models::panel_text::InstructionTexts kImplementedRows[18];
extern const models::panel_text::InstructionTexts kPartlyImplementedRows[45];
extern const models::panel_text::InstructionTexts kNotImplementedRows[20];

}  // namespace ili9341
