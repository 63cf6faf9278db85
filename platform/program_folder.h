// The folder of the running program file, where the program finds its
// model, library, font and doc folders.
#pragma once

#include <string>

namespace platform {

// The folder of the running program file with a trailing '/'; empty when it
// cannot be found.
std::wstring GetProgramFolder();

}  // namespace platform
