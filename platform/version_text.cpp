#include "platform/version_text.h"

#include "platform/format.h"

std::wstring GetVersionText() {
  return platform::FormatW(L"%u.%02u.%02u", KESTROLIN_VERSION_MAJOR, KESTROLIN_VERSION_MINOR,
                           KESTROLIN_VERSION_BUILD);
}
