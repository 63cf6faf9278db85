// Where a digit shows its point: the lower point, a colon or the upper
// point, chosen by a text property of the component.
#pragma once

#include <cstdint>

#include "sdk/icomponent.h"

namespace models {

enum DotStyle : int32_t { kLowerPoint = 0, kColon = 1, kUpperPoint = 2 };

// The dot style the text property `id` chooses: "上小数点" the upper point,
// else "中冒号" the colon, else (also when absent) the lower point.
int32_t ReadDotStyle(ICOMPONENT* component, INT id);

}  // namespace models
