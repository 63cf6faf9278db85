// The write side of the 6800-class parallel bus of the character and graphic
// LCD controllers: eight data pins, the register select (high for display
// data), R/W# (high for a read cycle, which is not taken) and E, whose kind-4
// sample marks one bus cycle. A write cycle queues its byte as a data or a
// command record.
#pragma once

#include <span>

#include "models/common/pin_bus.h"
#include "sdk/icomponent.h"

namespace models {

inline constexpr const char* kDataPinNames[] = {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7"};
inline constexpr const char* kDbPinNames[] = {"DB0", "DB1", "DB2", "DB3",
                                              "DB4", "DB5", "DB6", "DB7"};

struct Bus6800 {
  // Setup: binds the pins by their names on the symbol (E is "E") and lists
  // the data pins on the bus, the first name bit 0.
  void Bind(ICOMPONENT* component, std::span<const char* const, 8> data_names,
            const char* select_name, const char* read_write_name);
  // The step: a write cycle queues the data pins' byte.
  void Receive(ICOMPONENT* component);

  PINSTATE data[8] = {};
  PINSTATE select = {};
  PINSTATE read_write = {};
  PINSTATE enable = {};
  PinBus bus;
};

}  // namespace models
