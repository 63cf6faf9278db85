// SlideSwitchA: the switch drawn as a ring and centre, toggling pin "1" on each press.
#pragma once

#include "models/common/key_switch.h"

class CSlideSwitchA final : public CKeySwitch<kSlideSwitchA> {};
