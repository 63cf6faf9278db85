// The register, memory and instruction panes without their windows: the
// device list, the chosen component's table laid out for the grid, and the
// values a refresh puts into the rows of the last build.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "simulation/component_choice.h"
#include "simulation/model_table.h"
#include "simulation/model_table_layout.h"

class CKestrolinDoc;

class CTablePaneModel {
 public:
  explicit CTablePaneModel(ModelTableKind kind) : kind_(kind) {}

  // Offers the simulated components in the map's order; answers the index
  // of the chosen one (-1 when the list is empty).
  int FillComponentCombo(const std::map<CDrawingObject*, std::wstring>& components);
  CComponentChoice& Choice() { return choice_; }
  const CComponentChoice& Choice() const { return choice_; }

  // The chosen component's table as the grid shows it; empty without a
  // sheet, a choice, or when the component is no longer on the sheet.
  ModelTableLayout RebuildGrid(CKestrolinDoc* sheet);
  // The component whose table the last build showed (null: none), and
  // forgetting that build: the grid is empty again.
  CDrawingObject* BuiltFor() const { return builtFor_; }
  void ForgetGrid();
  // The new values of the rows of the last build, by node index, for the
  // entries of the chosen component's current table that have a row.
  std::vector<std::pair<int, std::wstring>> RefreshValues(CKestrolinDoc* sheet) const;

 private:
  // The chosen component's table, when it is a placed component of the sheet.
  ModelTable ChosenTable(CKestrolinDoc& sheet) const;

  ModelTableKind kind_;
  CComponentChoice choice_;
  // Row id -> node index of the last build (the first row of an id).
  std::unordered_map<int, int> rows_;
  CDrawingObject* builtFor_ = nullptr;
};
