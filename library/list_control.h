// A list box or combo box as the library code fills it: lines of text, each
// with an item value (a record's address or a library's number). The GUI
// adapts its controls to this; tests record what was added.
#pragma once

#include <cstdint>
#include <string_view>

class IListControl {
 public:
  virtual ~IListControl() = default;
  // Removes every line.
  virtual void ResetContent() = 0;
  // Appends a line and returns its index.
  virtual int AddString(std::wstring_view text) = 0;
  // Inserts a line at `index`.
  virtual void InsertString(int index, std::wstring_view text) = 0;
  virtual void SetItemData(int index, uintptr_t data) = 0;
  // Selects the line at `index`.
  virtual void SetCurSel(int index) = 0;
};
