/*
 * Translates between remote pin numbers and the bits of the module's three port bytes. The image
 * builders and the record decoder reach the table through RemotePortBitMap, which turns away
 * numbers outside 1 to 18 before indexing. Pins arrive as map keys, and an image starts at zero
 * and gathers their bits. The shared state is the atomic module type, which BuildLevelPortImage
 * reads once per call.
 */
#include "remote/remote_port_bits.h"

#include <array>

std::atomic<int32_t> RemoteModuleType{0};

namespace {

// The KP18 module's remote pins are 1 to 18.
constexpr int32_t kPortPinCount = 18;

// Entry pin - 1 belongs to the pin: pin 1 takes bit 0x80 of byte 0, pin 18 bit 0x02 of byte 0. No
// two entries share a bit.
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

void BuildLevelPortImage(std::vector<uint8_t>& out, const std::map<int32_t, int32_t>& levels) {
  out.assign(4, 0);
  if (RemoteModuleType.load() != 1) return;
  RemotePortBit bit;
  for (const auto& [pin, level] : levels) {
    if (level != 0 && RemotePortBitMap(pin, bit)) out[bit.byte] |= bit.mask;
  }
}

void BuildPinSetPortImage(std::vector<uint8_t>& out, const std::map<int32_t, uint8_t>& pins) {
  BuildPortImage(out, pins, [](uint8_t) { return true; });
}

void BuildPinValuePortImage(std::vector<uint8_t>& out, const std::map<int32_t, uint8_t>& pins) {
  BuildPortImage(out, pins, [](uint8_t value) { return value != 0; });
}

bool DecodeRemoteInputRecord(const std::vector<uint8_t>& record, int32_t pin, RemotePinSample& out) {
  if (record.size() != 4 && record.size() != 5) return false;
  switch (record[0]) {
    case 0xF8: out.kind = 1; break;
    case 0xF9: out.kind = 2; break;
    case 0xFA: out.kind = 4; break;
    case 0xFC: out.kind = 8; break;
    default: out.kind = 0; break;
  }
  out.controller = record.size() == 5 ? record[4] : 0;
  RemotePortBit bit;
  // The byte index is at most 2, so the read stays within the shortest record of 4. Pin 5 is {2,
  // 0x80}: the record F9 00 00 80 gives level 1.
  out.level = RemotePortBitMap(pin, bit) && (record[1 + bit.byte] & bit.mask) != 0 ? 1 : 0;
  return true;
}
