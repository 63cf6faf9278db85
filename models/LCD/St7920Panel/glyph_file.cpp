/*
 * Loads the start of a glyph file into memory once, so that glyph reads need no file access and
 * cannot fail.
 */
#include "models/LCD/St7920Panel/glyph_file.h"

#include <cstdio>
#include <memory>

void CGlyphFile::Open(const std::string& path, size_t reach) {
  bytes_.assign(reach, 0);
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  const size_t read = file ? std::fread(bytes_.data(), 1, reach, file.get()) : 0;
  // Shrinks to the bytes actually read, 0 if the open failed.
  bytes_.resize(read);
}

void CGlyphFile::Read(int64_t offset, uint8_t* out, size_t count) const {
  const int64_t size = static_cast<int64_t>(bytes_.size());
  for (size_t i = 0; i < count; ++i) {
    const int64_t at = offset + static_cast<int64_t>(i);
    out[i] = at >= 0 && at < size ? bytes_[static_cast<size_t>(at)] : 0;
  }
}
