// The recent-file list of the File menu: the designs opened or saved last,
// newest first, at most six, kept in the profile's section "Recent File
// List" as "File1" to "File6".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CAppProfile;

class CRecentFileList {
 public:
  static constexpr size_t kMaxFiles = 6;

  // Reads the list from the profile.
  explicit CRecentFileList(CAppProfile& profile);

  // Puts `name` first, as a path from the root (a name relative to the
  // working folder is completed); a path already listed moves there. The
  // profile follows.
  void Add(const std::wstring& name);
  // Takes the entry out (a file that could not be opened).
  void Remove(size_t index);
  const std::vector<std::wstring>& Files() const { return files_; }

  // The menu text of entry `index`: its number from 1 as the mnemonic and
  // the path.
  static std::wstring MenuText(size_t index, const std::wstring& path);

 private:
  void Save();

  CAppProfile& profile_;
  std::vector<std::wstring> files_;
};
