// Loading a picture file (BMP, PNG or JPEG, told apart by their first bytes)
// into a bitmap, as a running model loads the picture a property names.
#pragma once

#include <cstddef>
#include <string>

#include "schematic/pixel_image.h"
#include "schematic/picture_limits.h"

// Longer files are no pictures a model could use.
inline constexpr size_t kMaxPictureFileBytes = 64u << 20;

// False, with `out` empty, when the path names no regular file, the file
// cannot be read whole or is longer than kMaxPictureFileBytes, or it holds no
// picture that decodes whole within `limit` (which then keeps its size).
bool LoadPictureFile(const std::wstring& path, CPixelImage& out, PixelLimit& limit);
