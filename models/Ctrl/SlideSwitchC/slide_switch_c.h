// SlideSwitchC: the switch drawn as a plate, toggling pin "1" on each press.
#pragma once

#include "models/common/key_switch.h"

class CSlideSwitchC final : public CKeySwitch<kSlideSwitchC> {};
