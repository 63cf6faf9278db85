/*
 * Binds the pins of a 6800-style bus and, on each call of the step, queues a record when a write
 * cycle is seen. Bind comes before Receive, which works on the pins and the list set up there.
 */
#include "models/common/bus_6800.h"

#include "models/common/model_pins.h"
#include "models/common/model_step.h"

namespace models {

void Bus6800::Bind(ICOMPONENT* component, std::span<const char* const, 8> data_names,
                   const char* select_name, const char* read_write_name) {
  BindPinsByName(component, data, data_names);
  BindPinsByName(component, &select, {select_name});
  BindPinsByName(component, &read_write, {read_write_name});
  BindPinsByName(component, &enable, {"E"});
  AppendToBus(component, &bus.list(), data, 8);
}

void Bus6800::Receive(ICOMPONENT* component) {
  if (HasWriteCycle(component, &enable, &read_write, kReadLevel6800)) {
    QueueBusCycle(component, &bus.list(), &select, 1);
  }
}

}  // namespace models
