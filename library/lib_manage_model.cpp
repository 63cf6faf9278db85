#include "library/lib_manage_model.h"

#include <memory>

#include "library/library_host.h"
#include "library/open_libraries.h"
#include "platform/user_messages.h"

std::wstring LibraryPathOfFile(std::wstring_view file) {
  const size_t nameStart = file.find_last_of(L'/') == std::wstring_view::npos
                               ? 0
                               : file.find_last_of(L'/') + 1;
  const size_t dot = file.find_last_of(L'.');
  if (dot == std::wstring_view::npos || dot <= nameStart) return std::wstring(file);
  return std::wstring(file.substr(0, dot));
}

CLibManageModel::CLibManageModel(ILibraryHost& host) : host_(host) { FillList(); }

void CLibManageModel::FillList() {
  list_.ResetContent();
  uintptr_t number = 0;
  for (const auto& library : OpenLibraries)
    list_.SetItemData(list_.AddString(library->Path), number++);
}

void CLibManageModel::SelectRow(int row) { list_.SetCurSel(row); }

void CLibManageModel::New(std::wstring_view file) {
  auto library = std::make_unique<CLibrarySQLite>(host_);
  if (!library->Create(LibraryPathOfFile(file))) return;
  OpenLibraries.push_back(std::move(library));
  FillList();
}

void CLibManageModel::Add(const std::vector<std::wstring>& files) {
  for (const std::wstring& file : files) {
    auto library = std::make_unique<CLibrarySQLite>(host_);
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
  for (const std::wstring& path : paths) RemoveOpenLibrary(FindOpenLibrary(path));
  FillList();
  host_.RefreshFinder();
}

void CLibManageModel::Ok() { SaveOpenLibraries(); }
