// Max7219CharCell: a 5 x 7 LED dot matrix behind a MAX7219-class driver;
// digit positions 0 to 4 are its five columns of seven dots (bit 7 of each
// byte is kept but not drawn). Its receiver keeps the last 12 bits of a
// frame and queues them at every rising edge of LOAD, also when no bit
// arrived, so only addresses 0 to 15 reach the driver from the pins.
//
// Not modelled: brightness (the intensity register is only listed), DOUT.
#pragma once

#include <cstdint>

#include "models/LED/Max7219/max7219_dot_matrix_model.h"

// Shifts DIN in on every step with samples on CLK, LOAD (low) and DIN; a
// rising edge of LOAD queues the low 12 bits.
struct Max7219TwelveBitReceiver {
  int32_t receiving = 0;
  uint64_t shift = 0;

  void Sample(ICOMPONENT* component, Max7219Pins& pins);
};

struct Max7219CharCellVariant {
  using Receiver = Max7219TwelveBitReceiver;
  static constexpr Max7219DotGeometry kGeometry = {5, 7, 4.2, 8.0, 0.0};
};

using CMax7219CharCell = CMax7219DotMatrix<Max7219CharCellVariant>;
