// TwinSed1520PanelA: the 141 x 16 dot graphic LCD module with two SED1520-class drivers, drawing its lit dots only.
#pragma once

#include "models/common/twin_sed1520_panel.h"

inline constexpr TwinSed1520Variant kTwinSed1520PanelA = {16, {61, 80}, 16.7, 13.8, 10, 0, false, {2, 4}, {16, 16}, {true, false}};

class CTwinSed1520PanelA final : public CTwinSed1520Panel {
 public:
  CTwinSed1520PanelA() : CTwinSed1520Panel(kTwinSed1520PanelA) {}
};
