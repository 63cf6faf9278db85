// Reading a whole file that outside data names (a picture or sound that a
// property gives, a design handed to a tool). Every failure is an answer,
// never an exception or an endless read: a file the kernel cannot read
// (a read error, as /proc/self/mem gives), one that is no regular file (a
// pipe or a device could block for good) and one longer than the caller's
// limit (a /proc file may report no size and never end) are refused alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

enum class FileRead {
  Read,        // the whole file is in `bytes`
  NotOpened,   // no such file, or no access
  NotRegular,  // a folder, a pipe, a device
  ReadFailed,  // the kernel refused a read
  TooLong,     // more than the limit
};

// The bytes of the regular file `file` into `bytes` (emptied first). On any
// answer but Read `bytes` is left empty.
FileRead ReadFileBytes(const std::filesystem::path& file, size_t limit, std::vector<uint8_t>& bytes);

}  // namespace platform
