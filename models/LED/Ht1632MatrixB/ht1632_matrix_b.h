// Ht1632MatrixB: the 32 x 8 dot LED matrix behind an HT1632C-class driver.
#pragma once

#include "models/common/ht1632_matrix.h"

// The first 64 nibbles; 16 N-MOS commons leave columns 24 to 31 out.
inline constexpr Ht1632MatrixVariant kHt1632MatrixB = {64, 2, 1, 0, 48};

class CHt1632MatrixB final : public CHt1632Matrix {
 public:
  CHt1632MatrixB() : CHt1632Matrix(kHt1632MatrixB) {}
};
