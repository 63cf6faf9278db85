// A component's pre-set data rows (PRODATA records in queue order), saved
// and current. The saved rows are shared by a component and its copies (the
// undo log's among them) and never changed while shared: a copy costs
// nothing, however many rows there are, and two versions of a component
// that hold the same rows are known to be equal without a look at them. The
// current rows, which a run consumes and adds to, are shared rows from a
// position on, followed by the rows pushed since: a run starts from the
// saved rows without a copy of them.
#pragma once

#include <cstddef>
#include <deque>
#include <list>
#include <memory>
#include <vector>

#include "sdk/records.h"

using PresetRows = std::vector<PRODATA>;
using SharedPresetRows = std::shared_ptr<const PresetRows>;

class PresetRowLists {
 public:
  // The saved rows; never null.
  SharedPresetRows Saved() const;
  // The current rows: the shared rows themselves while none was taken or
  // pushed, otherwise a copy of them.
  SharedPresetRows Current() const;
  std::list<PRODATA> CurrentList() const;
  bool CurrentEmpty() const;

  // Takes the first current row; false when there is none.
  bool Pop(PRODATA& out);
  // Appends a row to the current rows.
  void Push(const PRODATA& row);
  // Empties the current rows, and the saved ones with `alsoSaved`.
  void Clear(bool alsoSaved);
  // Appends a row to the saved and to the current rows. Rows added one
  // after another to rows no copy shares are appended in place.
  void Add(const PRODATA& row);
  // The saved and the current rows become `rows`.
  void Replace(PresetRows rows);
  // The current rows become the saved ones.
  void Reset();

  // Whether the saved rows of both hold the same records (notes compared by
  // their texts).
  bool SameSaved(const PresetRowLists& other) const;

 private:
  // The current rows are the saved rows, as after Reset.
  bool CurrentIsSaved() const;

  std::shared_ptr<PresetRows> saved_;  // null: none
  // The current rows: base_ from next_ on, then pushed_.
  SharedPresetRows base_;
  size_t next_ = 0;
  std::deque<PRODATA> pushed_;
};
