// Max7219DotGrid: an 8 x 8 LED dot matrix behind a MAX7219-class driver; the
// driver's eight digit positions are its eight columns of eight dots. It
// receives words like the eight-digit module: the last 16 bits of each
// LOAD-low frame, taken when LOAD is read high.
//
// Not modelled: brightness (the intensity register is only listed), DOUT.
#pragma once

#include <cstdint>

#include "models/LED/Max7219/max7219_dot_matrix_model.h"

struct Max7219DotGridVariant {
  using Receiver = Max7219CountingReceiver<int32_t>;
  static constexpr Max7219DotGeometry kGeometry = {8, 8, 5.0, 5.0, -1.0};
};

using CMax7219DotGrid = CMax7219DotMatrix<Max7219DotGridVariant>;
