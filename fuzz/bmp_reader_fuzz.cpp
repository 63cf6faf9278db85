// Feeds arbitrary bytes to the bitmap decoder, as a BMP file and as the
// bitmap of a metafile record (the first bytes naming the split between the
// information header and the pixels). Any outcome but a decoded image or a
// refusal is a fault.
#include <cstddef>
#include <cstdint>

#include "schematic/bmp_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPixelImage image;
  ReadBmp(data, size, image);
  if (size >= 2) {
    const size_t split = (static_cast<size_t>(data[0]) << 8 | data[1]) % (size - 1);
    CPixelImage dib;
    DecodeDib(data + 2, split, data + 2 + split, size - 2 - split, dib);
  }
  return 0;
}
