// What the link keeps of the connected module: its identification block
// (the answer to command 0x22) and its information block (0x44), each the
// 64 bytes of the answering report in bytes 0 to 63, all zero until then.
#pragma once

#include <array>
#include <cstdint>

struct RemoteModuleInfo {
  std::array<uint8_t, 65> IdentBlock{};
  std::array<uint8_t, 65> InfoBlock{};
};
