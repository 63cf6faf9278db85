/*
 * Builds report buffers, packs pin codes and 40-bit counts, and walks the items of a received
 * report. Both scans start at position 1 and advance by the length byte, but ScanModuleTypeAnswers
 * stops at a lead byte of 0x80 or above, while ScanForLinkItem steps over it as a record. The
 * functions work on their arguments alone and share no state.
 */
#include "remote/remote_report.h"

#include <algorithm>

namespace {

// Positions 1 to 64 of a report; a shorter vector is read as far as it goes.
size_t ReportEnd(const std::vector<uint8_t>& report) {
  return std::min(report.size(), REMOTEPACKET::kSize);
}

}  // namespace

REMOTEPACKET PacketWithItem(std::span<const uint8_t> item) {
  REMOTEPACKET packet;
  // An item over 64 bytes is cut to fit; after a shorter one the rest stays 0, which ends either
  // scan.
  const size_t count = std::min(item.size(), REMOTEPACKET::kSize - 1);
  std::copy_n(item.begin(), count, packet.bytes.begin() + 1);
  return packet;
}

std::array<uint8_t, 9> PackPinNibbles(const std::array<uint8_t, 19>& codes) {
  std::array<uint8_t, 9> bytes{};
  for (size_t k = 0; k < bytes.size(); ++k) {
    // Code 3 for pin 1 and 0xA for pin 2 make byte 0 equal 0xA3.
    bytes[k] = static_cast<uint8_t>((codes[2 * k + 1] & 0x0F) | (codes[2 * k + 2] & 0x0F) << 4);
  }
  return bytes;
}

std::array<uint8_t, 19> UnpackPinNibbles(std::span<const uint8_t, 9> bytes) {
  std::array<uint8_t, 19> codes{};
  for (size_t k = 0; k < bytes.size(); ++k) {
    codes[2 * k + 1] = bytes[k] & 0x0F;
    codes[2 * k + 2] = bytes[k] >> 4;
  }
  return codes;
}

std::array<uint8_t, 5> LittleEndian40(uint64_t value) {
  std::array<uint8_t, 5> bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  return bytes;
}

uint64_t ReadLittleEndian40(std::span<const uint8_t, 5> bytes) {
  uint64_t value = 0;
  // The last byte is the most significant, so it goes in first: 01 02 00 00 00 reads as 0x0201,
  // 513.
  for (size_t i = bytes.size(); i-- > 0;) value = value << 8 | bytes[i];
  return value;
}

ModuleTypeScan ScanModuleTypeAnswers(const std::vector<uint8_t>& report) {
  ModuleTypeScan scan;
  const size_t end = ReportEnd(report);
  for (size_t position = 1; position < end;) {
    const size_t length = report[position];
    // A length of 0 would keep the loop in place forever. The second test keeps the reads below,
    // up to position + 3, inside the report.
    if (length == 0 || position + length > end) break;
    if (length > 3 && report[position + 1] == kLinkItemType &&
        report[position + 2] == kModuleTypeCommand) {
      if (report[position + 3] == 1) {
        scan.kp18 = true;
        break;
      }
      scan.otherType = true;
    }
    position += length;
  }
  return scan;
}

bool ScanForLinkItem(const std::vector<uint8_t>& report, uint8_t type, uint8_t command) {
  const size_t end = ReportEnd(report);
  for (size_t position = 1; position < end;) {
    const uint8_t lead = report[position];
    if (lead >= 0x80) {
      // A record cut off by the report's end needs no test: the position passes the end and the
      // loop stops.
      position += lead == kControllerRecord ? 5 : 4;
      continue;
    }
    // With 65 bytes, an item of 4 at position 61 still fits, since 61 + 4 is not above 65.
    if (lead < 4 || position + lead > end) return false;
    if (report[position + 1] == type && report[position + 2] == command) return true;
    position += lead;
  }
  return false;
}
