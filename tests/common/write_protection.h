// Making a file or a folder refuse writes for the length of a test.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace testing_support {

// Makes a file or a folder refuse to be written, even for root (its
// immutable flag, where the file system has one); undone at the end.
class WriteProtection {
 public:
  explicit WriteProtection(const std::filesystem::path& path)
      : path_(path), permissions_(std::filesystem::status(path).permissions()) {
    using std::filesystem::perms;
    std::filesystem::permissions(path_, permissions_ & (perms::owner_read | perms::owner_exec |
                                                        perms::group_read | perms::group_exec |
                                                        perms::others_read | perms::others_exec));
    if (geteuid() == 0) immutable_ = SetImmutable(true);
  }
  ~WriteProtection() {
    if (immutable_) SetImmutable(false);
    std::filesystem::permissions(path_, permissions_);
  }
  WriteProtection(const WriteProtection&) = delete;
  WriteProtection& operator=(const WriteProtection&) = delete;

  // Opening it for writing, or making a file in the folder, is refused.
  bool Effective() const { return geteuid() != 0 || immutable_; }
  // Writes through a descriptor opened before are refused too.
  bool Immutable() const { return immutable_; }

 private:
  bool SetImmutable(bool on) const {
    const int fd = open(path_.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    close(fd);
    return done;
  }

  std::filesystem::path path_;
  std::filesystem::perms permissions_;
  bool immutable_ = false;
};

}  // namespace testing_support
