#include "schematic/bmp_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include "schematic/little_endian.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint16_t kBmpType = 0x4D42;  // "BM"
constexpr uint32_t kUncompressed = 0;  // BI_RGB
constexpr uint32_t kRle8 = 1;          // BI_RLE8
constexpr uint32_t kRle4 = 2;          // BI_RLE4
constexpr uint32_t kBitFields = 3;     // BI_BITFIELDS
constexpr size_t kMasksSize = 12;      // red, green and blue masks
// The most pixels a byte of run-length coded data is taken to cover: a run
// of 255 pixels takes two bytes, the rest is room for jumps.
constexpr uint64_t kMaxRlePixelsPerByte = 512;

struct DibHeader {
  int32_t width;
  int32_t height;
  uint16_t bitCount;
  uint32_t compression;
  uint32_t sizeImage;
  uint32_t colourCount;
};

DibHeader ParseHeader(const uint8_t* info) {
  return {ReadI32(info + 4),  ReadI32(info + 8),  ReadU16(info + 14),
          ReadU32(info + 16), ReadU32(info + 20), ReadU32(info + 32)};
}

// Bytes of one row: bits rounded up to a multiple of 32.
uint64_t RowBytes(int32_t width, uint16_t bitCount) {
  return (uint64_t(width) * bitCount + 31) / 32 * 4;
}

uint32_t PaletteColour(const uint8_t* entry) {
  return uint32_t(entry[2]) << 16 | uint32_t(entry[1]) << 8 | entry[0];
}

// The channel of `pixel` under `mask`, widened to 8 bits by repeating its
// bits (a 5-bit 31 gives 255).
uint32_t MaskedChannel(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const uint32_t field = mask >> shift;
  const int width = std::bit_width(field);
  const uint32_t value = (pixel >> shift) & field;
  if (width >= 8) return value >> (width - 8);
  uint64_t widened = 0;
  int filled = 0;
  for (; filled < 8; filled += width) widened = widened << width | value;
  return uint32_t(widened >> (filled - 8));
}

struct ChannelMasks {
  uint32_t red, green, blue;
};

// The masks that 16-bit pixels without bit fields follow: 5-5-5.
constexpr ChannelMasks kRgb555{0x7C00, 0x03E0, 0x001F};
constexpr ChannelMasks kRgb888{0xFF0000, 0x00FF00, 0x0000FF};

uint32_t MaskedColour(uint32_t pixel, const ChannelMasks& masks) {
  return MaskedChannel(pixel, masks.red) << 16 | MaskedChannel(pixel, masks.green) << 8 |
         MaskedChannel(pixel, masks.blue);
}

// Run-length coded 8- or 4-bit rows, bottom-up: pairs of (count, index)
// repeat an index (4-bit: two alternating indices); a 0 count escapes: 0 ends
// the row, 1 the picture, 2 moves right and up by the next two bytes, 3 and
// more give that many literal indices padded to a 16-bit boundary. Pixels
// never written stay black; codes past the picture's edges are dropped.
void DecodeRle(const uint8_t* bits, size_t size, bool fourBit,
               const std::array<uint32_t, 256>& palette, CPixelImage& out) {
  const int64_t width = out.Width(), height = out.Height();
  int64_t x = 0, row = 0;  // row 0 is the bottom one
  const auto put = [&](unsigned index) {
    if (x < width && row < height) out.SetPixel(int(x), int(height - 1 - row), palette[index]);
    ++x;
  };
  size_t at = 0;
  while (at + 2 <= size && row < height) {
    const unsigned count = bits[at], code = bits[at + 1];
    at += 2;
    if (count > 0) {
      for (unsigned i = 0; i < count; ++i) put(fourBit ? (i & 1 ? code & 15 : code >> 4) : code);
    } else if (code == 0) {
      x = 0;
      ++row;
    } else if (code == 1) {
      return;
    } else if (code == 2) {
      if (at + 2 > size) return;
      x += bits[at];
      row += bits[at + 1];
      at += 2;
    } else {
      const size_t bytes = fourBit ? (code + 1) / 2 : code;
      if (at + bytes > size) return;
      for (unsigned i = 0; i < code; ++i)
        put(fourBit ? (i & 1 ? bits[at + i / 2] & 15 : bits[at + i / 2] >> 4) : bits[at + i]);
      at += (bytes + 1) & ~size_t(1);
    }
  }
}

}  // namespace

bool DecodeDib(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize,
               CPixelImage& out, PixelLimit& limit) {
  if (infoSize < kInfoHeaderSize) return false;
  const uint32_t headerSize = ReadU32(info);
  if (headerSize < kInfoHeaderSize || headerSize > infoSize) return false;
  const DibHeader h = ParseHeader(info);
  const uint16_t c = h.bitCount;
  if (c != 1 && c != 4 && c != 8 && c != 16 && c != 24 && c != 32) return false;
  const bool rle = (h.compression == kRle8 && c == 8) || (h.compression == kRle4 && c == 4);
  const bool bitFields = h.compression == kBitFields && (c == 16 || c == 32);
  if (h.compression != kUncompressed && !rle && !bitFields) return false;
  const bool topDown = h.height < 0;
  if (rle && topDown) return false;
  const int64_t height = std::abs(int64_t(h.height));
  if (h.width < 1 || h.width > CPixelImage::kMaxSide || height < 1 ||
      height > CPixelImage::kMaxSide || !limit.Allows(uint64_t(h.width), uint64_t(height)))
    return false;

  // Bit-field masks sit where a longer header keeps them, right after the
  // 40-byte one; the colour table follows the header and the masks. Both
  // must lie inside `info`.
  ChannelMasks masks = c == 16 ? kRgb555 : kRgb888;
  const uint64_t masksAfterHeader = bitFields && headerSize == kInfoHeaderSize ? kMasksSize : 0;
  if (bitFields) {
    if (kInfoHeaderSize + kMasksSize > infoSize) return false;
    masks = {ReadU32(info + 40), ReadU32(info + 44), ReadU32(info + 48)};
  }
  const uint64_t colours = h.colourCount != 0 ? h.colourCount : (c <= 8 ? 1u << c : 0u);
  if (headerSize + masksAfterHeader + colours * 4 > infoSize) return false;
  std::array<uint32_t, 256> palette{};
  const uint8_t* table = info + headerSize + masksAfterHeader;
  for (uint64_t i = 0; i < std::min<uint64_t>(colours, palette.size()); ++i)
    palette[i] = PaletteColour(table + 4 * i);

  if (rle) {
    // Runs and jumps let a few bytes claim a picture of any size; a picture
    // far larger than its data could fill is refused, as a huge allocation
    // for a tiny file would be.
    if (uint64_t(h.width) * uint64_t(height) > kMaxRlePixelsPerByte * bitsSize) return false;
    if (!out.Create(h.width, int(height))) return false;
    DecodeRle(bits, bitsSize, c == 4, palette, out);
    return true;
  }
  const uint64_t rowBytes = RowBytes(h.width, c);
  if (rowBytes * uint64_t(height) > bitsSize) return false;
  if (!out.Create(h.width, int(height))) return false;

  for (int64_t fileRow = 0; fileRow < height; ++fileRow) {
    const uint8_t* src = bits + fileRow * rowBytes;
    const int y = int(topDown ? fileRow : height - 1 - fileRow);
    for (int x = 0; x < h.width; ++x) {
      uint32_t rgb;
      switch (c) {
        case 1:
          rgb = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
          break;
        case 4:
          rgb = palette[(src[x >> 1] >> (x & 1 ? 0 : 4)) & 15];
          break;
        case 8:
          rgb = palette[src[x]];
          break;
        case 16:
          rgb = MaskedColour(ReadU16(src + 2 * x), masks);
          break;
        case 32:
          rgb = MaskedColour(ReadU32(src + 4 * size_t(x)), masks);
          break;
        default:
          rgb = PaletteColour(src + size_t(x) * 3);
          break;
      }
      out.SetPixel(x, y, rgb);
    }
  }
  return true;
}

bool ReadBmp(const uint8_t* bytes, size_t size, CPixelImage& out, PixelLimit& limit) {
  if (size < kFileHeaderSize + kInfoHeaderSize || ReadU16(bytes) != kBmpType) return false;
  const uint32_t offBits = ReadU32(bytes + 10);
  if (offBits < kFileHeaderSize + kInfoHeaderSize || offBits > size) return false;
  const uint8_t* info = bytes + kFileHeaderSize;
  if (ReadU32(info) != kInfoHeaderSize) return false;

  // The pixel bytes: the header's image size, or the rows' size when it is 0.
  // A run-length coded picture cannot be sized from its rows.
  const DibHeader h = ParseHeader(info);
  uint64_t imageSize = h.sizeImage;
  if (imageSize == 0 && h.compression != kUncompressed && h.compression != kBitFields) return false;
  if (imageSize == 0) imageSize = RowBytes(h.width, h.bitCount) * std::abs(int64_t(h.height));
  if (imageSize > size - offBits) return false;
  return DecodeDib(info, offBits - kFileHeaderSize, bytes + offBits, imageSize, out, limit);
}
