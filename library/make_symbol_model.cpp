/*
 * Offers the open libraries and, for the chosen one, its numbered symbols as option texts, and
 * stores the selected objects of a design sheet as one part of the chosen symbol. Choosing a
 * library goes through OnLibraryChanged, which rebuilds the component options and picks the first;
 * the maps then lead from an option text back to a path, a record or a symbol id. Ok validates the
 * choices, opens the symbol as a document, asks before replacing a drawn part, enlarges the part
 * list where needed and stores. Record pointers belong to the library, so they are dropped before
 * a store.
 */
#include "library/make_symbol_model.h"

#include <algorithm>

#include "library/kestrolin_multi_symbol_doc.h"
#include "library/open_libraries.h"
#include "library/same_text.h"
#include "platform/format.h"
#include "platform/user_messages.h"

namespace {

constexpr wchar_t kLibraryPathPrefix[] = L"库路径";

}  // namespace

CMakeSymbolModel::CMakeSymbolModel(const std::wstring& presetLibrary, CKestrolinDoc* sourceSheet,
                                   platform::IUserMessages& messages)
    : sourceSheet_(sourceSheet), messages_(messages) {
  int number = 0;
  for (const CLibrarySQLite* library : CopyOpenLibraries()) {
    // The number keeps the map keys apart when two libraries share a file name: "00 - parts" and
    // "01 - parts" lead to different paths.
    const std::wstring text = LibraryOptionText(number, library->Path);
    libraryOptions_.push_back(text);
    libraryPaths_[text] = library->Path;
    status_ = kLibraryPathPrefix + library->Path;
    // The first listed library is the default; an open preset library replaces it below.
    if (number++ == 0) library_ = text;
  }
  CLibrarySQLite* preset = presetLibrary.empty() ? nullptr : FindOpenLibrary(presetLibrary);
  if (preset != nullptr) {
    for (const auto& [text, path] : libraryPaths_) {
      if (!SameTextIgnoringCase(path, preset->Path)) continue;
      library_ = text;
      status_ = kLibraryPathPrefix + path;
    }
  }
  OnLibraryChanged();
}

void CMakeSymbolModel::SetLibrary(std::wstring option) {
  library_ = std::move(option);
  OnLibraryChanged();
}

void CMakeSymbolModel::OnLibraryChanged() {
  componentOptions_.clear();
  component_.clear();
  chosenComponent_ = -1;
  const auto found = libraryPaths_.find(library_);
  if (found == libraryPaths_.end()) {
    status_.clear();
    return;
  }
  status_ = kLibraryPathPrefix + found->second;
  // The library may have left the list since the options were made; the lookup then gives null,
  // the component options stay empty and Validate refuses.
  chosenLibrary_ = FindOpenLibrary(found->second);
  if (chosenLibrary_ != nullptr) FillComponentOptions();
}

void CMakeSymbolModel::FillComponentOptions() {
  componentRecords_.clear();
  componentIds_.clear();
  ForEachNumberedSymbol(*chosenLibrary_, [this](const std::wstring& text, int32_t symbolId,
                                                LibraryNameRecord& record) {
    // Worked out before the push_back below, which would already make the options non-empty.
    const bool first = componentOptions_.empty() && component_.empty();
    // When two symbols give the same text, emplace fails for the second, so the option keeps
    // leading to the first symbol and its record.
    if (componentIds_.emplace(text, symbolId).second) {
      componentRecords_[text] = &record;
      componentOptions_.push_back(text);
    }
    if (first) {
      component_ = text;
      previewRecord_ = &record;
      chosenComponent_ = symbolId;
    }
  });
}

void CMakeSymbolModel::SetComponent(std::wstring option) {
  component_ = std::move(option);
  const auto found = componentRecords_.find(component_);
  if (found == componentRecords_.end()) {
    status_.clear();
    return;
  }
  chosenComponent_ = componentIds_.at(component_);
  previewRecord_ = found->second;
}

void CMakeSymbolModel::SetGraphicIndex(int index) {
  if (index >= 0) graphicIndex_ = index;
}

int CMakeSymbolModel::PreviewPart() const {
  if (previewRecord_ == nullptr || previewRecord_->OwnerSet == nullptr) return -1;
  // With ppp at 2, indexes 0 and 1 are returned and index 2 gives -1.
  return graphicIndex_ < previewRecord_->OwnerSet->ppp ? graphicIndex_ : -1;
}

bool CMakeSymbolModel::Validate() {
  if (library_.empty() || chosenLibrary_ == nullptr) {
    status_ = L"保存的库不能为空";
    return false;
  }
  if (component_.empty() || chosenComponent_ == -1) {
    status_ = L"图形所属元件不能为空";
    return false;
  }
  // The index starts at 0, so OK is refused until a graphic index has been set.
  if (graphicIndex_ < 1) {
    status_ = L"图形的索引不能小于1（0代表元件本身的索引）";
    return false;
  }
  if (graphicIndex_ > kMaxGraphicIndex) {
    status_ = platform::FormatW(L"图形的索引不能大于%d", kMaxGraphicIndex);
    return false;
  }
  return true;
}

bool CMakeSymbolModel::Ok() {
  if (!Validate()) return false;
  const auto found = chosenLibrary_->NameSets.find(chosenComponent_);
  if (found == chosenLibrary_->NameSets.end() || sourceSheet_ == nullptr) {
    status_ = L"图形所属元件不能为空";
    return false;
  }
  CKestrolinMultiSymbolDoc symbol(chosenLibrary_, found->second);
  // A symbol kept in one sheet is split by part first, so that its other
  // parts keep their pins.
  symbol.SplitIntoPartSheets();
  const int n = graphicIndex_;
  // Both bounds are tested before the sheet is read, since the part count and the number of sheets
  // are separate values.
  const bool drawn = n < symbol.partCount && n < static_cast<int>(symbol.partSheets.size()) &&
                     !symbol.partSheets[static_cast<size_t>(n)]->objects.empty();
  if (drawn) {
    const std::wstring question = platform::FormatW(
        L"库“%s”中的元件“%s”已有索引为%d的图形。\n要用选中的对象替换它吗？",
        chosenLibrary_->Path.c_str(), found->second.Records.front().Name.c_str(), n);
    if (messages_.MessageBox(question, L"提示", MB_YESNO | MB_ICONQUESTION) != IDYES) {
      status_ = platform::FormatW(L"图形未保存：元件已有索引为%d的图形", n);
      return false;
    }
  }
  // For n = 3 and two parts, the count becomes 4 and sheets are appended until index 3 exists;
  // part 2 then is an empty sheet in between.
  if (symbol.partCount <= n) {
    symbol.partCount = n + 1;
    while (static_cast<int>(symbol.partSheets.size()) < n + 1)
      symbol.partSheets.push_back(std::make_unique<CKestrolinSymbolDoc>(&symbol));
  }
  for (const auto& sheet : symbol.partSheets) sheet->extra = 0;
  symbol.activePart = n;
  symbol.sourceSheet = sourceSheet_;
  symbol.writeSelection = true;
  // A copy, because OnLibraryChanged clears component_ on the failure path before SetComponent
  // needs the text.
  const std::wstring component = component_;
  // The store reloads the library, also after a failure, which frees the
  // records the options point to.
  previewRecord_ = nullptr;
  componentRecords_.clear();
  if (!symbol.StoreToLibrary()) {
    // Fetches fresh record pointers and chooses the same component again. Both calls write the
    // status line, so the failure text has to be set after them.
    OnLibraryChanged();
    SetComponent(component);
    status_ = L"图形未能保存到库中";
    return false;
  }
  componentText_ = component;
  return true;
}
