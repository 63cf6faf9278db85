/*
 * Remembers the chosen component by pointer rather than by position, so a refill that reorders the
 * entries still finds it.
 */
#include "simulation/component_choice.h"

#include <algorithm>

int CComponentChoice::Fill(std::vector<Entry> entries) {
  entries_ = std::move(entries);
  // ChosenIndex searches the new entries here, so a choice that is gone, or was none, gives way to
  // the first entry.
  if (ChosenIndex() < 0) chosen_ = entries_.empty() ? nullptr : entries_.front().first;
  return ChosenIndex();
}

void CComponentChoice::Choose(int index) {
  chosen_ = index >= 0 && index < static_cast<int>(entries_.size()) ? entries_[index].first
                                                                     : nullptr;
}

int CComponentChoice::ChosenIndex() const {
  if (chosen_ == nullptr) return -1;
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [this](const Entry& entry) { return entry.first == chosen_; });
  return found == entries_.end() ? -1 : static_cast<int>(found - entries_.begin());
}
