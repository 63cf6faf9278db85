/*
 * Keeps a saved list of rows and a current list that is used up from the front. The current rows
 * are those of `base_` from `next_` on, followed by `pushed_`, so popping a row or going back to
 * the saved rows copies no list. Lists are shared by pointer, and Add copies the saved one before
 * changing it when something else still holds it.
 */
#include "schematic/preset_rows.h"

#include <algorithm>
#include <cwchar>

namespace {

const SharedPresetRows& NoRows() {
  static const SharedPresetRows none = std::make_shared<const PresetRows>();
  return none;
}

// A null note counts as equal to an empty one.
bool SameNote(const wchar_t* a, const wchar_t* b) {
  return a == b || std::wcscmp(a != nullptr ? a : L"", b != nullptr ? b : L"") == 0;
}

bool SameRow(const PRODATA& a, const PRODATA& b) {
  return a.number == b.number && a.type == b.type && a.typeex == b.typeex && a.lldata == b.lldata &&
         SameNote(a.info, b.info);
}

}  // namespace

SharedPresetRows PresetRowLists::Saved() const { return saved_ ? saved_ : NoRows(); }

bool PresetRowLists::CurrentEmpty() const {
  return pushed_.empty() && (!base_ || next_ >= base_->size());
}

// Compares pointers, not rows: an equal list held separately does not count, unless both are
// empty.
bool PresetRowLists::CurrentIsSaved() const {
  if (!pushed_.empty()) return false;
  if (next_ == 0 && base_.get() == saved_.get()) return true;
  return CurrentEmpty() && (!saved_ || saved_->empty());
}

SharedPresetRows PresetRowLists::Current() const {
  if (pushed_.empty() && next_ == 0) return base_ ? base_ : NoRows();
  // With 5 base rows, `next_` at 2 and one row pushed, the new list has 3 + 1 = 4 rows.
  auto rows = std::make_shared<PresetRows>();
  if (base_ && next_ < base_->size()) rows->assign(base_->begin() + next_, base_->end());
  rows->insert(rows->end(), pushed_.begin(), pushed_.end());
  return rows;
}

std::list<PRODATA> PresetRowLists::CurrentList() const {
  std::list<PRODATA> rows;
  if (base_ && next_ < base_->size()) rows.assign(base_->begin() + next_, base_->end());
  rows.insert(rows.end(), pushed_.begin(), pushed_.end());
  return rows;
}

bool PresetRowLists::Pop(PRODATA& out) {
  if (base_ && next_ < base_->size()) {
    // Only the index moves, because the list itself may be shared with `saved_` or a caller.
    out = (*base_)[next_++];
    return true;
  }
  if (pushed_.empty()) return false;
  out = pushed_.front();
  pushed_.pop_front();
  return true;
}

void PresetRowLists::Push(const PRODATA& row) { pushed_.push_back(row); }

void PresetRowLists::Clear(bool alsoSaved) {
  base_.reset();
  next_ = 0;
  pushed_.clear();
  if (alsoSaved) saved_.reset();
}

void PresetRowLists::Add(const PRODATA& row) {
  const bool follows = CurrentIsSaved();
  // The current rows let go of the saved ones first: rows that nothing else
  // holds then grow in place.
  if (follows) Clear(false);
  if (!saved_) {
    saved_ = std::make_shared<PresetRows>();
  } else if (saved_.use_count() > 1) {
    // Whoever else holds the old list keeps its rows unchanged.
    saved_ = std::make_shared<PresetRows>(*saved_);
  }
  saved_->push_back(row);
  // Clear left `next_` at 0 and `pushed_` empty, so the current rows are again the whole saved
  // list, new row included.
  if (follows)
    base_ = saved_;
  else
    pushed_.push_back(row);
}

void PresetRowLists::Replace(PresetRows rows) {
  saved_ = std::make_shared<PresetRows>(std::move(rows));
  Reset();
}

void PresetRowLists::Reset() {
  base_ = saved_;
  next_ = 0;
  pushed_.clear();
}

bool PresetRowLists::SameSaved(const PresetRowLists& other) const {
  const SharedPresetRows mine = Saved();
  const SharedPresetRows theirs = other.Saved();
  // Two holders of one list are equal without a look at the rows.
  return mine == theirs || std::equal(mine->begin(), mine->end(), theirs->begin(), theirs->end(), SameRow);
}
