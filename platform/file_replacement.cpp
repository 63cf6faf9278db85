#include "platform/file_replacement.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Links followed before the name counts as a loop, as the kernel does.
constexpr int kMaxLinks = 40;
// Names tried for the temporary file before giving up, as mkstemp does.
constexpr int kNameAttempts = 100;

std::string RandomLetters(std::random_device& random) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string letters(6, ' ');
  for (char& letter : letters) letter = kLetters[random() % (sizeof kLetters - 1)];
  return letters;
}

std::string FolderOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The temporary name for `target`: its name, "." and the letters, with the
// name cut short (at a character's start) when the whole would be longer
// than the folder's file systems allow a name to be.
std::string TemporaryName(const std::string& target, const std::string& letters) {
  const std::string::size_type slash = target.rfind('/');
  const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
  long nameMax = ::pathconf(FolderOf(target).c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = NAME_MAX;
  const size_t suffix = letters.size() + 1;
  size_t keep = target.size() - nameStart;
  if (keep + suffix > static_cast<size_t>(nameMax)) {
    keep = static_cast<size_t>(nameMax) > suffix ? static_cast<size_t>(nameMax) - suffix : 0;
    // Continuation bytes of UTF-8 are 10xxxxxx: back to a character's start.
    while (keep > 0 && (static_cast<unsigned char>(target[nameStart + keep]) & 0xC0) == 0x80) --keep;
  }
  return target.substr(0, nameStart + keep) + "." + letters;
}

// A write past the file-size limit then fails with EFBIG, which is reported
// like any other write failure, instead of ending the process.
void IgnoreFileSizeSignal() {
  static std::once_flag once;
  std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// Makes a rename in `folder` durable; a failure only loses durability, so it
// is not reported.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {}

FileReplacement::~FileReplacement() { Discard(); }

bool FileReplacement::Fail(const std::string& path, const std::string& reason) {
  problem_ = path + ": " + reason;
  error_ = 0;
  return false;
}

bool FileReplacement::FailErrno(const std::string& path, int error) {
  Fail(path, std::strerror(error));
  error_ = error;
  return false;
}

bool FileReplacement::ResolveTarget() {
  target_ = path_;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat info {};
    if (::lstat(target_.c_str(), &info) != 0) {
      // A new file (or the missing target of a link) is created.
      return errno == ENOENT ? true : FailErrno(target_, errno);
    }
    if (S_ISREG(info.st_mode)) {
      keptMode_ = info.st_mode & 07777;
      hasMode_ = true;
      return true;
    }
    if (!S_ISLNK(info.st_mode)) return Fail(target_, "not a regular file, so it is not replaced");
    std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(target_.c_str(), link.data(), link.size());
    if (length < 0) return FailErrno(target_, errno);
    if (static_cast<size_t>(length) >= link.size()) return FailErrno(target_, ENAMETOOLONG);
    link.resize(static_cast<size_t>(length));
    target_ = link.starts_with('/') ? link : FolderOf(target_) + "/" + link;
  }
  return FailErrno(path_, ELOOP);
}

int FileReplacement::Create() {
  Discard();
  if (!ResolveTarget()) return -1;
  IgnoreFileSizeSignal();
  // As mkstemp makes its names, but with the permissions the umask leaves
  // of 0666, as any new file gets.
  std::random_device random;
  for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt) {
    temporary_ = TemporaryName(target_, RandomLetters(random));
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    FailErrno(temporary_, errno);
    return -1;
  }
  created_ = true;
  if (hasMode_ && ::fchmod(fd_, keptMode_) != 0) {
    FailErrno(temporary_, errno);
    Discard();
    return -1;
  }
  return fd_;
}

bool FileReplacement::Commit() {
  if (fd_ < 0) return FailErrno(path_, EBADF);
  bool written = ::fsync(fd_) == 0 || FailErrno(temporary_, errno);
  if (::close(fd_) != 0 && written) written = FailErrno(temporary_, errno);
  fd_ = -1;
  if (!written) {
    Discard();
    return false;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    // The old file stays; a copy nobody asked for must not stay beside it.
    Discard();
    return FailErrno(target_, error);
  }
  created_ = false;
  SyncFolder(FolderOf(target_));
  return true;
}

void FileReplacement::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (created_) ::unlink(temporary_.c_str());
  created_ = false;
}

bool FileReplacement::Write(std::string_view bytes) {
  if (fd_ < 0) return FailErrno(path_, EBADF);
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return FailErrno(path_, count < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<size_t>(count));
  }
  return true;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes, std::string* problem) {
  FileReplacement file(path);
  if (file.Create() >= 0 && file.Write(bytes) && file.Commit()) return true;
  if (problem != nullptr) *problem = file.Problem();
  return false;
}

}  // namespace platform
