/*
 * Turns a number into the text of a panel field: leading spaces, then the number itself. The entry
 * mode picks the padding and decides whether a positive number gets a plus sign. Integer padding
 * is computed from the digit count, while frequency padding is looked up in tables of thresholds,
 * with separate tables for the two sides of zero in a signed entry. Nothing is kept between calls.
 */
#include "models/common/panel_formats.h"

#include <algorithm>
#include <cstdlib>

#include "platform/format.h"

namespace models {

namespace {

int DigitCount(int32_t value) {
  // Widened first because the magnitude of -2147483648 does not fit in 32 bits. Zero skips the
  // loop and counts as one digit.
  long long magnitude = std::llabs(static_cast<long long>(value));
  int digits = 1;
  while (magnitude >= 10) {
    magnitude /= 10;
    ++digits;
  }
  return digits;
}

// A negative count gives no spaces; cast to size_t unclamped, it would ask for an enormous string.
std::string Spaces(int count) { return std::string(static_cast<size_t>(std::max(count, 0)), ' '); }

// With count 20 and widest 5, three digits leave 20 - 6 = 14 spaces; seven digits are capped at
// five and leave 10.
int Padded(int count, int digits, int widest) { return count - 2 * std::min(digits, widest); }

// A frequency row: the spaces before the number for values that reach
// `from` (exceed it, for the rows of negative values); the rows are tried in
// order and the last takes what the others leave.
struct FrequencyRow {
  double from;
  int spaces;
};

// The first match wins, so the thresholds before the last row must run from high to low. The last
// row's own threshold has no effect, since its spaces are returned either way.
template <size_t N>
int RowSpaces(const FrequencyRow (&rows)[N], double value, bool strict) {
  for (const FrequencyRow& row : rows) {
    if (strict ? value > row.from : value >= row.from) return row.spaces;
  }
  return rows[N - 1].spaces;
}

constexpr FrequencyRow kShownRows[] = {{1e7, 0}, {1e6, 2}, {1e5, 3}, {1e4, 4},
                                       {1e3, 5}, {1e2, 6}, {10, 7},  {0, 8}};
constexpr FrequencyRow kAbsoluteRows[] = {{1e7, 6},  {1e6, 8},  {1e5, 9}, {1e4, 10},
                                          {1e3, 11}, {1e2, 12}, {10, 13}, {0, 14}};
constexpr FrequencyRow kPositiveRows[] = {{1e8, 0},  {1e7, 4},  {1e6, 6},  {1e5, 8}, {1e4, 9},
                                          {1e3, 10}, {1e2, 11}, {10, 12}, {0, 13}};
constexpr FrequencyRow kNonPositiveRows[] = {{-10, 14},  {-1e2, 13}, {-1e3, 12}, {-1e4, 11},
                                             {-1e5, 10}, {-1e6, 9},  {-1e7, 7},  {0, 5}};

}  // namespace

std::string FormatIntField(int32_t value, EntryMode mode, const IntFieldFormat& format) {
  const int digits = DigitCount(value);
  int spaces = 0;
  bool sign = false;
  switch (mode) {
    case EntryMode::kShown:
      spaces = Padded(format.shown, digits, format.shown_widest);
      break;
    case EntryMode::kAbsolute:
      spaces = digits == 1 && format.one_digit_absolute >= 0
                   ? format.one_digit_absolute
                   : Padded(format.absolute, digits, format.absolute_widest);
      break;
    case EntryMode::kRelative:
      if (value > 0) {
        spaces = Padded(format.positive, digits, format.positive_widest);
        sign = true;
      } else if (value == 0) {
        spaces = format.zero;
      } else {
        spaces = digits == 1 && format.one_digit_negative >= 0
                     ? format.one_digit_negative
                     : Padded(format.negative, digits, format.negative_widest);
      }
      break;
  }
  return Spaces(spaces) + platform::FormatC(sign ? "%+d" : "%d", value);
}

std::string FormatPlainInt(int32_t value, EntryMode mode) {
  return platform::FormatC(mode == EntryMode::kRelative && value > 0 ? "%+d" : "%d", value);
}

std::string FormatFrequency(double value, EntryMode mode) {
  switch (mode) {
    case EntryMode::kShown:
      return Spaces(RowSpaces(kShownRows, value, false)) + platform::FormatC("%11.3fHz", value);
    case EntryMode::kAbsolute:
      // The widest row, "%  11.3fHz": the space flag puts a blank where a
      // sign would go.
      if (value >= 1e8) return platform::FormatC("% 11.3fHz", value);
      return Spaces(RowSpaces(kAbsoluteRows, value, false)) + platform::FormatC("%11.3fHz", value);
    case EntryMode::kRelative:
      if (value > 0) {
        return Spaces(RowSpaces(kPositiveRows, value, false)) +
               platform::FormatC("%+11.3fHz", value);
      }
      // Zero comes here too: it is above -10, so it gets 14 spaces and no sign.
      return Spaces(RowSpaces(kNonPositiveRows, value, true)) +
             platform::FormatC("%11.3fHz", value);
  }
  return {};
}

}  // namespace models
