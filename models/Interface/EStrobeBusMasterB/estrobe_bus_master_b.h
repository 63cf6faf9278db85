// EStrobeBusMasterB: the 6800-bus master with a 20-line panel in one colour, redrawn every period.
#pragma once

#include "models/common/estrobe_bus_master.h"

class CEStrobeBusMasterB final : public CEStrobeBusMaster {
 public:
  CEStrobeBusMasterB() : CEStrobeBusMaster({{20, 106, false}, 1}) {}
};
