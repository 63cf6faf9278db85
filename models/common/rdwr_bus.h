// The pins of the two 8080-bus masters: D0-D7 with register select, write
// and read strobes and chip select, all three strobes active low. Read-backs
// sample on RD#.
#pragma once

#include "models/common/pin_bus.h"
#include "models/common/pin_sequence.h"

namespace models {

struct RdWrBus {
  // Setup: binds the pins and the data bus, then sets the start levels
  // without delays: RD# low, CS# high, WR# high, RD# high.
  void Setup(ICOMPONENT* component, PinSequence& queue);

  PINSTATE data[8] = {};
  PINSTATE rs = {};
  PINSTATE wr = {};
  PINSTATE rd = {};
  PINSTATE cs = {};
  PinBus bus;  // D0 .. D7
};

}  // namespace models
