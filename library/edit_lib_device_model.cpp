/*
 * Turns the editor's choices into commands on the open libraries. A component line carries its
 * SymbolID, which a command looks up again in the source library's NameSets. Deletes go straight
 * to the library, while CopyTo, EditAttributes and CreateCopy pass through SaveSymbol and its
 * symbol document. A delete, an edit or a copy within the source is followed by a refill of the
 * list, which drops the selection; EditAttributes and CreateCopy then set it again.
 */
#include "library/edit_lib_device_model.h"

#include "library/kestrolin_multi_symbol_doc.h"
#include "library/library_host.h"
#include "library/open_libraries.h"
#include "library/same_text.h"
#include "library/symbol_doc_host.h"
#include "platform/user_messages.h"

namespace {

constexpr int kCopyToLibrary = 1;
constexpr int kCreateCopy = 2;
constexpr int kEditAttributes = 3;

// The pointer leads into the library's own NameSets, so it is good only while that entry exists.
// Null stands for no library as well as for a SymbolID that is gone.
CLibraryStoreNameSet* FindSet(CLibraryStore* library, int32_t symbolId) {
  if (library == nullptr) return nullptr;
  const auto found = library->NameSets.find(symbolId);
  return found != library->NameSets.end() ? &found->second : nullptr;
}

}  // namespace

std::wstring CEditLibDeviceModel::LastComponentSourceLibrary;

CEditLibDeviceModel::CEditLibDeviceModel(ILibraryHost& host, ISymbolDocHost& symbolHost)
    : host_(host), symbolHost_(symbolHost) {
  // The combos come first, because OnSourceChanged reads their selection; opening_ is still true
  // there, which lets the remembered library win over the selected line.
  FillLibraryCombos(source_, destination_, components_);
  OnSourceChanged();
  UpdateCopyButton();
  opening_ = false;
}

void CEditLibDeviceModel::SelectSource(int line) {
  source_.SetCurSel(line);
  OnSourceChanged();
  UpdateCopyButton();
}

void CEditLibDeviceModel::SelectDestination(int line) {
  destination_.SetCurSel(line);
  UpdateCopyButton();
}

void CEditLibDeviceModel::SelectComponent(int line) {
  components_.SetCurSel(line);
  // The flag stays set when a refill drops the selection, so the commands check GetCurSel
  // themselves.
  if (components_.GetCurSel() >= 0) componentCommands_ = true;
  UpdateCopyButton();
}

void CEditLibDeviceModel::OnSourceChanged() {
  components_.ResetContent();
  std::wstring path;
  if (!LastComponentSourceLibrary.empty() && FindOpenLibrary(LastComponentSourceLibrary) &&
      opening_) {
    const int line = source_.FindStringExact(LastComponentSourceLibrary);
    if (line >= 0) source_.SetCurSel(line);
    path = LastComponentSourceLibrary;
  } else {
    path = source_.SelectedText();
    if (path.empty()) return;
  }
  sourceLibrary_ = FindOpenLibrary(path);
  if (sourceLibrary_ == nullptr) return;
  // Remembered only once the library was found, so a path that is not open never replaces the last
  // one.
  LastComponentSourceLibrary = path;
  FillComponentList();
  UpdateCopyButton();
}

void CEditLibDeviceModel::FillComponentList() {
  components_.ResetContent();
  selectedSymbol_ = -1;
  if (sourceLibrary_ == nullptr) return;
  ForEachNumberedSymbol(*sourceLibrary_, [this](const std::wstring& text, int32_t symbolId,
                                                LibraryNameRecord&) {
    components_.SetItemData(components_.AddString(text), static_cast<uintptr_t>(symbolId));
  });
}

// Paths that differ only in case, such as C:\a.lib and C:\A.LIB, count as one library and leave
// copying off. The selected component is no part of the condition; CopyTo checks it itself.
void CEditLibDeviceModel::UpdateCopyButton() {
  if (source_.GetCurSel() < 0) return;
  const std::wstring from = source_.SelectedText();
  const std::wstring to = destination_.SelectedText();
  copyTo_ = !from.empty() && !to.empty() && !SameTextIgnoringCase(from, to) &&
            source_.GetCount() > 0 && destination_.GetCount() > 0;
}

void CEditLibDeviceModel::Delete() {
  const int line = components_.GetCurSel();
  if (line < 0) return;
  // Read while the line still exists: after DeleteString the same number belongs to the next line
  // or to none.
  selectedSymbol_ = static_cast<int32_t>(components_.GetItemData(line));
  const std::wstring question = L"确定要删除元件 " + components_.GetText(line) + L" ？";
  if (host_.Messages().MessageBox(question, kQuestionCaption, MB_OKCANCEL | MB_ICONQUESTION) !=
      IDOK)
    return;
  components_.DeleteString(line);
  if (CLibraryStoreNameSet* set = FindSet(sourceLibrary_, selectedSymbol_))
    sourceLibrary_->DeleteSymbol(set);
  host_.RefreshFinder();
  FillComponentList();
}

void CEditLibDeviceModel::DeleteAll() {
  if (sourceLibrary_ == nullptr) return;
  if (host_.Messages().MessageBox(kDeleteAllQuestion, kQuestionCaption,
                                  MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  std::vector<int32_t> symbols;
  for (const CListModel::Line& line : components_.Lines())
    symbols.push_back(static_cast<int32_t>(line.data));
  for (const int32_t symbol : symbols) {
    if (CLibraryStoreNameSet* set = FindSet(sourceLibrary_, symbol))
      sourceLibrary_->DeleteSymbol(set);
  }
  host_.RefreshFinder();
  FillComponentList();
}

void CEditLibDeviceModel::CopyTo() {
  const std::wstring from = source_.SelectedText();
  const std::wstring to = destination_.SelectedText();
  const int line = components_.GetCurSel();
  if (from.empty() || to.empty() || destination_.GetCurSel() < 0 || source_.GetCurSel() < 0 ||
      SameTextIgnoringCase(from, to) || line < 0)
    return;
  selectedSymbol_ = static_cast<int32_t>(components_.GetItemData(line));
  CLibrarySQLite* target = FindOpenLibrary(to);
  if (target == nullptr) return;
  SaveSymbol(selectedSymbol_, target, kCopyToLibrary, true);
}

// Also makes sure that a line is selected, so both callers read its item value unchecked. A
// destination has to be chosen and open, although they store into sourceLibrary_.
bool CEditLibDeviceModel::CanEditSelected() const {
  return !source_.SelectedText().empty() && !destination_.SelectedText().empty() &&
         components_.GetCurSel() >= 0 && FindOpenLibrary(destination_.SelectedText()) != nullptr;
}

void CEditLibDeviceModel::EditAttributes() {
  if (!CanEditSelected()) return;
  const int line = components_.GetCurSel();
  // A store gives the component a new SymbolID, and so another line: the
  // selection follows it, so that the next command acts on it again.
  const int32_t edited = SaveSymbol(static_cast<int32_t>(components_.GetItemData(line)),
                                    sourceLibrary_, kEditAttributes, false);
  FillComponentList();
  components_.SetCurSel(components_.FindItemData(static_cast<uintptr_t>(edited)));
}

void CEditLibDeviceModel::CreateCopy() {
  if (!CanEditSelected()) return;
  // Kept as the fallback: with original 7 and a copy stored as 12 the selection goes to 12; when
  // nothing is stored, SaveSymbol returns -1 and the selection goes back to 7.
  const auto original = static_cast<int32_t>(components_.GetItemData(components_.GetCurSel()));
  const int32_t copy = SaveSymbol(original, sourceLibrary_, kCreateCopy, true);
  FillComponentList();
  // The list is ordered by name: the selection goes to the copy's line
  // wherever it lands, or stays on the original when no copy was stored.
  const int copied = components_.FindItemData(static_cast<uintptr_t>(copy));
  components_.SetCurSel(copied >= 0 ? copied
                                    : components_.FindItemData(static_cast<uintptr_t>(original)));
}

int32_t CEditLibDeviceModel::SaveSymbol(int32_t symbolId, CLibraryStore* target, int mode,
                                        bool asNew) {
  CLibraryStoreNameSet* set = FindSet(sourceLibrary_, symbolId);
  if (set == nullptr || target == nullptr) return -1;
  // The document reads the drawing from the source library through the copy
  // and stores into `target`; the library's own set is freed by that store.
  CLibraryStoreNameSet copy = *set;
  CKestrolinMultiSymbolDoc symbol(target, copy, &symbolHost_);
  // With the IDs at -1 the save stores a new symbol; an edit keeps its IDs and so replaces the one
  // it came from.
  if (asNew) {
    for (LibraryNameRecord& record : symbol.nameSet.Records) record.NameID = -1;
    symbol.nameSet.SymbolID = -1;
  }
  symbol.nameSet.LinkRecords();
  symbol.editorMode = mode;
  // IDs, links and mode are set by now, since the save works from them. Afterwards `set` may point
  // to a freed entry, so the result is read from the document.
  symbol.SaveToLibrary();
  selectedSymbol_ = -1;
  return symbol.nameSet.SymbolID;
}
