// The host bus of the display controllers that offer several: chosen by a
// text property and, when the bus-select pins BS0, BS1 and BS2 are all on
// remote module pins, by their levels at the start of a run; and the chip
// select of their receivers.
#pragma once

#include <cstdint>

#include "models/common/pin_bus.h"
#include "sdk/containers.h"
#include "sdk/icomponent.h"

namespace models {

enum PanelBus : uint8_t { kBusSpi3 = 0, kBusSpi4 = 1, kBus8080 = 2, kBus6800 = 3, kBusI2c = 4 };

// The bus the text property `id` names: "SPI4", "8080", "6800" or "I2C"
// (letter case and surrounding blanks aside); any other text, an absent
// property too, is 3-wire SPI.
uint8_t ReadBusProperty(ICOMPONENT* component, INT id);

// The bus that BS2 BS1 BS0 (listed in `bs_pins` as BS0, BS1, BS2) choose:
// 0 4-wire SPI, 1 3-wire SPI, 2 I2C, 4 6800, 6 8080; `otherwise` for 3, 5
// and 7 or when a BS pin is not on a remote module pin of the platform.
uint8_t ReadStrappedBus(ICOMPONENT* component, PINLIST* bs_pins, uint8_t otherwise);

// The host-bus pins of such a controller: CS#, RES#, D/C#, R/W#, E/RD#,
// D0..D7 (D0 also the serial clock, D1 the serial data) and BS0..BS2.
struct StrappedBusPins {
  enum Control { kCs, kRes, kDc, kRw, kErd, kControlCount };

  // Binds the pins by name and lists D0..D7 and BS0..BS2 on their buses;
  // answers the bus the straps choose, `otherwise` where they choose none.
  uint8_t Bind(ICOMPONENT* component, uint8_t otherwise);

  PINSTATE control[kControlCount] = {};
  PINSTATE data[8] = {};
  PINSTATE bs[3] = {};
  PinBus data_bus;
  PinBus bs_bus;
};

// When CS# reads (kind 4), the chip is selected exactly while CS# is low and
// RES# reads high; when it does not, `selected` keeps its value.
void SelectWithReset(ICOMPONENT* component, PINSTATE* cs, PINSTATE* reset, int32_t& selected);

}  // namespace models
