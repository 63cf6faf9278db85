/*
 * Builds the rows of the pane tables as GBK strings and converts them to the host's wide lists at
 * handover. The Add functions append to a ModelTable, with title and heading rows marked by their
 * reserved negative ids. HandOverTables then turns up to three tables into item lists that point
 * into one shared store of wide texts, passes them to the component and frees them.
 */
#include "models/common/model_table.h"

#include <deque>
#include <utility>

#include "models/common/model_text.h"
#include "platform/format.h"
#include "sdk/containers.h"

namespace models {

void AddTitleRow(ModelTable& table, std::string name) {
  table.push_back({kTitleRowId, std::move(name), {}, {}});
}

void AddHeadingRow(ModelTable& table, std::string name) {
  table.push_back({kHeadingRowId, std::move(name), {}, {}});
}

void AddItemRow(ModelTable& table, int32_t id, std::string name, std::string value,
                std::string description) {
  table.push_back({id, std::move(name), std::move(value), std::move(description)});
}

int32_t AddFlagRows(ModelTable& table, int32_t first_id, std::initializer_list<FlagRow> flags) {
  int32_t id = first_id;
  for (const FlagRow& flag : flags) {
    AddItemRow(table, id++, flag.name, flag.value ? "1" : "0", flag.description);
  }
  // Eight flags from id 5 take ids 5 to 12, and 13 is returned.
  return id;
}

void AddRegisterItem(ModelTable& table, int32_t id, const char* name, int32_t value, bool flag,
                     const char* description) {
  // With flag set, a value of 4 shows as "1"; without it, as "4".
  std::string shown = flag ? (value != 0 ? "1" : "0") : std::to_string(value);
  AddItemRow(table, id, name, std::move(shown), description);
}

void AddMemoryHeading(ModelTable& table, const MemoryTableFormat& format, int32_t row) {
  AddHeadingRow(table, platform::FormatC(format.heading, static_cast<uint32_t>(row)));
}

void AddMemoryItem(ModelTable& table, const MemoryTableFormat& format, int32_t id, int32_t column,
                   uint32_t value) {
  const auto at = static_cast<uint32_t>(column);
  AddItemRow(table, id, platform::FormatC(format.address, at),
             platform::FormatC(format.value, value), platform::FormatC(format.note, at));
}

namespace {

// The host's form of a table, its rows' wide texts kept in `texts` (whose
// elements never move) until the host has copied them; an empty list for a
// null table.
ITEMLIST ToItemList(const ModelTable* table, std::deque<std::wstring>& texts) {
  // A null table returns this zeroed list without ListInit, and HandOverTables still passes it to
  // ListFree.
  ITEMLIST list = {};
  if (table == nullptr) return list;
  ListInit(&list);
  const auto keep = [&texts](const std::string& text) {
    // The rows keep raw pointers into these strings. A deque leaves its elements in place when it
    // grows at the end; a vector would move them and could leave the pointers dangling.
    return texts.emplace_back(ToWide(text)).data();
  };
  for (const ModelTableRow& row : *table) {
    ListAppend(&list, ITEMDATA{row.id, keep(row.name), keep(row.value), keep(row.description)});
  }
  return list;
}

}  // namespace

void HandOverTables(ICOMPONENT* component, const ModelTable* registers,
                    const ModelTable* memory, const ModelTable* instructions) {
  // Declared here so that the texts outlive the SetModelTables call that reads them.
  std::deque<std::wstring> texts;
  ITEMLIST lists[3] = {ToItemList(registers, texts), ToItemList(memory, texts),
                       ToItemList(instructions, texts)};
  // An empty table differs from a null one: it goes over as a list without rows.
  component->SetModelTables(registers != nullptr ? &lists[0] : NULL,
                            memory != nullptr ? &lists[1] : NULL,
                            instructions != nullptr ? &lists[2] : NULL);
  for (ITEMLIST& list : lists) ListFree(&list);
}

}  // namespace models
