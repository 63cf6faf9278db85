// PushKeyA: the push key drawn as a ring and centre, driving pin "1" to its active level while pressed.
#pragma once

#include "models/common/key_switch.h"

class CPushKeyA final : public CKeySwitch<kPushKeyA> {};
