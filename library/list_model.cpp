/*
 * Keeps a list's lines and selection without a window. Each insertion, deletion and reset adjusts
 * the selection, so it is either -1 or the index of an existing line. Changes to lines or
 * selection raise the revision; a new item value alone does not.
 */
#include "library/list_model.h"

#include <algorithm>

#include "library/same_text.h"

void CListModel::ResetContent() {
  lines_.clear();
  selection_ = -1;
  ++revision_;
}

int CListModel::AddString(std::wstring_view text) {
  size_t index = lines_.size();
  if (sorted_) {
    // Equal texts keep the order they were added in: "b" added to "a", "B", "c" goes to index 2,
    // after "B". The search relies on the lines being in order already, which InsertString does
    // not check.
    index = static_cast<size_t>(
        std::find_if(lines_.begin(), lines_.end(),
                     [text](const Line& line) { return SortsBeforeIgnoringCase(text, line.text); }) -
        lines_.begin());
  }
  InsertString(static_cast<int>(index), text);
  return static_cast<int>(index);
}

void CListModel::InsertString(int index, std::wstring_view text) {
  // Clamps the position: -1 inserts at the front, an index past the end appends.
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), lines_.size());
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::wstring(text), 0});
  // A line inserted at or above the selected one pushes it down: with 2 selected, inserting at 2
  // makes it 3. No selection, -1, is below every position and stays.
  if (selection_ >= static_cast<int>(at)) ++selection_;
  ++revision_;
}

void CListModel::SetItemData(int index, uintptr_t data) {
  if (index < 0 || index >= GetCount()) return;
  lines_[static_cast<size_t>(index)].data = data;
}

void CListModel::SetCurSel(int index) {
  selection_ = index >= 0 && index < GetCount() ? index : -1;
  ++revision_;
}

void CListModel::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return;
  lines_.erase(lines_.begin() + index);
  if (selection_ == index) {
    selection_ = -1;
  } else if (selection_ > index) {
    --selection_;
  }
  ++revision_;
}

std::wstring CListModel::SelectedText() const {
  return selection_ >= 0 ? lines_[static_cast<size_t>(selection_)].text : std::wstring();
}

int CListModel::FindStringExact(std::wstring_view text) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (SameTextIgnoringCase(lines_[i].text, text)) return static_cast<int>(i);
  }
  return -1;
}

// Lines start with the value 0, so searching for 0 finds the first line that was given no value.
int CListModel::FindItemData(uintptr_t data) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].data == data) return static_cast<int>(i);
  }
  return -1;
}
