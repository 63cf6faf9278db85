/*
 * Formats the build's three version numbers in two ways, with and without zero padding.
 */
#include "platform/version_text.h"

#include "platform/format.h"

std::wstring GetVersionText() {
  return platform::FormatVersionText(KESTROLIN_VERSION_MAJOR, KESTROLIN_VERSION_MINOR,
                                     KESTROLIN_VERSION_PATCH);
}

std::wstring GetProductVersionText() {
  return platform::FormatW(L"%u.%u.%u", KESTROLIN_VERSION_MAJOR, KESTROLIN_VERSION_MINOR,
                           KESTROLIN_VERSION_PATCH);
}

namespace platform {

std::wstring FormatVersionText(unsigned major, unsigned minor, unsigned build) {
  // The padding is a minimum width, not a limit: 2, 13, 105 gives "2.13.105".
  return FormatW(L"%u.%02u.%02u", major, minor, build);
}

}  // namespace platform
