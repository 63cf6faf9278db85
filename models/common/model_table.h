// Rows of the register, memory and instruction panes as a model builds them.
// The texts are 8-bit GBK, the code page the model libraries keep their texts
// in; they become the host's wide ITEMDATA rows only when a table is handed
// over.
#pragma once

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

// Hands the tables to the host for the register, memory and instruction
// panes; a null table leaves that pane's table as it was. Each row's texts
// become the host's wide strings, which stay the host's; the lists built for
// the call are freed right after it.
void HandOverTables(ICOMPONENT* component, const ModelTable* registers,
                    const ModelTable* memory, const ModelTable* instructions);

}  // namespace models
