// The 16-bit port of the word writer and reader: its pins and the numbered
// lines of their panels; and the four-bit groups, "0000" to "1111", in which
// the masters print values in base 2.
#pragma once

#include <cstdint>

#include "models/common/bus_master_panel.h"
#include "models/common/pin_bus.h"

namespace models {

// The text of a nibble's four bits, most significant first.
const char* NibbleText(unsigned nibble);

// The panel message of a 16-bit word: "[H<counter>] <hex> " or, in base 2,
// "[B<counter>] <four nibble groups>".
void ComposeWordLine(BusMasterPanel& panel, int64_t counter, unsigned word, bool base2);

// Setup: binds D0 .. D15 and appends them to the bus, D0 first.
void BindWideWordPort(ICOMPONENT* component, PINSTATE (&pins)[16], PinBus& bus);

}  // namespace models
