// A list box or drop-down list kept without a window: its lines, each with
// an item value, and its selection. The dialogs' and the finder's rules fill
// and read these; their windows show them. A sorted list keeps its lines in
// alphabetical order, letter case ignored, as a sorted list box does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "library/list_control.h"

class CListModel final : public IListControl {
 public:
  struct Line {
    std::wstring text;
    uintptr_t data = 0;
  };

  explicit CListModel(bool sorted = false) : sorted_(sorted) {}

  void ResetContent() override;
  // Sorted: the line goes before the first line that sorts after it.
  int AddString(std::wstring_view text) override;
  void InsertString(int index, std::wstring_view text) override;
  void SetItemData(int index, uintptr_t data) override;
  // An index outside the lines selects none.
  void SetCurSel(int index) override;
  // Removes the line; the selection follows the lines or becomes none when
  // it was this line.
  void DeleteString(int index);

  int GetCount() const { return static_cast<int>(lines_.size()); }
  // -1 when none is selected.
  int GetCurSel() const { return selection_; }
  const std::wstring& GetText(int index) const { return lines_.at(static_cast<size_t>(index)).text; }
  uintptr_t GetItemData(int index) const { return lines_.at(static_cast<size_t>(index)).data; }
  // The text of the selected line; empty without one.
  std::wstring SelectedText() const;
  // The first line whose text equals `text`, letter case ignored; -1 for none.
  int FindStringExact(std::wstring_view text) const;
  // The first line whose item value is `data`; -1 for none.
  int FindItemData(uintptr_t data) const;
  const std::vector<Line>& Lines() const { return lines_; }
  // Grows with every change of the lines, so a window knows when to show
  // them again.
  uint64_t Revision() const { return revision_; }

 private:
  bool sorted_;
  std::vector<Line> lines_;
  int selection_ = -1;
  uint64_t revision_ = 0;
};
