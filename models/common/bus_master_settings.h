// The properties that every bus master reads the same way: its two delays,
// the bit count of the serial masters, the language and display switches and
// the busy or status mask.
#pragma once

#include <cstdint>

#include "sdk/icomponent.h"

namespace models {

// d1, the delay between two pin changes, and d2, the delay after a whole
// record, each the low 20 bits of its decimal property; 0 when absent.
struct MasterDelays {
  INT d1 = 0;
  INT d2 = 0;
};

inline constexpr INT kFirstDelayProperty = 100;
inline constexpr INT kSecondDelayProperty = 101;
inline constexpr INT kBitCountProperty = 102;

MasterDelays ReadMasterDelays(ICOMPONENT* component);

// The bit count N of decimal property 102, clamped to 1 .. `top`; `start`
// stands when the property is absent, and is clamped too.
INT ReadBitCount(ICOMPONENT* component, INT start, INT top);

// 1 when the text property is "中文": the Chinese texts; else the English.
bool ReadChineseSwitch(ICOMPONENT* component, INT id);

// 1 when the text property is "二": values shown in base 2; else in
// hexadecimal.
bool ReadBase2Switch(ICOMPONENT* component, INT id);

// The low 8 bits of the text property read as a hexadecimal number, leading
// digits only; 0 when it is absent or holds no hexadecimal digits.
uint8_t ReadStatusMask(ICOMPONENT* component, INT id);

// The hexadecimal property's colour, or `absent` when there is none.
COLORREF ReadColourOr(ICOMPONENT* component, INT id, COLORREF absent);

}  // namespace models
