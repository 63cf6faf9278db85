/*
 * Edits the process-wide OpenLibraries and mirrors its paths in a sorted list for display. Each
 * command changes OpenLibraries first and then rebuilds the whole list through FillList, so rows
 * are never patched one by one. A new or added library is built in a local pointer and joins
 * OpenLibraries only after it has opened, so a failed one is destroyed on the way out. Nothing is
 * saved until Ok.
 */
#include "library/lib_manage_model.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "library/library_host.h"
#include "library/open_libraries.h"
#include "platform/format.h"
#include "platform/text_convert.h"
#include "platform/user_messages.h"

namespace {

// Whether `file` is the file of a listed library, under whatever name.
bool IsOpenLibraryFile(const std::filesystem::path& file) {
  for (const auto& library : OpenLibraries) {
    std::error_code error;
    const std::filesystem::path open(platform::WideToUtf8(CSymbolLibraryFile::FileName(library->Path)));
    // Compares the files themselves, so a link or another spelling of the path also matches. An
    // error, such as an open library whose file is gone, counts as no match.
    if (std::filesystem::equivalent(open, file, error)) return true;
  }
  return false;
}

}  // namespace

std::wstring LibraryPathOfFile(std::wstring_view file) {
  const size_t nameStart = file.find_last_of(L'/') == std::wstring_view::npos
                               ? 0
                               : file.find_last_of(L'/') + 1;
  const size_t dot = file.find_last_of(L'.');
  // "/a.b/part" stays whole because its last dot (2) lies before the name (5); "/lib/x.y.lib"
  // becomes "/lib/x.y".
  if (dot == std::wstring_view::npos || dot <= nameStart) return std::wstring(file);
  return std::wstring(file.substr(0, dot));
}

CLibManageModel::CLibManageModel(ILibraryHost& host) : host_(host) { FillList(); }

void CLibManageModel::FillList() {
  list_.ResetContent();
  uintptr_t number = 0;
  // Sorting can move a row, so its item data keeps the library's position in OpenLibraries, valid
  // until that vector next changes.
  for (const auto& library : OpenLibraries)
    list_.SetItemData(list_.AddString(library->Path), number++);
}

void CLibManageModel::SelectRow(int row) { list_.SetCurSel(row); }

void CLibManageModel::New(std::wstring_view file) {
  const std::wstring path = LibraryPathOfFile(file);
  const std::wstring fileName = CSymbolLibraryFile::FileName(path);
  const std::filesystem::path stored(platform::WideToUtf8(fileName));
  std::error_code error;
  // Something that is no regular file is refused by the creation itself.
  const bool replacing = std::filesystem::is_regular_file(stored, error);
  if (replacing && IsOpenLibraryFile(stored)) {
    host_.Messages().MessageBox(platform::FormatW(kOpenLibraryRefusal, fileName.c_str()),
                                kQuestionCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (replacing && host_.Messages().MessageBox(platform::FormatW(kReplaceQuestion, fileName.c_str()),
                                               kQuestionCaption,
                                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  auto library = std::make_unique<CLibrarySQLite>(host_);
  // The replacement is built in a temporary file, so a failed creation skips the commit and leaves
  // the existing file as it was.
  const bool created = replacing
                           ? library->CreateReplacement(path) && library->CommitReplacement()
                           : library->Create(path);
  if (!created) return;
  OpenLibraries.push_back(std::move(library));
  FillList();
}

void CLibManageModel::Add(const std::vector<std::wstring>& files) {
  for (const std::wstring& file : files) {
    auto library = std::make_unique<CLibrarySQLite>(host_);
    // Open comes first because it sets the Path looked up here. A file chosen twice is caught too,
    // since the first is already in OpenLibraries.
    if (!library->Open(LibraryPathOfFile(file)) || FindOpenLibrary(library->Path) != nullptr)
      continue;
    OpenLibraries.push_back(std::move(library));
    FillList();
  }
  host_.RefreshFinder();
}

void CLibManageModel::Remove() {
  const int row = list_.GetCurSel();
  if (row < 0) return;
  RemoveOpenLibrary(FindOpenLibrary(list_.GetText(row)));
  FillList();
  host_.RefreshFinder();
}

void CLibManageModel::RemoveAll() {
  if (list_.GetCount() == 0) return;
  if (host_.Messages().MessageBox(kRemoveAllQuestion, kQuestionCaption,
                                  MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  std::vector<std::wstring> paths;
  for (const CListModel::Line& line : list_.Lines()) paths.push_back(line.text);
  // Looked up by path, since positions shift with each removal.
  for (const std::wstring& path : paths) RemoveOpenLibrary(FindOpenLibrary(path));
  FillList();
  host_.RefreshFinder();
}

void CLibManageModel::Ok() { SaveOpenLibraries(); }
