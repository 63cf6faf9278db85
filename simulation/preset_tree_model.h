// The pre-set data tree pane without its window: the combo of simulated
// components (in text order), the texts of the tree built from the chosen
// component's saved records, and which record node a rebuild marks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "schematic/preset_rows.h"
#include "simulation/component_choice.h"

class CKestrolinDoc;

// A record node's text, "[0001C]1AH": number, type letter, low 32 bits of
// the value in hexadecimal.
std::wstring PresetRecordText(const PRODATA& record);
// Its five children: type, 附加, decimal and hexadecimal value, note.
std::array<std::wstring, 5> PresetRecordDetails(const PRODATA& record);

struct PresetTree {
  // The root "预置数据" is shown (a design with an active sheet is open).
  bool root = false;
  // The chosen component's saved records, shared with it; never null.
  SharedPresetRows records = std::make_shared<const PresetRows>();
  // The record node marked after the build, or -1.
  int marked = -1;
};

class CPresetTreeModel {
 public:
  // Offers the entries in text order, as the sorted combo shows them;
  // answers the index of the chosen one, -1 when there are none (the tree
  // then keeps what it shows).
  int FillCombo(std::vector<CComponentChoice::Entry> entries);
  CComponentChoice& Choice() { return choice_; }

  // The tree for the chosen component of `sheet` (none: no root). The
  // record that comes next after `executedSteps` steps is marked.
  PresetTree Rebuild(CKestrolinDoc* sheet, uint64_t executedSteps) const;

 private:
  CComponentChoice choice_;
};
