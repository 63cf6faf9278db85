// The rules of the library component editor, without its window: a source
// library whose components are listed, a destination library, and the
// commands that delete components, copy one into the destination, edit one's
// attributes or make a copy of one in its own library. Copying and editing
// go through a symbol document, whose save shows the attribute editor.
#pragma once

#include <cstdint>
#include <string>

#include "library/list_model.h"

class CLibraryStore;
class ILibraryHost;
class ISymbolDocHost;

class CEditLibDeviceModel {
 public:
  static constexpr wchar_t kQuestionCaption[] = L"提示";
  static constexpr wchar_t kDeleteAllQuestion[] = L"确定要删除当前库中的所有元件?";

  // The path of the source library chosen last, for the program's run.
  static std::wstring LastComponentSourceLibrary;

  // Fills both library choices and lists the components of the source
  // library (the one chosen last while it is open, else the first).
  CEditLibDeviceModel(ILibraryHost& host, ISymbolDocHost& symbolHost);

  // The open libraries' paths, sorted.
  CListModel& Source() { return source_; }
  CListModel& Destination() { return destination_; }
  // "[n] name - description" per symbol, highest SymbolID first; the item
  // value is the SymbolID.
  CListModel& Components() { return components_; }

  // 删除, 编辑属性 and 创建副本 become usable once a component is selected.
  bool ComponentCommandsEnabled() const { return componentCommands_; }
  bool CopyToEnabled() const { return copyTo_; }
  bool IsSourceLibrary(const CLibraryStore* library) const { return library == sourceLibrary_; }

  void SelectSource(int line);
  void SelectDestination(int line);
  void SelectComponent(int line);

  void Delete();
  void DeleteAll();
  void CopyTo();
  void EditAttributes();
  void CreateCopy();

 private:
  void OnSourceChanged();
  void FillComponentList();
  void UpdateCopyButton();
  // The conditions that editing and copying within the source share.
  bool CanEditSelected() const;
  // A copy of the symbol saved through the attribute editor into `target`,
  // as a new symbol when `asNew`. The SymbolID the copy has afterwards: a
  // new one once stored, else the one it had; -1 when the symbol is gone.
  int32_t SaveSymbol(int32_t symbolId, CLibraryStore* target, int mode, bool asNew);

  ILibraryHost& host_;
  ISymbolDocHost& symbolHost_;
  CListModel source_{true};
  CListModel destination_{true};
  CListModel components_;
  CLibraryStore* sourceLibrary_ = nullptr;
  int32_t selectedSymbol_ = -1;
  bool opening_ = true;
  bool componentCommands_ = false;
  bool copyTo_ = false;
};
