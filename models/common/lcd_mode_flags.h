// The mode flags that the character LCD controllers and the graphic ones
// with the same basic instruction set keep alike, as their instructions set
// them: Entry Mode Set (I/D, S), Display ON/OFF Control (D, C, B), Cursor or
// Display Shift (S/C, R/L) and the data length of Function Set (DL), with
// their rows of the register table. A controller keeps them as its own
// members; what it redraws when they change is its own.
#pragma once

#include <cstdint>

#include "models/common/lcd_flag_texts.h"
#include "models/common/model_table.h"

namespace models {

struct LcdModeFlags {
  int32_t shift_on_write = 0;  // S
  int32_t increment = 1;       // I/D
  int32_t blink = 0;           // B
  int32_t cursor_on = 0;       // C
  int32_t display_on = 0;      // D
  int32_t shift_display = 0;   // S/C: the last shift instruction moved the display
  int32_t shift_right = 0;     // R/L
  int32_t data_length_8 = 1;   // DL

  void SetEntryMode(uint32_t byte) {
    shift_on_write = byte & 1;
    increment = (byte >> 1) & 1;
  }

  void SetDisplayControl(uint32_t byte) {
    blink = byte & 1;
    cursor_on = (byte >> 1) & 1;
    display_on = (byte >> 2) & 1;
  }

  // True when the instruction shifts the display rather than the cursor.
  bool SetShift(uint32_t byte) {
    shift_right = (byte >> 2) & 1;
    shift_display = (byte >> 3) & 1;
    return shift_display != 0;
  }

  // The rows I/D, S, D, C, B, S/C, R/L and DL with ids from `first_id` on;
  // returns the next id.
  int32_t AddModeFlagRows(ModelTable& table, int32_t first_id) const {
    namespace text = lcd_flag_text;
    return AddFlagRows(table, first_id,
                       {{"I/D", increment, text::kIncrement},
                        {"S", shift_on_write, text::kShiftOnWrite},
                        {"D", display_on, text::kDisplayOn},
                        {"C", cursor_on, text::kCursorOn},
                        {"B", blink, text::kBlink},
                        {"S/C", shift_display, text::kShiftDisplay},
                        {"R/L", shift_right, text::kShiftRight},
                        {"DL", data_length_8, text::kDataLength8}});
  }
};

}  // namespace models
