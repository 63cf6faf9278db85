// The colours (COLORREF 0x00BBGGRR) of the pixel words of the colour display
// controllers: each channel is widened to 8 bits by shifting it up and
// filling the freed low bits with the channel's own lowest bits. The other
// way, a picture's colour becomes a pixel word by keeping each channel's
// highest bits.
#pragma once

#include <cstdint>

namespace models {

constexpr uint32_t ColourOfChannels(uint32_t r, uint32_t g, uint32_t b) {
  return b << 16 | g << 8 | r;
}

// RRRRRGGGGGGBBBBB, R5 << 3 | R5 & 7 and so on.
constexpr uint32_t ColourOf565(uint32_t word) {
  const uint32_t r = (word >> 11) & 0x1F;
  const uint32_t g = (word >> 5) & 0x3F;
  const uint32_t b = word & 0x1F;
  return ColourOfChannels(r << 3 | (r & 7), g << 2 | (g & 3), b << 3 | (b & 7));
}

// R6 in bits 17-12, G6 11-6, B6 5-0; each X6 << 2 | X6 & 3.
constexpr uint32_t ColourOf666(uint32_t word) {
  const uint32_t r = (word >> 12) & 0x3F;
  const uint32_t g = (word >> 6) & 0x3F;
  const uint32_t b = word & 0x3F;
  return ColourOfChannels(r << 2 | (r & 3), g << 2 | (g & 3), b << 2 | (b & 3));
}

// RRRGGGBB: R3 << 5 | R3 << 2 | R3 & 3, G likewise, B2 four times.
constexpr uint32_t ColourOf332(uint32_t word) {
  const uint32_t r = (word >> 5) & 7;
  const uint32_t g = (word >> 2) & 7;
  const uint32_t b = word & 3;
  return ColourOfChannels(r << 5 | r << 2 | (r & 3), g << 5 | g << 2 | (g & 3),
                          b << 6 | b << 4 | b << 2 | b);
}

// RRRRGGGGBBBB: each X4 << 4 | X4.
constexpr uint32_t ColourOf444(uint32_t word) {
  const uint32_t r = (word >> 8) & 0xF;
  const uint32_t g = (word >> 4) & 0xF;
  const uint32_t b = word & 0xF;
  return ColourOfChannels(r << 4 | r, g << 4 | g, b << 4 | b);
}

struct Channels {
  uint32_t r, g, b;
};

constexpr Channels ChannelsOf(uint32_t colour) {
  return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

constexpr uint32_t WordOf565(uint32_t colour) {
  const Channels c = ChannelsOf(colour);
  return (c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3);
}

constexpr uint32_t WordOf666(uint32_t colour) {
  const Channels c = ChannelsOf(colour);
  return (c.r >> 2) << 12 | (c.g >> 2) << 6 | (c.b >> 2);
}

constexpr uint32_t WordOf332(uint32_t colour) {
  const Channels c = ChannelsOf(colour);
  return (c.r & 0xE0) | (c.g >> 5) << 2 | (c.b >> 6);
}

constexpr uint32_t WordOf444(uint32_t colour) {
  const Channels c = ChannelsOf(colour);
  return (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4);
}

}  // namespace models
