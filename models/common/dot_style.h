// The choice words of the LED digit and dot models, each a text property of
// the component: where a digit shows its point (the lower point, a colon or
// the upper point), and whether its LEDs share their anodes.
#pragma once

#include <cstdint>

#include "sdk/icomponent.h"

namespace models {

enum DotStyle : int32_t { kLowerPoint = 0, kColon = 1, kUpperPoint = 2 };

// The dot style the text property `id` chooses: "上小数点" the upper point,
// else "中冒号" the colon, else (also when absent) the lower point.
int32_t ReadDotStyle(ICOMPONENT* component, INT id);

// The polarity the text property `id` chooses: "共阳" (common anode) 0, a
// low line lights its LED; any other text (also when absent) 1, a high line
// does.
int32_t ReadPolarity(ICOMPONENT* component, INT id);

}  // namespace models
