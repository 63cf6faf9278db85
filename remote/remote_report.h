// What travels in the 64-byte reports between the host and the remote
// module, apart from the pin items the components queue: the items of the
// link and of the start and stop reports, the module's answers, the packing
// of one 4-bit code per remote pin, the 40-bit counts, and the two scans the
// link makes of a received report.
//
// In memory a report is a REMOTEPACKET whose byte 0 stays 0; positions 1 to
// 64 hold items [length, type, command, data...] whose length counts the
// whole item, and in reports from the module also input records led by a
// byte of 0x80 or above (0xF8, 0xF9, 0xFA: 4 bytes; 0xFC: 5 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "remote/remote_packet.h"

// Item types.
inline constexpr uint8_t kLinkItemType = 0x01;
inline constexpr uint8_t kStreamItemType = 0x02;
inline constexpr uint8_t kPinItemType = 0x04;
inline constexpr uint8_t kSampleItemType = 0x08;
inline constexpr uint8_t kModuleItemType = 0x10;

// Commands of the link items (type 1) and the stream items (type 2).
inline constexpr uint8_t kModuleTypeCommand = 0x84;
inline constexpr uint8_t kIdentBlockCommand = 0x22;
inline constexpr uint8_t kInfoBlockCommand = 0x44;
inline constexpr uint8_t kStreamStartCommand = 0x81;
inline constexpr uint8_t kStreamStopCommand = 0x88;
inline constexpr uint8_t kReadyCommand = 0x21;

// Commands of the start report's items (type 4).
inline constexpr uint8_t kPinModesCommand = 0x82;
inline constexpr uint8_t kDefaultLevelsCommand = 0x88;
inline constexpr uint8_t kPinTriggersCommand = 0x42;
inline constexpr uint8_t kSamplingIntervalCommand = 0x21;
// Commands of the pin items (type 4) and the sample request (type 8).
inline constexpr uint8_t kPinLevelCommand = 0x84;
inline constexpr uint8_t kPinModeCommand = 0x81;
inline constexpr uint8_t kPortLevelsCommand = 0x11;
inline constexpr uint8_t kPortModeCommand = 0x12;
inline constexpr uint8_t kSampleRequestCommand = 0x82;

// The host's items without data.
inline constexpr std::array<uint8_t, 4> kModuleTypeQuery{0x04, kLinkItemType, kModuleTypeCommand, 0};
inline constexpr std::array<uint8_t, 4> kIdentBlockRequest{0x04, kLinkItemType, kIdentBlockCommand, 0};
inline constexpr std::array<uint8_t, 4> kInfoBlockRequest{0x04, kLinkItemType, kInfoBlockCommand, 0};
inline constexpr std::array<uint8_t, 4> kStreamStartItem{0x04, kStreamItemType, kStreamStartCommand, 0};
inline constexpr std::array<uint8_t, 4> kStreamStopItem{0x04, kStreamItemType, kStreamStopCommand, 0};
// The module's ready acknowledgement.
inline constexpr std::array<uint8_t, 4> kReadyItem{0x04, kStreamItemType, kReadyCommand, 0};

// Lead bytes of the input records.
inline constexpr uint8_t kPeriodicRecord = 0xF8;
inline constexpr uint8_t kChangeRecord = 0xF9;
inline constexpr uint8_t kTriggerRecord = 0xFA;
inline constexpr uint8_t kControllerRecord = 0xFC;

// A fresh report holding `item` from position 1.
REMOTEPACKET PacketWithItem(std::span<const uint8_t> item);

// One 4-bit code per remote pin 1 to 18 (`codes[pin]`, entry 0 unused) in
// nine bytes: byte k holds pin 2k+1 in its low and pin 2k+2 in its high
// half.
std::array<uint8_t, 9> PackPinNibbles(const std::array<uint8_t, 19>& codes);
std::array<uint8_t, 19> UnpackPinNibbles(std::span<const uint8_t, 9> bytes);

// The low 40 bits of `value`, least significant byte first, and back.
std::array<uint8_t, 5> LittleEndian40(uint64_t value);
uint64_t ReadLittleEndian40(std::span<const uint8_t, 5> bytes);

// The handshake's scan for module-type answers [n > 3, 0x01, 0x84, type]:
// from position 1 until a length byte of 0 or an item that would run past
// the report (a lead byte of 0x80 or above counts as such a length).
struct ModuleTypeScan {
  bool kp18 = false;  // an answer of type 1 was found
  bool otherType = false;  // an answer of another type came before it
};
ModuleTypeScan ScanModuleTypeAnswers(const std::vector<uint8_t>& report);

// The link reader's scan for the item [n >= 4, `type`, `command`]: records
// are stepped over (5 bytes for 0xFC, 4 for any other lead byte of 0x80 or
// above); a lead byte below 4 or an item that would run past position 64
// ends the scan.
bool ScanForLinkItem(const std::vector<uint8_t>& report, uint8_t type, uint8_t command);
