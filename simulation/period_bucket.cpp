/*
 * Tests rising bounds in turn; above 1000 the result is shorter than the interval, as 5000 gives
 * 1000.
 */
#include "simulation/period_bucket.h"

int32_t PeriodBucket(int32_t interval) {
  if (interval < 1) return 0;
  if (interval == 1) return 1;
  if (interval <= 10) return 10;
  if (interval <= 100) return 100;
  return 1000;
}
