/*
 * Searches the open libraries and keeps raw pointers to their records in the result lines, in
 * chosen_ and in the recent entries. A change of the text, the switch or the library goes to
 * OnLibraryChanged, which fills the results from one library or from all and then chooses the
 * first line. Since the records belong to the libraries, ReleaseLibrary has to run before they are
 * freed, and Refresh after the change.
 */
#include "library/finder_model.h"

#include <algorithm>

#include "library/library_name_record.h"
#include "library/open_libraries.h"
#include "library/same_text.h"

namespace {

LibraryNameRecord* RecordOf(uintptr_t data) { return reinterpret_cast<LibraryNameRecord*>(data); }

// Reads the record, which must therefore still exist; ReleaseLibrary drops the entries before
// their records are freed.
bool OwnedByAnOpenLibrary(const LibraryNameRecord* record) {
  return std::ranges::any_of(OpenLibraries, [record](const auto& library) {
    return library->OwnsNameSet(record->OwnerSet) != 0;
  });
}

}  // namespace

void CFinderModel::SetSearchText(std::wstring text) {
  searchText_ = std::move(text);
  OnLibraryChanged();
}

void CFinderModel::SetModelOnly(bool modelOnly) {
  modelOnly_ = modelOnly;
  OnLibraryChanged();
}

void CFinderModel::SelectLibrary(int line) {
  combo_.SetCurSel(line);
  OnLibraryChanged();
}

void CFinderModel::SearchAllLibraries() {
  std::erase_if(recent_, [](const LibraryNameRecord* record) {
    return !OwnedByAnOpenLibrary(record);
  });
  FillFinderLibraryCombo(combo_, results_, searchText_, libraryMap_, modelOnly_ ? 1 : 0);
  // The recent entries go above the libraries' lines.
  int line = 0;
  for (LibraryNameRecord* record : recent_) {
    if (!record->Matches(searchText_)) continue;
    results_.InsertString(line, record->Name + L" - " + record->Description);
    results_.SetItemData(line++, reinterpret_cast<uintptr_t>(record));
  }
  ChooseFirstResult();
}

void CFinderModel::OnLibraryChanged() {
  if (combo_.GetCurSel() == 0) {
    SearchAllLibraries();
    return;
  }
  const auto path = libraryMap_.find(combo_.SelectedText());
  if (path == libraryMap_.end()) return;
  results_.ResetContent();
  CLibrarySQLite* library = FindOpenLibrary(path->second);
  if (library != nullptr && library->CountMatches(searchText_) > 0)
    library->FillMatchList(L"", searchText_, results_, modelOnly_ ? 1 : 0);
  ChooseFirstResult();
}

void CFinderModel::Refresh() {
  // The path is saved before SearchAllLibraries rebuilds the combo and the map. The shown texts
  // are numbered, so after a removal "03 - a.lib" may have become "02 - a.lib"; the path still
  // finds it.
  const std::wstring text = combo_.SelectedText();
  const auto mapped = libraryMap_.find(text);
  const std::wstring path = mapped != libraryMap_.end() ? mapped->second : std::wstring();
  chosen_ = nullptr;
  SearchAllLibraries();
  if (path.empty()) return;
  for (const auto& [shown, libraryPath] : libraryMap_) {
    if (!SameTextIgnoringCase(libraryPath, path)) continue;
    const int line = combo_.FindStringExact(shown);
    if (line < 0) continue;
    combo_.SetCurSel(line);
    OnLibraryChanged();
  }
}

void CFinderModel::SelectResult(int line) {
  if (line < 0 || line >= results_.GetCount()) return;
  results_.SetCurSel(line);
  chosen_ = RecordOf(results_.GetItemData(line));
}

LibraryNameRecord* CFinderModel::TakeChosenComponent() {
  if (chosen_ == nullptr) return nullptr;
  if (std::ranges::find(recent_, chosen_) != recent_.end()) return chosen_;
  recent_.push_front(chosen_);
  // The 21st entry pushes out the oldest, at the back.
  if (recent_.size() > kMaxRecentEntries) recent_.pop_back();
  return chosen_;
}

void CFinderModel::ReleaseLibrary(const CLibraryStore& library) {
  const auto owned = [&library](const LibraryNameRecord* record) {
    return library.OwnsNameSet(record->OwnerSet) != 0;
  };
  std::erase_if(recent_, owned);
  if (chosen_ != nullptr && owned(chosen_)) chosen_ = nullptr;
  // From the bottom up, a deleted line shifts only lines already checked.
  for (int line = results_.GetCount() - 1; line >= 0; --line) {
    if (owned(RecordOf(results_.GetItemData(line)))) results_.DeleteString(line);
  }
}

void CFinderModel::ChooseFirstResult() {
  if (results_.GetCount() == 0) {
    chosen_ = nullptr;
    return;
  }
  SelectResult(0);
}
