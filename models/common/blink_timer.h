// The cursor blink of the LCD models, counted in the host's interval ticks.
#pragma once

#include <cstdint>

#include "sdk/kestrolin_sdk.h"

namespace models {

struct BlinkTimer {
  // Setup: the ticks between two toggles for the run's period (ms), so that
  // the cursor toggles about every half second whatever the period; a period
  // of 0 or less leaves them as they are.
  void Start(INT period) {
    if (period > 100) {
      countdown = 1;
    } else if (period > 10) {
      countdown = 4;
    } else if (period > 1) {
      countdown = 37;
    } else if (period == 1) {
      countdown = 370;
    }
    reload = countdown;
  }

  // IntervalProcess: true on the tick that toggles the blink, every
  // (reload + 1) ticks.
  bool Tick() {
    if (countdown > 0) {
      --countdown;
      return false;
    }
    countdown = reload;
    return true;
  }

  // Ticks until the next toggle, and its reload.
  int32_t countdown = 1;
  int32_t reload = 0;
};

}  // namespace models
