// Binding a model's pin handles in Setup. Results are not tested: a pin the
// symbol lacks leaves its handle empty, and every read of it reports no pin.
#pragma once

#include <initializer_list>
#include <span>

#include "sdk/containers.h"
#include "sdk/icomponent.h"

namespace models {

// Binds pins[i] to the pin named names[i] (GBK names, converted by the host).
void BindPinsByName(ICOMPONENT* component, PINSTATE* pins,
                    std::initializer_list<const char*> names);
void BindPinsByName(ICOMPONENT* component, PINSTATE* pins, std::span<const char* const> names);

// Binds pins[0 .. count-1] to the pins numbered "1" .. count.
void BindPinsByNumber(ICOMPONENT* component, PINSTATE* pins, int count);

// Whether the handle received a pin of the symbol: its number text is not
// empty.
bool HasPinNumber(ICOMPONENT* component, const PINSTATE& pin);

// Appends pins[0 .. count-1] to the bus, lowest bit first.
void AppendToBus(ICOMPONENT* component, PINLIST* bus, PINSTATE* pins, int count);

}  // namespace models
