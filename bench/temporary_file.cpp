/*
 * Makes an empty, uniquely named file and keeps just its path: the descriptor is closed at once,
 * and the destructor removes the file by name.
 */
#include "bench/temporary_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace bench {

TemporaryFile::TemporaryFile(const std::string& suffix) {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern =
      std::string(folder != nullptr ? folder : "/tmp") + "/kestrolin-bench-XXXXXX" + suffix;
  // The suffix length tells mkstemps where the six X's end; it overwrites them in `pattern`
  // itself.
  const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return;
  ::close(fd);
  path_ = pattern;
}

TemporaryFile::~TemporaryFile() {
  if (!path_.empty()) std::remove(path_.c_str());
}

size_t FileSize(const std::string& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<size_t>(size);
}

}  // namespace bench
