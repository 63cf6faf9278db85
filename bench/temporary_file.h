// Temporary files of the benchmarks, removed when they go.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

// A new empty file in $TMPDIR (else /tmp) whose name ends in `suffix`; the
// object removes it when it goes. The path is empty when none could be made.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& suffix);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The size of a file in bytes; 0 when it cannot be had.
size_t FileSize(const std::string& path);

}  // namespace bench
