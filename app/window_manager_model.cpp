/*
 * Keeps a snapshot of the host's windows and a selection of row numbers into it. Rows mean nothing
 * in another snapshot, so Save and Close turn them into window pointers before calling the host,
 * and Refresh then takes a new snapshot and looks those pointers up again. Select and Refresh keep
 * the rows ascending, unique and in range, which lets the other methods index without checking.
 */
#include "app/window_manager_model.h"

#include <algorithm>

CWindowManagerModel::CWindowManagerModel(IDesignWindows& windows) : host_(windows) { Refresh({}); }

void CWindowManagerModel::Select(const std::vector<size_t>& rows) {
  selection_.clear();
  for (size_t row : rows)
    if (row < windows_.size()) selection_.push_back(row);
  // unique removes equal neighbours only, so the sort must come first: {3, 1, 3} becomes {1, 3}.
  std::sort(selection_.begin(), selection_.end());
  selection_.erase(std::unique(selection_.begin(), selection_.end()), selection_.end());
}

bool CWindowManagerModel::CanActivate() const { return selection_.size() == 1; }

bool CWindowManagerModel::CanSave() const {
  // all_of is true for an empty range, hence the separate test for an empty selection.
  return !selection_.empty() && std::all_of(selection_.begin(), selection_.end(),
                                            [this](size_t row) { return windows_[row].canSave; });
}

bool CWindowManagerModel::CanClose() const { return !selection_.empty(); }

bool CWindowManagerModel::Activate() {
  if (!CanActivate()) return false;
  host_.Activate(windows_[selection_.front()].window);
  return true;
}

void CWindowManagerModel::Save() {
  if (!CanSave()) return;
  const std::vector<const void*> selected = SelectedWindows();
  for (const void* window : selected) host_.Save(window);
  Refresh(selected);
}

void CWindowManagerModel::Close() {
  if (!CanClose()) return;
  const std::vector<const void*> selected = SelectedWindows();
  for (const void* window : selected) host_.Close(window);
  Refresh(selected);
}

std::vector<const void*> CWindowManagerModel::SelectedWindows() const {
  std::vector<const void*> selected;
  for (size_t row : selection_) selected.push_back(windows_[row].window);
  return selected;
}

void CWindowManagerModel::Refresh(const std::vector<const void*>& keep) {
  windows_ = host_.Windows();
  selection_.clear();
  for (size_t row = 0; row < windows_.size(); ++row)
    if (std::find(keep.begin(), keep.end(), windows_[row].window) != keep.end())
      selection_.push_back(row);
  // With none of the kept windows left, or an empty `keep` as in the constructor, the active
  // window is selected.
  if (!selection_.empty()) return;
  for (size_t row = 0; row < windows_.size(); ++row)
    if (windows_[row].active) selection_.push_back(row);
}
