// Ht1632MatrixA: the 24 x 16 dot LED matrix behind an HT1632C-class driver.
#pragma once

#include "models/common/ht1632_matrix.h"

// All 96 nibbles; 8 P-MOS commons leave rows 8 to 15 out.
inline constexpr Ht1632MatrixVariant kHt1632MatrixA = {96, 4, 2, 2, 0};

class CHt1632MatrixA final : public CHt1632Matrix {
 public:
  CHt1632MatrixA() : CHt1632Matrix(kHt1632MatrixA) {}
};
