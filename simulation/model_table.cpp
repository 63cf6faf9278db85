/*
 * Converts between the linked lists of the plug-in boundary and tables that own their texts.
 * CopyOf fetches a list from the component, copies it with FromItemList and frees it with
 * FreeItemList, so no pointer into the list survives in the table. ToItemList goes the other way
 * and allocates each text with malloc, which is why FreeItemList releases texts with free before
 * it releases the nodes.
 */
#include "simulation/model_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "sdk/icomponent.h"

namespace {

std::wstring TextOf(const wchar_t* text) { return text != nullptr ? text : L""; }

// Null when memory runs out; FromItemList reads such a text back as empty.
LPWSTR HeapCopy(const std::wstring& text) {
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  auto* copy = static_cast<LPWSTR>(std::malloc(bytes));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), bytes);
  return copy;
}

}  // namespace

ModelTable ModelTable::FromItemList(const ITEMLIST& list) {
  ModelTable table;
  for (const ITEMNODE* node = ListFirst(&list); node != nullptr && node != ListEnd(&list);
       node = node->next) {
    if (table.rows.size() == kMaxRows) break;
    const ITEMDATA& row = node->element;
    table.rows.push_back({row.id, TextOf(row.name), TextOf(row.value), TextOf(row.description)});
  }
  return table;
}

ITEMLIST ModelTable::ToItemList() const {
  ITEMLIST list{nullptr, 0};
  if (!ListInit(&list)) return list;
  for (const ModelTableRow& row : rows) {
    const ITEMDATA item{row.id, HeapCopy(row.name), HeapCopy(row.value),
                        HeapCopy(row.description)};
    // The item never got into the list, so FreeItemList would not reach its texts and they are
    // freed here. The caller gets the rows appended so far.
    if (ListAppend(&list, item) == nullptr) {
      std::free(item.name);
      std::free(item.value);
      std::free(item.description);
      break;
    }
  }
  return list;
}

void ModelTable::FreeItemList(ITEMLIST& list) {
  for (ITEMNODE* node = ListFirst(&list); node != nullptr && node != ListEnd(&list);
       node = node->next) {
    std::free(node->element.name);
    std::free(node->element.value);
    std::free(node->element.description);
  }
  ListFree(&list);
}

ModelTable ModelTable::CopyOf(ICOMPONENT& component, ModelTableKind kind) {
  ITEMLIST list = kind == ModelTableKind::Registers ? component.GetRegisterTable()
                  : kind == ModelTableKind::Memory  ? component.GetMemoryTable()
                                                    : component.GetInstructionTable();
  ModelTable table = FromItemList(list);
  FreeItemList(list);
  return table;
}

// Without an end row find_if answers end(), which makes this the full row count.
size_t ModelTable::ShownRowCount() const {
  return static_cast<size_t>(std::find_if(rows.begin(), rows.end(),
                                          [](const ModelTableRow& row) { return row.EndsTable(); }) -
                             rows.begin());
}
