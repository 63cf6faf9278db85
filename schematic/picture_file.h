// Loading a picture file (BMP, PNG or JPEG, told apart by their first bytes)
// into a bitmap, as a running model loads the picture a property names.
#pragma once

#include <string>

#include "schematic/pixel_image.h"

// False, with `out` empty, when the path names no regular file or the file
// holds no picture that decodes whole.
bool LoadPictureFile(const std::wstring& path, CPixelImage& out);
