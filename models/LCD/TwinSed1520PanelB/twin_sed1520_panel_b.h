// TwinSed1520PanelB: the 122 x 32 dot graphic LCD module with two SED1520-class drivers, drawing every dot.
#pragma once

#include "models/common/twin_sed1520_panel.h"

inline constexpr TwinSed1520Variant kTwinSed1520PanelB = {32, {61, 61}, 18.0, 18.0, -1, 1, true, {4, 4}, {16, 32}, {true, true}};

class CTwinSed1520PanelB final : public CTwinSed1520Panel {
 public:
  CTwinSed1520PanelB() : CTwinSed1520Panel(kTwinSed1520PanelB) {}
};
