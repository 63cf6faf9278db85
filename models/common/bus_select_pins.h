// The bus-select pins BS0, BS1 and BS2 of the display controllers whose
// interface is chosen by strapping: when all three are on remote module pins,
// their levels choose the bus at the start of a run; otherwise (and for the
// codes that choose no bus) the model keeps the bus its property chose.
#pragma once

#include <optional>

#include "sdk/containers.h"
#include "sdk/icomponent.h"

namespace models {

enum class StrappedBus { kSpi4, kSpi3, kI2c, k6800, k8080 };

// The bus that BS2 BS1 BS0 (listed in `bs_pins` as BS0, BS1, BS2) choose:
// 0 4-wire SPI, 1 3-wire SPI, 2 I2C, 4 6800, 6 8080; none for 3, 5 and 7 or
// when a BS pin is not on a remote module pin of the platform.
std::optional<StrappedBus> ReadStrappedBus(ICOMPONENT* component, PINLIST* bs_pins);

}  // namespace models
