// Writes a palette picture as a PNG file: 8-bit palette indices, always a
// 256-entry palette, and the picture's title, author and description texts.
#pragma once

#include <cstdint>
#include <vector>

#include "schematic/colour_quantizer.h"

// The PNG file into `out`. False, and `out` unchanged, when the picture has
// no pixels or libpng fails.
bool EncodeIndexedPng(const IndexedImage& image, std::vector<uint8_t>& out);
