// EStrobeBusMasterA: the 6800-bus master with a 4-line panel, a colour per line.
#pragma once

#include "models/common/estrobe_bus_master.h"

class CEStrobeBusMasterA final : public CEStrobeBusMaster {
 public:
  CEStrobeBusMasterA() : CEStrobeBusMaster({{4, 109, false}, 0}) {}
};
