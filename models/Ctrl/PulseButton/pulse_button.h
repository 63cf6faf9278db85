// PulseButton: the button that sends a train of pulses on pin "1" on each press.
#pragma once

#include "models/common/key_switch.h"

class CPulseButton final : public CKeySwitch<kPulseButton> {};
