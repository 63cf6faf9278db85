/*
 * Opens the file through RegularFile, then appends blocks to the caller's vector until read gives
 * 0, the end of the file; a failure on the way empties the vector again.
 */
#include "platform/file_bytes.h"

#include <cerrno>
#include <unistd.h>

#include "platform/regular_file.h"

namespace platform {

namespace {

constexpr size_t kReadBlock = 1 << 16;

}  // namespace

FileRead ReadFileBytes(const std::filesystem::path& file, size_t limit,
                       std::vector<uint8_t>& bytes) {
  bytes.clear();
  const RegularFile in(file);
  if (in.Status() == FileOpen::NotOpened) return FileRead::NotOpened;
  if (in.Status() == FileOpen::NotRegular) return FileRead::NotRegular;
  // Whole blocks: some /proc files take reads of whole records only.
  std::vector<uint8_t> block(kReadBlock);
  FileRead answer = FileRead::Read;
  for (;;) {
    const ssize_t count = ::read(in.Descriptor(), block.data(), block.size());
    if (count < 0 && errno == EINTR) continue;
    if (count == 0) break;
    if (count < 0) {
      answer = FileRead::ReadFailed;
      break;
    }
    // The subtraction cannot wrap, since bytes never grows past limit: with limit 100 and 90 held,
    // 10 more bytes fit and 11 give TooLong.
    if (static_cast<size_t>(count) > limit - bytes.size()) {
      answer = FileRead::TooLong;
      break;
    }
    bytes.insert(bytes.end(), block.begin(), block.begin() + count);
  }
  if (answer != FileRead::Read) {
    bytes.clear();
    bytes.shrink_to_fit();
  }
  return answer;
}

}  // namespace platform
