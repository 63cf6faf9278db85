// One report buffer for the remote module: 65 bytes, of which byte 0 stays 0
// and bytes 1 to 64 hold items [length, class, command, data...].
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct REMOTEPACKET {
  static constexpr size_t kSize = 65;

  // Index of the next byte to write or read.
  uint32_t position = 1;
  // 1 while the buffer holds no report still to be decoded.
  int32_t count = 1;
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kSize, 0);
};
