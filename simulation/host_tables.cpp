// The register, memory and instruction tables of a component. A model hands
// over new tables from its step (single step and multi-step runs); the panes
// take copies on the user-interface thread. Each side copies the rows and
// their texts under the component's host lock, so neither sees the other's
// strings.
#include "schematic/drawing_object.h"

#include <algorithm>
#include <utility>

namespace {

ModelTable TableOf(const ITEMLIST* list) {
  return list != nullptr ? ModelTable::FromItemList(*list) : ModelTable{};
}

}  // namespace

void CDrawingObject::SetModelTables(const ITEMLIST* registers, const ITEMLIST* memory,
                                    const ITEMLIST* instructions) {
  ModelTable copies[3] = {TableOf(registers), TableOf(memory), TableOf(instructions)};
  std::lock_guard<std::mutex> guard(Host().hostLock);
  if (registers != nullptr) Host().registerTable = std::move(copies[0]);
  if (memory != nullptr) Host().memoryTable = std::move(copies[1]);
  if (instructions != nullptr) Host().instructionTable = std::move(copies[2]);
}

ITEMLIST CDrawingObject::GetRegisterTable() {
  std::unique_lock<std::mutex> guard(Host().hostLock);
  const ModelTable copy = Host().registerTable;
  guard.unlock();
  return copy.ToItemList();
}

ITEMLIST CDrawingObject::GetMemoryTable() {
  std::unique_lock<std::mutex> guard(Host().hostLock);
  const ModelTable copy = Host().memoryTable;
  guard.unlock();
  return copy.ToItemList();
}

ITEMLIST CDrawingObject::GetInstructionTable() {
  std::unique_lock<std::mutex> guard(Host().hostLock);
  const ModelTable copy = Host().instructionTable;
  guard.unlock();
  return copy.ToItemList();
}

// The row count is unsigned: a negative count asks for more rows than a
// table holds and is cut to the largest table.
void CDrawingObject::ResizeRegisterTable(ITEMLIST* list, INT rows) {
  const size_t wanted = std::min<size_t>(static_cast<uint32_t>(rows), ModelTable::kMaxRows);
  ModelTable table = list != nullptr ? ModelTable::FromItemList(*list) : ModelTable{};
  table.rows.resize(wanted);
  if (list != nullptr) ListClear(list);
  std::lock_guard<std::mutex> guard(Host().hostLock);
  Host().registerTable = std::move(table);
}
