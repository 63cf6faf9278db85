/*
 * Keeps the list in memory and in the profile in step: the constructor reads the stored slots
 * once, and Add and Remove change the vector and then call Save, which writes it back. Paths are
 * stored in one normal form, so that plain string comparison is enough to find a file already
 * listed.
 */
#include "app/recent_file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/app_profile.h"
#include "platform/text_convert.h"

namespace {

constexpr wchar_t kSection[] = L"Recent File List";

std::wstring ValueName(size_t index) { return L"File" + std::to_wstring(index + 1); }

// The path from the root: a name given relative to the working folder of
// one session would name another file in the next.
std::wstring AbsolutePath(const std::wstring& path) {
  std::error_code error;
  const std::filesystem::path absolute =
      std::filesystem::absolute(std::filesystem::path(platform::WideToUtf8(path)), error);
  // A working folder that cannot be determined does not throw here: the name is kept as it was
  // given.
  if (error) return path;
  // Normalised by text alone, without following links: "/a/b/../c" and "/a/c" become one entry.
  return platform::Utf8ToWideLenient(absolute.lexically_normal().string());
}

}  // namespace

CRecentFileList::CRecentFileList(CAppProfile& profile) : profile_(profile) {
  for (size_t i = 0; i < kMaxFiles; ++i) {
    // Blank slots are skipped, so the entries after a gap move up.
    std::wstring path = profile_.GetString(kSection, ValueName(i), L"");
    if (!path.empty()) files_.push_back(std::move(path));
  }
}

void CRecentFileList::Add(const std::wstring& name) {
  if (name.empty()) return;
  const std::wstring path = AbsolutePath(name);
  // Removed before the insertion: adding the third of six again keeps all six, and only a new path
  // pushes the oldest out.
  std::erase(files_, path);
  files_.insert(files_.begin(), path);
  if (files_.size() > kMaxFiles) files_.resize(kMaxFiles);
  Save();
}

void CRecentFileList::Remove(size_t index) {
  if (index >= files_.size()) return;
  files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(index));
  Save();
}

std::wstring CRecentFileList::MenuText(size_t index, const std::wstring& path) {
  return L"&" + std::to_wstring(index + 1) + L" " + path;
}

void CRecentFileList::Save() {
  // All the slots are written, the unused ones as empty text; otherwise a removed entry would
  // return at the next start.
  for (size_t i = 0; i < kMaxFiles; ++i)
    profile_.WriteString(kSection, ValueName(i), i < files_.size() ? files_[i] : L"");
}
