// The period the host gives a model's interval calls: a model's wish from
// GetInterval rounded up to 1, 10, 100 or 1000 ms.
#pragma once

#include "sdk/types.h"

// 1 for 1, 10 for 2 to 10, 100 for 11 to 100, 1000 above; 0 for a wish of 0
// or less, which asks for no interval calls.
INT PeriodBucket(INT interval);
