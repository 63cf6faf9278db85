// The truth tables of the two logic chips the DecoderMuxChip model
// evaluates, as in their datasheets.
#pragma once

#include <cstdint>

namespace logic {

// 74HC138 3-to-8 line decoder: outputs Y0#..Y7# in bits 0..7. Enabled (E1#
// and E2# low, E3 high) it pulls the output of the address A2..A0 low;
// otherwise every output is high.
constexpr uint8_t Decode74HC138(uint32_t address, int e1_n, int e2_n, int e3) {
  if (e1_n != 0 || e2_n != 0 || e3 == 0) return 0xFF;
  return static_cast<uint8_t>(0xFF & ~(1u << (address & 7)));
}

// 74HC151 8-input multiplexer: Y is the input I0..I7 that S2..S0 selects
// while E# is low, and low while E# is high; Y# is its inverse.
constexpr int Select74HC151(uint32_t inputs, uint32_t select, int enable_n) {
  if (enable_n != 0) return 0;
  return static_cast<int>(inputs >> (select & 7) & 1);
}

}  // namespace logic
