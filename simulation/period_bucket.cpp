#include "simulation/period_bucket.h"

INT PeriodBucket(INT interval) {
  if (interval < 1) return 0;
  if (interval < 2) return 1;
  if (interval < 11) return 10;
  if (interval < 101) return 100;
  return 1000;
}
