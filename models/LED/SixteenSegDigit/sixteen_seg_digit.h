// SixteenSegDigit: the sixteen-segment LED digit with a point.
#pragma once

#include "models/common/multi_seg_digit.h"

class CSixteenSegDigit final : public CMultiSegDigit<kSixteenSegDigit> {};
