/*
 * Keeps the list that owns the open libraries and serves it to the dialogs: lookup by path,
 * filling of combos and match lists, and saving to and loading from the registry. A library's
 * number is its position in the list, counted anew from 0 on each fill, so numbers shift once an
 * earlier library is removed. Other functions hand out plain pointers, which are valid only while
 * the library stays in the list. Saved paths are encoded so that the separating comma cannot occur
 * inside one.
 */
#include "library/open_libraries.h"

#include <algorithm>

#include "library/list_control.h"
#include "platform/format.h"
#include "platform/registry.h"

OpenLibraryList OpenLibraries;

namespace {

// The percent sign is encoded too, so that a path that itself contains "%2C" comes back unchanged:
// "a%2Cb" is written as "a%252Cb".
std::wstring EncodePath(std::wstring_view path) {
  std::wstring encoded;
  for (const wchar_t c : path) {
    if (c == L'%') {
      encoded += L"%25";
    } else if (c == L',') {
      encoded += L"%2C";
    } else {
      encoded += c;
    }
  }
  return encoded;
}

std::wstring DecodePath(std::wstring_view entry) {
  std::wstring decoded;
  for (size_t i = 0; i < entry.size(); ++i) {
    // substr shortens the piece at the end of the entry, so a lone "%" there matches neither
    // sequence and is copied as it is.
    const std::wstring_view rest = entry.substr(i, 3);
    if (rest == L"%25") {
      decoded += L'%';
      // Together with the loop's own step this passes the three characters read. "%252C" gives "%"
      // and then the plain "2C", so nothing is decoded twice.
      i += 2;
    } else if (rest == L"%2C" || rest == L"%2c") {
      decoded += L',';
      i += 2;
    } else {
      decoded += entry[i];
    }
  }
  return decoded;
}

// The part of the path after its last folder separator.
std::wstring_view FileNameOf(std::wstring_view path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void RemoveOpenLibrary(CLibrarySQLite* library) {
  if (library == nullptr) return;
  // Erasing the entry destroys the library, so pointers to it from FindOpenLibrary or
  // CopyOpenLibraries dangle afterwards.
  OpenLibraries.remove_if([library](const auto& entry) { return entry.get() == library; });
}

CLibrarySQLite* FindOpenLibrary(std::wstring_view path) {
  const auto found = std::ranges::find_if(
      OpenLibraries, [path](const auto& library) { return library->Path == path; });
  return found == OpenLibraries.end() ? nullptr : found->get();
}

std::vector<CLibrarySQLite*> CopyOpenLibraries() {
  std::vector<CLibrarySQLite*> copy;
  for (const auto& library : OpenLibraries) copy.push_back(library.get());
  return copy;
}

void FillFinderLibraryCombo(IListControl& combo, IListControl& list, std::wstring_view text,
                            std::map<std::wstring, std::wstring>& display, int onlyWithModel) {
  display.clear();
  combo.ResetContent();
  list.ResetContent();
  combo.InsertString(0, L"所有库");
  combo.SetItemData(0, 0);
  combo.SetCurSel(0);
  int number = 0;
  for (const auto& library : OpenLibraries) {
    const std::wstring shown = LibraryOptionText(number, library->Path);
    display[shown] = library->Path;
    // The number goes to the row AddString returns, not to the row of the same number, because row
    // 0 is already taken by the entry for all libraries.
    combo.SetItemData(combo.AddString(shown), static_cast<uintptr_t>(number));
    library->FillMatchList(L"(" + std::wstring(FileNameOf(library->Path)) + L") ", text, list,
                           onlyWithModel);
    ++number;
  }
}

std::wstring LibraryOptionText(int number, std::wstring_view path) {
  // Two digits at least: 3 gives "03 - " and 100 gives "100 - ".
  return platform::FormatW(L"%02d - ", number) + std::wstring(FileNameOf(path));
}

void FillLibraryCombos(IListControl& comboA, IListControl& comboB, IListControl& list) {
  comboA.ResetContent();
  comboB.ResetContent();
  list.ResetContent();
  int number = 0;
  for (const auto& library : OpenLibraries) {
    comboA.SetItemData(comboA.AddString(library->Path), static_cast<uintptr_t>(number));
    comboB.SetItemData(comboB.AddString(library->Path), static_cast<uintptr_t>(number));
    ++number;
  }
  // Without libraries the combos are empty and there is no row 0 to select.
  if (number > 0) {
    comboA.SetCurSel(0);
    comboB.SetCurSel(0);
  }
}

void SaveOpenLibraries() {
  std::wstring text;
  for (const auto& library : OpenLibraries) {
    if (!text.empty()) text += L',';
    text += EncodePath(library->Path);
  }
  CRegistry::SetString(kRegLibraries, text);
}

std::vector<std::wstring> LoadOpenLibraryPaths() {
  std::vector<std::wstring> paths;
  // Decoding works on single entries, after the list has been split, so a decoded comma is not
  // taken for a separator.
  for (const std::wstring& entry : CRegistry::GetStringList(kRegLibraries))
    paths.push_back(DecodePath(entry));
  return paths;
}

// Taking entries from the front one at a time fixes the order of deletion to list order.
void FreeOpenLibraries() {
  while (!OpenLibraries.empty()) OpenLibraries.pop_front();
}
