/*
 * Turns pre-set records into the texts of tree nodes and picks the records to show. FillCombo
 * gives the choice its entries, and Rebuild looks for the chosen component among the sheet's own
 * objects.
 */
#include "simulation/preset_tree_model.h"

#include <algorithm>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "schematic/drawing_object.h"

namespace {

constexpr int32_t kComponentType = 50;

}  // namespace

std::wstring PresetRecordText(const PRODATA& record) {
  const wchar_t* letter = record.type == 0 ? L"C" : record.type == 2 ? L"S" : L"D";
  // The casts keep the low 32 bits of the value: 0x10000001A shows as 1AH. A number of -1 shows as
  // 4294967295.
  return platform::FormatW(L"[%04u%ls]%XH", static_cast<unsigned>(static_cast<uint32_t>(record.number)),
                           letter, static_cast<unsigned>(static_cast<uint64_t>(record.lldata)));
}

std::array<std::wstring, 5> PresetRecordDetails(const PRODATA& record) {
  const wchar_t* type = record.type == 0 ? L"类型:指令" : record.type == 2 ? L"类型:图形" : L"类型:数据";
  const auto value = static_cast<long long>(record.lldata);
  return {type,
          platform::FormatW(L"附加:%x", static_cast<unsigned>(static_cast<uint32_t>(record.typeex))),
          platform::FormatW(L"DEC:%lld", value),
          platform::FormatW(L"HEX:%llX", static_cast<unsigned long long>(value)),
          std::wstring(L"备注:") + (record.info != nullptr ? record.info : L"")};
}

int CPresetTreeModel::FillCombo(std::vector<CComponentChoice::Entry> entries) {
  // The sort is stable, so entries with equal texts keep the order they came in.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.second < b.second; });
  return choice_.Fill(std::move(entries));
}

PresetTree CPresetTreeModel::Rebuild(CKestrolinDoc* sheet, uint64_t executedSteps) const {
  PresetTree tree;
  if (sheet == nullptr) return tree;
  tree.root = true;
  for (const auto& object : sheet->objects) {
    // The chosen pointer is only compared, not followed. Without a match the tree keeps its empty
    // default records, so the size test below still has a list to read and marks nothing.
    if (object.get() != choice_.Chosen() || object->GetType() != kComponentType) continue;
    tree.records = object->Records().presetRows.Saved();
    break;
  }
  // Before the first step the first record comes next; after n steps, the
  // record at position n.
  if (executedSteps < tree.records->size()) tree.marked = static_cast<int>(executedSteps);
  return tree;
}
