// SlideSwitchB: the lever switch, shown only while on, toggling pin "1" on each press.
#pragma once

#include "models/common/key_switch.h"

class CSlideSwitchB final : public CKeySwitch<kSlideSwitchB> {};
