// The program's version, compiled in from the project version.
#pragma once

#include <string>

// "major.minor.build", the minor and build numbers in two digits
// ("%u.%02u.%02u").
std::wstring GetVersionText();
