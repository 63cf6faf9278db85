/*
 * Reduces file paths to their folders; a chosen path without a folder part leaves the remembered
 * folder as it was.
 */
#include "simulation/preset_csv_folder.h"

#include <filesystem>

namespace {

std::wstring FolderOf(const std::wstring& file) {
  return std::filesystem::path(file).parent_path().wstring();
}

}  // namespace

std::wstring CPresetCsvFolder::StartFolder(const std::wstring& designPath) const {
  return last_.empty() ? FolderOf(designPath) : last_;
}

void CPresetCsvFolder::Chosen(const std::wstring& file) {
  if (const std::wstring folder = FolderOf(file); !folder.empty()) last_ = folder;
}
