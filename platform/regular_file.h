// Opening for reading a file that the user or a file names: only a regular
// file is read. The open never waits (a pipe without a writer would keep it
// waiting for good) and what is not a regular file (a folder, a pipe, a
// device) is refused before a byte is read from it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

enum class FileOpen {
  Opened,
  NotOpened,   // no such file, or no access
  NotRegular,  // a folder, a pipe, a device
};

class RegularFile {
 public:
  explicit RegularFile(const std::filesystem::path& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  FileOpen Status() const { return status_; }
  bool IsOpen() const { return status_ == FileOpen::Opened; }
  // The descriptor to read from (reads block as usual); -1 unless opened.
  int Descriptor() const { return fd_; }
  // The size the file had when it was opened. Some files report none (0)
  // and still read on, as /proc files do.
  uint64_t Size() const { return size_; }
  // Why the file was not opened, as the system words it ("No such file or
  // directory"); "not a regular file" for a folder, a pipe or a device.
  std::string Reason() const;

 private:
  FileOpen status_ = FileOpen::NotOpened;
  int fd_ = -1;
  int error_ = 0;
  uint64_t size_ = 0;
};

// Whether `path` names something that is there but is no regular file,
// found without opening it.
bool IsSpecialFile(const std::filesystem::path& path);

}  // namespace platform
