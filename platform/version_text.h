// The program's version as text, from the version the build gives the
// project (major.minor.build).
#pragma once

#include <string>

// "%u.%02u.%02u" of the major, minor and build numbers: 2.1.2 gives "2.01.02".
std::wstring GetVersionText();
// The same numbers as the about box shows them: "2.1.2".
std::wstring GetProductVersionText();

namespace platform {

std::wstring FormatVersionText(unsigned major, unsigned minor, unsigned build);

}  // namespace platform
