// The user's own pictures for the buttons of user toolbars: the bitmap file
// "UserImages.bmp" of the current folder, a row of 16 x 15 pixel images
// from left to right. The file is optional; one larger than 819200 bytes,
// or one that is no readable bitmap at least one image large, is ignored.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "schematic/pixel_image.h"

inline constexpr size_t kMaxUserImagesFileSize = 819200;
inline constexpr int kUserImageWidth = 16;
inline constexpr int kUserImageHeight = 15;

// The images of `file` in order; none when the file is missing or ignored.
std::vector<CPixelImage> LoadUserImages(const std::filesystem::path& file);
