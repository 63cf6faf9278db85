// The rules of the library manager dialog, without its window: the list of
// open libraries (sorted by path) and the New, Add, Remove and Remove all
// commands, which change the open libraries at once; only OK keeps the list
// for the next start-up. The file dialogs are the window's; their choices
// come in here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "library/list_model.h"

class ILibraryHost;

// The library path (without extension) of a file chosen in a file dialog:
// the file name's extension is cut off. A dot in a folder name, or one that
// begins the file name, is no extension.
std::wstring LibraryPathOfFile(std::wstring_view file);

class CLibManageModel {
 public:
  static constexpr wchar_t kRemoveAllQuestion[] = L"确定要移除所有加载的库?";
  static constexpr wchar_t kQuestionCaption[] = L"提示";
  // New over an existing library file: the file's name fills each.
  static constexpr wchar_t kReplaceQuestion[] =
      L"库文件“%s”已经存在。要用新建的空库替换它吗？它里面的元件都将丢失。";
  static constexpr wchar_t kOpenLibraryRefusal[] =
      L"库文件“%s”是一个已打开的库，不能用新建的空库替换它。请先在库管理中移除它。";

  // New libraries report to `host`; the finder is refreshed through it.
  explicit CLibManageModel(ILibraryHost& host);

  // Each row is an open library's path; none is selected.
  CListModel& List() { return list_; }
  // Remove is usable only while a row is selected.
  bool RemoveEnabled() const { return list_.GetCurSel() >= 0; }

  void SelectRow(int row);
  // Creates a library for the chosen file; listed when created (a failure
  // has been reported). An existing library file is replaced only after the
  // user agrees, and never while it is open; the new library takes its
  // place once it is whole.
  void New(std::wstring_view file);
  // Opens each chosen file, in order; a library that is already open, or
  // that cannot be opened, is not listed. The finder is refreshed once.
  void Add(const std::vector<std::wstring>& files);
  void Remove();
  // After the user agrees, every listed library.
  void RemoveAll();
  // Keeps the list for the next start-up.
  void Ok();

 private:
  void FillList();

  ILibraryHost& host_;
  CListModel list_{true};
};
