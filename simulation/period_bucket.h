// The period a model's wanted interval is rounded up to.
#pragma once

#include <cstdint>

// 1 for 1 ms, 10 for 2 to 10, 100 for 11 to 100, 1000 above 100; 0 for a
// wanted interval below 1 (the model asks for none).
int32_t PeriodBucket(int32_t interval);
