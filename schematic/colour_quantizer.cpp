/*
 * Counts the picture's pixels in 15-bit colour cells, then splits the list of used cells into
 * boxes until there are 256 or none can be split; each box becomes one palette entry. The cell
 * array carries the state between the steps: first the counts, then the `next` links of the boxes,
 * then the palette index that the second pass over the pixels looks up.
 */
#include "schematic/colour_quantizer.h"

#include <algorithm>

namespace {

int CellOf(uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // Five bits a channel: 0xFF8040 gives 31 << 10 | 16 << 5 | 8 = 32264.
  return int((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
}

// A palette channel: the low three bits are set when bit 3 is, so that the
// 5-bit scale reaches 255.
uint8_t PaletteChannel(int sum, int cellCount) {
  // Multiplying before dividing keeps the fraction: a sum of 61 over 2 cells gives 244, which
  // lacks bit 3 and stays, while 62 over 2 gives 248, raised to 255.
  const uint8_t value = uint8_t(8 * sum / cellCount);
  return (value & 8) ? uint8_t(value | 7) : value;
}

}  // namespace

uint8_t CColourQuantizer::ChannelValue(int cell, int channel) const {
  const ColourCell& c = cells_[cell];
  return channel == 0 ? c.r5 : channel == 1 ? c.g5 : c.b5;
}

IndexedImage CColourQuantizer::QuantizeTo256(const CPixelImage& image) {
  IndexedImage result;
  result.width = image.Width();
  result.height = image.Height();
  result.indices.resize(size_t(result.width) * size_t(result.height));

  // The full reset lets one quantizer serve several pictures, and the kNone links end the list
  // built below.
  for (int i = 0; i < kCellCount; ++i)
    cells_[i] = {uint8_t(i >> 10), uint8_t((i >> 5) & 31), uint8_t(i & 31), 0, 0, kNone};
  for (int y = 0; y < result.height; ++y)
    for (int x = 0; x < result.width; ++x) ++cells_[CellOf(image.Pixel(x, y))].count;

  // Box 0: every colour present, in increasing cell order.
  boxes_.fill(ColourBox{});
  ColourBox& all = boxes_[0];
  all.pixelCount = result.width * result.height;
  int* link = &all.first;
  for (int i = 0; i < kCellCount; ++i) {
    if (cells_[i].count == 0) continue;
    *link = i;
    link = &cells_[i].next;
    ++all.cellCount;
  }
  int boxCount = 1;
  MedianCutSplit(kMaxBoxes, boxCount);

  for (int k = 0; k < boxCount; ++k) {
    if (boxes_[k].cellCount == 0) continue;
    for (int c = boxes_[k].first; c != kNone; c = cells_[c].next)
      cells_[c].paletteIndex = uint8_t(k);
    result.palette[k] = BoxMean(boxes_[k]);
  }
  size_t p = 0;
  for (int y = 0; y < result.height; ++y)
    for (int x = 0; x < result.width; ++x)
      result.indices[p++] = cells_[CellOf(image.Pixel(x, y))].paletteIndex;
  result.paletteCount = boxCount;
  return result;
}

void CColourQuantizer::MedianCutSplit(int wanted, int& boxCount) {
  while (boxCount < wanted) {
    // The box with two or more cells and the widest range in one channel;
    // ties go to the earlier box, then the earlier channel.
    int chosen = kNone, channel = 0, best = -1;
    for (int b = 0; b < boxCount; ++b) {
      if (boxes_[b].cellCount <= 1) continue;
      for (int ch = 0; ch < 3; ++ch) {
        if (boxes_[b].range[ch] > best) {
          best = boxes_[b].range[ch];
          chosen = b;
          channel = ch;
        }
      }
    }
    // Any range beats the starting -1, so nothing is chosen only when no box has two cells; a
    // picture of few colours then gets a shorter palette.
    if (chosen == kNone) return;
    SplitBox(boxes_[chosen], boxes_[boxCount], channel);
    ++boxCount;
  }
}

void CColourQuantizer::SplitBox(ColourBox& box, ColourBox& newBox, int channel) {
  std::vector<int> order;
  order.reserve(size_t(box.cellCount));
  for (int c = box.first; c != kNone; c = cells_[c].next) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ChannelValue(a, channel) < ChannelValue(b, channel);
  });

  // The lower part: as many cells as fit in half the pixels, at least one,
  // never all.
  const int half = box.pixelCount / 2;
  // With counts 2, 3, 4, 1, half is 5: the lower part takes 2 + 3 and stops before 4. A first cell
  // with more than half the pixels forms the lower part alone.
  int k = 1;
  int lowerSum = cells_[order[0]].count;
  while (k + 1 < box.cellCount && lowerSum + cells_[order[k]].count <= half)
    lowerSum += cells_[order[k++]].count;

  // Chains the whole sorted list, then cuts it after the lower part's last cell.
  for (size_t i = 0; i + 1 < order.size(); ++i) cells_[order[i]].next = order[i + 1];
  cells_[order[size_t(k) - 1]].next = kNone;
  cells_[order.back()].next = kNone;

  const uint8_t oldMin = box.min[channel], oldRange = box.range[channel];
  // The copy hands on the bounds of the other two channels, which are not tightened. If the split
  // channel ran from 0 to 255 and the cut falls between values 15 and 16, the boxes get 0 to 120
  // and 128 to 255.
  newBox = box;
  newBox.first = order[size_t(k)];
  newBox.cellCount = box.cellCount - k;
  newBox.pixelCount = box.pixelCount - lowerSum;
  newBox.min[channel] = uint8_t(8 * ChannelValue(order[size_t(k)], channel));
  newBox.range[channel] = uint8_t(oldMin + oldRange - newBox.min[channel]);

  box.first = order[0];
  box.cellCount = k;
  box.pixelCount = lowerSum;
  box.range[channel] = uint8_t(8 * ChannelValue(order[size_t(k) - 1], channel) - oldMin);
}

// Each cell counts once whatever its pixel count, so this is the mean of the colours present, not
// of the pixels. The box must hold a cell, or PaletteChannel divides by zero.
PaletteEntry CColourQuantizer::BoxMean(const ColourBox& box) const {
  int r = 0, g = 0, b = 0;
  for (int c = box.first; c != kNone; c = cells_[c].next) {
    r += cells_[c].r5;
    g += cells_[c].g5;
    b += cells_[c].b5;
  }
  return {PaletteChannel(r, box.cellCount), PaletteChannel(g, box.cellCount),
          PaletteChannel(b, box.cellCount)};
}
