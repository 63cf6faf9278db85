// The head of a model's log line: the component's reference designator in
// 【 】, then for controller models the record's value in 【 】. Texts are
// 8-bit GBK like every model text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace models {

// "【<reference>】【0x<value as two upper-case hex digits>】"
std::string FormatLogPrefix(std::string_view reference, uint32_t value);

}  // namespace models
