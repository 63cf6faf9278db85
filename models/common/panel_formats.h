// How the instrument panels print their values: integer fields padded by
// the number of digits, and the frequency in one of the padded "%11.3f"
// forms, each by whether the field shows its value or the preview of an
// entry typed without or with a sign.
#pragma once

#include <cstdint>
#include <string>

#include "models/common/panel_entry.h"

namespace models {

// An integer field: N spaces, then the number with "%d" ("%+d" for a
// positive number in a signed entry), where N is the field's count minus
// twice the number of digits of the magnitude, that number capped at the
// field's widest row.
struct IntFieldFormat {
  int shown;
  int shown_widest;
  int absolute;
  int absolute_widest;
  int positive;
  int positive_widest;
  int zero;
  int negative;
  int negative_widest;
  // Rows that depart from the rule: the spaces before a one-digit value in
  // an entry without sign, and before a one-digit negative value in a
  // signed entry; -1 where the rule holds.
  int one_digit_absolute = -1;
  int one_digit_negative = -1;
};

std::string FormatIntField(int32_t value, EntryMode mode, const IntFieldFormat& format);

// FormatIntField of the value's integer part in `kFormat`, as a panel
// field's formatter.
template <const IntFieldFormat& kFormat>
std::string FormatIntFieldIn(double value, EntryMode mode) {
  return FormatIntField(static_cast<int32_t>(value), mode, kFormat);
}

// A value without padding: "%+d" for a positive number in a signed entry,
// else "%d".
std::string FormatPlainInt(int32_t value, EntryMode mode);

// The frequency field, ending in "Hz".
std::string FormatFrequency(double value, EntryMode mode);

}  // namespace models
