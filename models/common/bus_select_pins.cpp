/*
 * Decides which host bus a display controller uses, from a property or from strap pin levels, and
 * tracks its chip select. Bind fills both bus lists before it reads the straps, because that
 * reading works on the list.
 */
#include "models/common/bus_select_pins.h"

#include "models/common/model_pins.h"
#include "models/common/model_text.h"

namespace models {

uint8_t ReadBusProperty(ICOMPONENT* component, INT id) {
  static constexpr WordChoice kBusWords[] = {
      {"SPI4", kBusSpi4}, {"8080", kBus8080}, {"6800", kBus6800}, {"I2C", kBusI2c}};
  return static_cast<uint8_t>(ReadWordChoice(component, id, kBusWords, kBusSpi3));
}

uint8_t ReadStrappedBus(ICOMPONENT* component, PINLIST* bs_pins, uint8_t otherwise) {
  constexpr UINT64 kAllThree = 7;
  UINT64 remote = 0;
  component->GetBusRemoteMask(&remote, bs_pins, TRUE);
  // One strap off a remote pin is enough to fall back, before any level is read: a mask of 5 lacks
  // BS1.
  if ((remote & kAllThree) != kAllThree) return otherwise;
  UINT64 levels = 0;
  component->ReadBus(&levels, bs_pins);
  // BS0 is bit 0, so BS2 and BS1 high with BS0 low read as 6.
  switch (levels & kAllThree) {
    case 0:
      return kBusSpi4;
    case 1:
      return kBusSpi3;
    case 2:
      return kBusI2c;
    case 4:
      return kBus6800;
    case 6:
      return kBus8080;
    default:
      return otherwise;
  }
}

uint8_t StrappedBusPins::Bind(ICOMPONENT* component, uint8_t otherwise) {
  BindPinsByName(component, control, {"CS#", "RES#", "D/C#", "R/W#", "E/RD#"});
  BindPinsByName(component, data, {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"});
  BindPinsByName(component, bs, {"BS0", "BS1", "BS2"});
  AppendToBus(component, &data_bus.list(), data, 8);
  AppendToBus(component, &bs_bus.list(), bs, 3);
  return ReadStrappedBus(component, &bs_bus.list(), otherwise);
}

void SelectWithReset(ICOMPONENT* component, PINSTATE* cs, PINSTATE* reset, int32_t& selected) {
  BYTE cs_level = 0;
  if (!component->ReadPinKind4(&cs_level, cs)) return;
  BYTE reset_level = 0;
  // RES# is read only while CS# is low, and a failed read of it deselects the chip.
  selected = cs_level == 0 && component->ReadPinKind4(&reset_level, reset) && reset_level == 1
                 ? 1
                 : 0;
}

}  // namespace models
