/*
 * Builds printf formats whose zero-padded width is the bit count divided by four, rounded up.
 */
#include "models/common/master_hex_format.h"

#include "platform/format.h"

namespace models {

namespace {

int DigitsFor(int bits) { return (bits + 3) / 4; }

}  // namespace

std::string WidthHexFormat(int bits) {
  if (bits <= 4) return "%llXH";
  // The doubled percent leaves one literal percent: 12 bits give "%03llXH".
  return platform::FormatC("%%0%dllXH", DigitsFor(bits));
}

std::string LengthHexFormat(int bits, const char* other) {
  if (bits < 5 || bits > 32) return other;
  return platform::FormatC("%%0%dXH", DigitsFor(bits));
}

}  // namespace models
