// The per-pin record of a placed component: what a simulation and the
// remote module's pin assignment need to know of one pin. Records are copied
// by value, strings included.
#pragma once

#include <cstdint>
#include <string>

class CDrawMethod;

struct PINDATA {
  // The component the record was built for; null in records read from a file.
  CDrawMethod* owner = nullptr;
  // The pin's position among the pins of the component's part.
  int32_t index = 0;
  // The row the pin-assignment dialog gives the record.
  int32_t id = 0;
  std::wstring device;  // the component name
  std::wstring reference;  // the reference designator
  std::wstring number;
  std::wstring name;
  int32_t elec = 0;  // electrical type, a position in PinElectricalTypeNames
  int32_t deflevel = 1;  // default level: 0 low, 1 high
  // Drive kind of an output (0 push-pull, 1 open drain) or pull of an input
  // or bidirectional pin (0 floating, 1 pull-up, 2 pull-down); else 0.
  int32_t extra = 0;
  int32_t tnumber = 0;  // the remote-module pin assigned, 0 none
  int32_t ttrigger = 0;  // trigger type, a position in TriggerTypeNames
  int32_t tcontroller = 0;  // serial controller, a position in SerialModeNames
  int32_t tcntlrpin = 0;  // serial role, a position in SerialPinRoleNames
};

// The remote module's pins are numbered 1 to 18; 0 assigns none.
inline constexpr int32_t kRemotePinCount = 18;

inline bool IsRemotePinNumber(int32_t number) { return number >= 1 && number <= kRemotePinCount; }
