// A glyph file of the graphic LCD model, read once when it is opened. A glyph
// read takes the file's bytes where the file has them and 0 (a blank dot row)
// wherever it has none: before its start, past its end, or throughout when
// the file could not be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CGlyphFile {
 public:
  // Reads at most `reach` bytes from the start of the file at `path` (UTF-8),
  // the most that any glyph read can use; a file that cannot be read counts
  // as empty.
  void Open(const std::string& path, size_t reach);
  // Copies `count` bytes from byte `offset` of the file into `out`.
  void Read(int64_t offset, uint8_t* out, size_t count) const;

 private:
  std::vector<uint8_t> bytes_;
};
