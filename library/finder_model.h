// The rules of the component finder pane, without its window: the library
// choice, the search text and the model-only switch narrow the result list;
// the selected result is the chosen entry that the preview shows and that
// the view places; entries taken for placing become recent entries, which an
// all-libraries search lists first.
//
// The entries are records of the open libraries, which free them on every
// reload and removal; ReleaseLibrary, called before that happens, drops the
// entries and result lines of that library so that none is read afterwards.
#pragma once

#include <deque>
#include <map>
#include <string>

#include "library/list_model.h"

class CLibraryStore;
struct LibraryNameRecord;

class CFinderModel {
 public:
  static constexpr size_t kMaxRecentEntries = 20;

  // The library choice: "所有库", then "NN - file name" per open library.
  CListModel& Combo() { return combo_; }
  // The results; each line's item value is its record.
  CListModel& Results() { return results_; }
  const std::wstring& SearchText() const { return searchText_; }
  bool ModelOnly() const { return modelOnly_; }

  // Each narrows the results again at once.
  void SetSearchText(std::wstring text);
  void SetModelOnly(bool modelOnly);
  void SelectLibrary(int line);

  // The recent entries that match the search text (newest first, whatever
  // the model-only switch says), then every open library's matches; "所有库"
  // becomes the library choice.
  void SearchAllLibraries();
  // The search in the library the combo shows; "所有库" searches them all.
  void OnLibraryChanged();
  // After the open libraries or their contents changed: searches again and
  // returns to the library that was chosen, found by its path.
  void Refresh();

  // A result line was selected: its record becomes the chosen entry.
  void SelectResult(int line);
  LibraryNameRecord* Chosen() const { return chosen_; }
  // The chosen entry for placing: a new one goes to the front of the recent
  // entries, one already there keeps its place.
  LibraryNameRecord* TakeChosenComponent();
  const std::deque<LibraryNameRecord*>& RecentEntries() const { return recent_; }

  // `library` is about to free its records.
  void ReleaseLibrary(const CLibraryStore& library);

 private:
  // Line 0 selected and chosen, or no chosen entry without lines.
  void ChooseFirstResult();

  CListModel combo_;
  CListModel results_;
  // Combo text to library path.
  std::map<std::wstring, std::wstring> libraryMap_;
  std::wstring searchText_;
  bool modelOnly_ = false;
  LibraryNameRecord* chosen_ = nullptr;
  std::deque<LibraryNameRecord*> recent_;
};
