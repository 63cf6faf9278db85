#include "models/common/bus_select_pins.h"

namespace models {

std::optional<StrappedBus> ReadStrappedBus(ICOMPONENT* component, PINLIST* bs_pins) {
  constexpr UINT64 kAllThree = 7;
  UINT64 remote = 0;
  component->GetBusRemoteMask(&remote, bs_pins, TRUE);
  if ((remote & kAllThree) != kAllThree) return std::nullopt;
  UINT64 levels = 0;
  component->ReadBus(&levels, bs_pins);
  switch (levels & kAllThree) {
    case 0:
      return StrappedBus::kSpi4;
    case 1:
      return StrappedBus::kSpi3;
    case 2:
      return StrappedBus::kI2c;
    case 4:
      return StrappedBus::k6800;
    case 6:
      return StrappedBus::k8080;
    default:
      return std::nullopt;
  }
}

}  // namespace models
