// Where each of the KP18 module's 18 remote pins sits in the module's three
// port bytes, the port images built from it for the items the host sends (a
// mask image with the bit of every pin of a set, a value image with the bit
// of every pin whose value is not 0, the level image of the start report)
// and the reading of one pin's sample out of an input record.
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

// Four bytes (the fourth always 0) with the bit of every remote pin 1 to 18
// whose level is not 0 set; all zero unless the module is a KP18.
void BuildLevelPortImage(std::vector<uint8_t>& out, const std::map<int32_t, int32_t>& levels);
// Three bytes with the bit of every key 1 to 18 of `pins` set; other keys are
// ignored.
void BuildPinSetPortImage(std::vector<uint8_t>& out, const std::map<int32_t, uint8_t>& pins);
// Three bytes with the bit of every key 1 to 18 whose value is not 0 set.
void BuildPinValuePortImage(std::vector<uint8_t>& out, const std::map<int32_t, uint8_t>& pins);

// One remote pin's sample read out of an input record.
struct RemotePinSample {
  int32_t kind = 0;  // 1, 2, 4 or 8 for the lead bytes 0xF8, 0xF9, 0xFA, 0xFC; else 0
  uint8_t controller = 0;  // the record's fifth byte (a remote pin number), 0 none
  uint8_t level = 0;  // 1 when the pin's bit is set in the port bytes
};

// Reads remote pin `pin`'s sample out of `record` (lead byte, three port
// bytes, for 0xFC a fifth byte). False, with `out` untouched, unless the
// record is 4 or 5 bytes long; a pin outside 1 to 18 reads level 0.
bool DecodeRemoteInputRecord(const std::vector<uint8_t>& record, int32_t pin, RemotePinSample& out);
