// Saving a file so that a failure never costs the previous contents: the new
// contents go to a temporary file beside the file, are flushed to the disk,
// and only then take the file's place in one rename.
//
// What the user set up stays as it was: a name that is a symbolic link is
// saved to the file the link points to (the link stays a link), the new file
// gets the permissions of the one it replaces, and something that is not a
// regular file (a directory, a device, a pipe) is never replaced. The
// temporary file has a name of its own, "<file>." and six random letters
// (the file's name cut short where the whole would pass the longest name
// the folder allows), made anew (never an existing name, never through a link), so no file of
// the user's is touched. A file-size limit makes the writes fail instead of
// ending the process.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class FileReplacement {
 public:
  // `path`: the file to save, in the file system's encoding.
  explicit FileReplacement(std::string path);
  // Removes the temporary file unless it was committed or kept.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Finds the file to replace and creates its temporary file. The
  // descriptor to write to, or -1 with Problem() telling why.
  int Create();
  // Writes all of `bytes` to the temporary file; false with Problem()
  // telling why (naming the file to save).
  bool Write(std::string_view bytes);
  // Flushes and closes the temporary file and puts it in the file's place.
  // False with Problem() telling why; the temporary file is then removed and
  // the old file is as it was.
  bool Commit();

  // The file that is replaced: the path with its links followed.
  const std::string& Target() const { return target_; }
  const std::string& Temporary() const { return temporary_; }
  // "<path>: <reason>" of the last failure; empty while nothing failed.
  const std::string& Problem() const { return problem_; }
  // The system's error number of the last failure; 0 for a name that is no
  // regular file, and while nothing failed.
  int Error() const { return error_; }

 private:
  bool Fail(const std::string& path, const std::string& reason);
  bool FailErrno(const std::string& path, int error);
  bool ResolveTarget();
  void Discard();

  std::string path_;
  std::string target_;
  std::string temporary_;
  std::string problem_;
  int error_ = 0;
  int fd_ = -1;
  bool created_ = false;
  unsigned keptMode_ = 0;  // permissions of the replaced file, 0 when new
  bool hasMode_ = false;
};

// Saves `bytes` as the new contents of `path` through a FileReplacement;
// false, with `problem` (when given) telling why, and the old file as it was.
bool ReplaceFileContents(const std::string& path, std::string_view bytes,
                         std::string* problem = nullptr);

}  // namespace platform
