/*
 * Fills a model's array of pin handles from the component, by name or by number, and adds such
 * handles to a bus.
 */
#include "models/common/model_pins.h"

#include <string>

#include "models/common/model_text.h"

namespace models {

void BindPinsByName(ICOMPONENT* component, PINSTATE* pins,
                    std::initializer_list<const char*> names) {
  // The explicit span selects the other overload; passing the list itself would call this function
  // again.
  BindPinsByName(component, pins, std::span<const char* const>(names.begin(), names.size()));
}

void BindPinsByName(ICOMPONENT* component, PINSTATE* pins, std::span<const char* const> names) {
  for (const char* name : names) component->GetPinByName(pins++, ToWide(name).c_str());
}

void BindPinsByNumber(ICOMPONENT* component, PINSTATE* pins, int count) {
  for (int number = 1; number <= count; ++number) {
    // Pin numbers start at 1 and the array at 0, so pin "8" lands in pins[7].
    component->GetPinByNumber(&pins[number - 1], std::to_wstring(number).c_str());
  }
}

bool HasPinNumber(ICOMPONENT* component, const PINSTATE& pin) {
  // A result of 0 means the number differs from the empty text.
  return pin.number != nullptr && component->IsSameText(pin.number, L"") == 0;
}

void AppendToBus(ICOMPONENT* component, PINLIST* bus, PINSTATE* pins, int count) {
  for (int i = 0; i < count; ++i) component->AddPinToList(bus, &pins[i]);
}

}  // namespace models
