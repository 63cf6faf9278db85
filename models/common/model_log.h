// A model's log lines: the head every line starts with, and the lines on
// their way to the component's two logs. Texts are 8-bit GBK like every
// model text; a line is converted to wide text here, once, and the host
// copies it into each log it goes to, so no host string is kept per line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/icomponent.h"

namespace models {

// "【<reference>】【0x<value as two upper-case hex digits>】"
std::string FormatLogPrefix(std::string_view reference, uint32_t value);

// The line to the step log (AddRunLog), to the run-information log
// (AddInfoLog), or to both in the order named.
void AddRunLog(ICOMPONENT* component, const std::string& line);
void AddInfoLog(ICOMPONENT* component, const std::string& line);
void AddRunThenInfoLog(ICOMPONENT* component, const std::string& line);
void AddInfoThenRunLog(ICOMPONENT* component, const std::string& line);

}  // namespace models
