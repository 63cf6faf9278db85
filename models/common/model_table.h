// Rows of the register, memory and instruction panes as a model builds them.
// The texts are 8-bit GBK, the code page the model libraries keep their texts
// in; they become wide ITEMDATA rows only when a table is handed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "sdk/icomponent.h"

namespace models {

inline constexpr int32_t kTitleRowId = -1;
inline constexpr int32_t kHeadingRowId = -2;

struct ModelTableRow {
  int32_t id;  // kTitleRowId, kHeadingRowId, or 1 and up for an item
  std::string name;
  std::string value;
  std::string description;
};

using ModelTable = std::vector<ModelTableRow>;

// The title row (the controller's name) and a group heading carry only a name.
void AddTitleRow(ModelTable& table, std::string name);
void AddHeadingRow(ModelTable& table, std::string name);
void AddItemRow(ModelTable& table, int32_t id, std::string name, std::string value,
                std::string description);

// An item row of a one-bit register flag: its value reads "1" or "0".
struct FlagRow {
  const char* name;
  int32_t value;
  const char* description;
};

// Adds the flags' rows with ids from `first_id` on; returns the next id.
int32_t AddFlagRows(ModelTable& table, int32_t first_id, std::initializer_list<FlagRow> flags);

// A row of a register table given as data: a group heading (no member;
// `name` is its text) or an item that shows a member of the core as a
// decimal number, or as "1" or "0" when `flag` is set. A null description
// repeats the name.
template <typename Core>
struct RegisterRow {
  const char* name;
  int32_t Core::*member = nullptr;
  const char* description = nullptr;
  bool flag = false;
};

// One item row of a register: `value` in decimal, or "1" or "0" when `flag`.
void AddRegisterItem(ModelTable& table, int32_t id, const char* name, int32_t value, bool flag,
                     const char* description);

// Adds the rows in order, the items with ids from `first_id` on; returns the
// next id.
template <typename Core, size_t N>
int32_t AddRegisterRows(ModelTable& table, const Core& core, const RegisterRow<Core> (&rows)[N],
                        int32_t first_id) {
  int32_t id = first_id;
  for (const RegisterRow<Core>& row : rows) {
    if (row.member == nullptr) {
      AddHeadingRow(table, row.name);
    } else {
      AddRegisterItem(table, id++, row.name, core.*row.member, row.flag,
                      row.description != nullptr ? row.description : row.name);
    }
  }
  return id;
}

// How a memory table shows a display memory: a heading per row (or page),
// then an item per column with its address, the stored value and a note,
// each a printf format (of the row, the column, the value and the column).
struct MemoryTableFormat {
  int32_t first_id;
  const char* heading;
  const char* address;
  const char* value;
  const char* note;
};

void AddMemoryHeading(ModelTable& table, const MemoryTableFormat& format, int32_t row);
void AddMemoryItem(ModelTable& table, const MemoryTableFormat& format, int32_t id, int32_t column,
                   uint32_t value);

// The rows first_row .. end_row - 1 of `columns` columns; `value_at(row,
// column)` reads the stored value.
template <typename ValueAt>
void AddMemoryRows(ModelTable& table, const MemoryTableFormat& format, int32_t first_row,
                   int32_t end_row, int32_t columns, ValueAt value_at) {
  int32_t id = format.first_id;
  for (int32_t row = first_row; row < end_row; ++row) {
    AddMemoryHeading(table, format, row);
    for (int32_t column = 0; column < columns; ++column) {
      AddMemoryItem(table, format, id++, column, static_cast<uint32_t>(value_at(row, column)));
    }
  }
}

// Hands the tables to the host for the register, memory and instruction
// panes; a null table leaves that pane's table as it was. The host copies
// the rows and their texts: the lists built for the call and their wide
// texts are freed right after it.
void HandOverTables(ICOMPONENT* component, const ModelTable* registers,
                    const ModelTable* memory, const ModelTable* instructions);

}  // namespace models
