// PushKeyB: the push key drawn as a plate, driving pin "1" to its active level while pressed.
#pragma once

#include "models/common/key_switch.h"

class CPushKeyB final : public CKeySwitch<kPushKeyB> {};
