// Median-cut reduction of a picture to at most 256 colours over a 15-bit
// colour histogram, for storing bitmaps as palette PNG files.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "schematic/pixel_image.h"

struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const PaletteEntry&) const = default;
};

// A picture as palette indices, one byte a pixel, rows top first.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> indices;
  std::array<PaletteEntry, 256> palette{};  // entries from paletteCount on are black
  int paletteCount = 0;
};

class CColourQuantizer {
 public:
  // Indices and palette of `image` (which must have pixels). Large: keep the
  // quantizer off the stack.
  IndexedImage QuantizeTo256(const CPixelImage& image);

 private:
  static constexpr int kCellCount = 32768;
  static constexpr int kMaxBoxes = 256;
  static constexpr int kNone = -1;

  // One 15-bit colour; `next` links the cells of one box.
  struct ColourCell {
    uint8_t r5 = 0, g5 = 0, b5 = 0;
    uint8_t paletteIndex = 0;
    int count = 0;
    int next = kNone;
  };

  // Bounds per channel (red, green, blue) on the 8-bit scale, upper bound =
  // min + range; `first` heads the box's list of cells.
  struct ColourBox {
    uint8_t min[3] = {0, 0, 0};
    uint8_t range[3] = {255, 255, 255};
    int cellCount = 0;
    int pixelCount = 0;
    int first = kNone;
  };

  // Splits boxes until there are `wanted` or no box has two cells.
  void MedianCutSplit(int wanted, int& boxCount);
  void SplitBox(ColourBox& box, ColourBox& newBox, int channel);
  uint8_t ChannelValue(int cell, int channel) const;
  PaletteEntry BoxMean(const ColourBox& box) const;

  std::array<ColourCell, kCellCount> cells_;
  std::array<ColourBox, kMaxBoxes> boxes_;
};
