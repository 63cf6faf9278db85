// DdsTuningWord: the 40-bit control word of a direct digital synthesis chip,
// carried in the low bits of a 64-bit record value. The chip model applies
// it; the loaders and panels that drive the chip build it in this layout.
//
//   bits 0..31   frequency tuning word: output = clock x word / 2^32
//   bit 32, 33   control bits 0 and 1: equal for an output
//   bit 34       power-down: 1 = no output
//   bits 35..39  five-bit phase word
#pragma once

#include <cstdint>

namespace models {

struct DdsTuningWord {
  uint32_t tuning = 0;
  // The value shifted right by 32: the W0 byte (phase, power-down and
  // control bits), with any bits above 39 of a malformed record kept.
  uint64_t w0 = 0;
  int32_t control0 = 0;
  int32_t control1 = 0;
  int32_t power_down = 1;
  int32_t phase = 0;

  static constexpr DdsTuningWord FromValue(uint64_t value) {
    DdsTuningWord word;
    word.tuning = static_cast<uint32_t>(value);
    word.w0 = value >> 32;
    word.control0 = static_cast<int32_t>(value >> 32 & 1);
    word.control1 = static_cast<int32_t>(value >> 33 & 1);
    word.power_down = static_cast<int32_t>(value >> 34 & 1);
    word.phase = static_cast<int32_t>(value >> 35 & 0x1F);
    return word;
  }
};

inline constexpr uint64_t kDdsTuningWordMask = (uint64_t{1} << 40) - 1;
inline constexpr uint64_t kDdsPowerDownBit = uint64_t{1} << 34;

}  // namespace models
