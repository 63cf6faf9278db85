#include "remote/remote_port_bits.h"

#include <array>

std::atomic<int32_t> RemoteModuleType{0};

namespace {

// The KP18 module's remote pins are 1 to 18.
constexpr int32_t kPortPinCount = 18;

constexpr std::array<RemotePortBit, kPortPinCount> kPortBits = {{
    {0, 0x80}, {1, 0x04}, {2, 0x08}, {1, 0x02}, {2, 0x80}, {1, 0x20},
    {1, 0x08}, {0, 0x01}, {0, 0x40}, {0, 0x20}, {1, 0x10}, {2, 0x40},
    {2, 0x10}, {1, 0x80}, {1, 0x01}, {1, 0x40}, {0, 0x04}, {0, 0x02},
}};

// Sets the bit of every key 1 to 18 that `take` accepts.
template <typename Take>
void BuildPortImage(std::vector<uint8_t>& out, const std::map<int32_t, uint8_t>& pins, Take take) {
  out.assign(3, 0);
  RemotePortBit bit;
  for (const auto& [pin, value] : pins) {
    if (take(value) && RemotePortBitMap(pin, bit)) out[bit.byte] |= bit.mask;
  }
}

}  // namespace

bool RemotePortBitMap(int32_t pin, RemotePortBit& bit) {
  if (pin < 1 || pin > kPortPinCount) return false;
  bit = kPortBits[pin - 1];
  return true;
}

void BuildPinSetPortImage(std::vector<uint8_t>& out, const std::map<int32_t, uint8_t>& pins) {
  BuildPortImage(out, pins, [](uint8_t) { return true; });
}

void BuildPinValuePortImage(std::vector<uint8_t>& out, const std::map<int32_t, uint8_t>& pins) {
  BuildPortImage(out, pins, [](uint8_t value) { return value != 0; });
}
