// Where each of the KP18 module's 18 remote pins sits in the module's three
// port bytes, and the port images built from it for the items the host
// sends: a mask image with the bit of every pin of a set, a value image with
// the bit of every pin whose value is not 0.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

// The program-wide type of the connected remote module: 1 after the module
// identified itself as the KP18 module, 0 otherwise (at start, and after a
// module of another type answered). Written by the link's handshake, read by
// the item builders and the host's remote-pin tests on any thread.
extern std::atomic<int32_t> RemoteModuleType;

struct RemotePortBit {
  uint8_t byte;  // port byte 0 to 2
  uint8_t mask;  // the pin's bit in that byte
};

// The place of remote pin `pin`; false for a number outside 1 to 18, which
// has no bit.
bool RemotePortBitMap(int32_t pin, RemotePortBit& bit);

// Three bytes with the bit of every key 1 to 18 of `pins` set; other keys are
// ignored.
void BuildPinSetPortImage(std::vector<uint8_t>& out, const std::map<int32_t, uint8_t>& pins);
// Three bytes with the bit of every key 1 to 18 whose value is not 0 set.
void BuildPinValuePortImage(std::vector<uint8_t>& out, const std::map<int32_t, uint8_t>& pins);
