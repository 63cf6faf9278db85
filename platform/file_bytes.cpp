#include "platform/file_bytes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

constexpr size_t kReadBlock = 1 << 16;

}  // namespace

FileRead ReadFileBytes(const std::filesystem::path& file, size_t limit,
                       std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Without O_NONBLOCK opening a pipe would wait for a writer.
  const Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (in.get() < 0) return FileRead::NotOpened;
  struct stat info {};
  if (::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileRead::NotRegular;
  // Whole blocks: some /proc files take reads of whole records only.
  std::vector<uint8_t> block(kReadBlock);
  FileRead answer = FileRead::Read;
  for (;;) {
    const ssize_t count = ::read(in.get(), block.data(), block.size());
    if (count < 0 && errno == EINTR) continue;
    if (count == 0) break;
    if (count < 0) {
      answer = FileRead::ReadFailed;
      break;
    }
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
