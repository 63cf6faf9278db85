// FourteenSegDigit: the fourteen-segment LED digit with a point.
#pragma once

#include "models/common/multi_seg_digit.h"

class CFourteenSegDigit final : public CMultiSegDigit<kFourteenSegDigit> {};
