// One of a component's three model tables (registers, memory, instructions):
// the rows a model handed over last, each with its own copy of its texts, so
// that the model may change or free its strings and the panes may read the
// table on another thread while the model writes a new one.
#pragma once

#include <string>
#include <vector>

#include "sdk/containers.h"

class ICOMPONENT;

// The three tables of a component, in the order the panes show them.
enum class ModelTableKind { Registers, Memory, Instructions };

struct ModelTableRow {
  // -1 title row; -2 to -6 group heading of depth 1 to 5; 1 and up an item
  // row; any other value ends the table for the panes.
  INT id = 0;
  std::wstring name;
  std::wstring value;
  std::wstring description;

  static constexpr INT kTitleId = -1;
  static constexpr INT kDeepestHeadingId = -6;
  bool IsHeading() const { return id <= kTitleId && id >= kDeepestHeadingId; }
  bool EndsTable() const { return id < kDeepestHeadingId || id == 0; }

  bool operator==(const ModelTableRow&) const = default;
};

class ModelTable {
 public:
  // The largest number of rows a table holds; larger requests are cut to it.
  static constexpr size_t kMaxRows = 1u << 17;

  // The rows of `list`, in order, with copies of their texts (a null text is
  // empty). A list without storage is empty.
  static ModelTable FromItemList(const ITEMLIST& list);

  // A copy of the rows as a list that crosses the plug-in boundary: nodes and
  // texts are new heap allocations that belong to the caller, who frees
  // them with FreeItemList.
  ITEMLIST ToItemList() const;
  static void FreeItemList(ITEMLIST& list);
  // A copy of one of the component's tables, taken through the plug-in
  // contract as the panes and tools read it.
  static ModelTable CopyOf(ICOMPONENT& component, ModelTableKind kind);

  // The rows before the first that ends the table: those the panes show.
  size_t ShownRowCount() const;

  std::vector<ModelTableRow> rows;

  bool operator==(const ModelTable&) const = default;
};
