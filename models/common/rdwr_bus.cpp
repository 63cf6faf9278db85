/*
 * Ties the bus master's pins to the symbol's pin names, lists D0 to D7 as one bus and gives the
 * strobes their start levels.
 */
#include "models/common/rdwr_bus.h"

#include "models/common/model_pins.h"

namespace models {

void RdWrBus::Setup(ICOMPONENT* component, PinSequence& queue) {
  BindPinsByName(component, data, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"});
  BindPinsByName(component, &rs, {"RS"});
  BindPinsByName(component, &wr, {"WR#"});
  BindPinsByName(component, &rd, {"RD#"});
  BindPinsByName(component, &cs, {"CS#"});
  AppendToBus(component, &bus.list(), data, 8);
  // RD# is low only until the last call below; all three strobes end high, which is inactive.
  queue.Low(rd);
  queue.High(cs);
  queue.High(wr);
  queue.High(rd);
}

}  // namespace models
