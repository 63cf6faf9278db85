/*
 * Cleans a copy of the text unit by unit, keeping its length, before the platform layer converts
 * it.
 */
#include "schematic/display_text.h"

#include "platform/text_convert.h"

std::string DisplayUtf8(std::wstring_view text) {
  std::wstring clean(text);
  for (wchar_t& c : clean) {
    const auto value = static_cast<uint32_t>(c);
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) c = 0xFFFD;
  }
  return platform::WideToUtf8(clean);
}
