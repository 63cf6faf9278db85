/*
 * Lays the chosen component's table out for a grid and later supplies fresh values for that same
 * layout. RebuildGrid records which node shows each row id; RefreshValues looks the ids of a newly
 * copied table up in that record, so rows that appeared since the build are skipped until the next
 * one.
 */
#include "simulation/table_pane_model.h"

#include "document/kestrolin_doc.h"
#include "schematic/drawing_object.h"

namespace {

constexpr int32_t kComponentType = 50;

}  // namespace

int CTablePaneModel::FillComponentCombo(const std::map<CDrawingObject*, std::wstring>& components) {
  return choice_.Fill({components.begin(), components.end()});
}

ModelTable CTablePaneModel::ChosenTable(CKestrolinDoc& sheet) const {
  for (const auto& object : sheet.objects) {
    // The choice may outlive its component, so it is only compared by address with the objects
    // still on the sheet, never dereferenced.
    if (object.get() == choice_.Chosen() && object->GetType() == kComponentType)
      return ModelTable::CopyOf(*object, kind_);
  }
  return {};
}

ModelTableLayout CTablePaneModel::RebuildGrid(CKestrolinDoc* sheet) {
  ForgetGrid();
  if (sheet == nullptr || choice_.Chosen() == nullptr) return {};
  builtFor_ = choice_.Chosen();
  ModelTableLayout layout = LayOutModelTable(ChosenTable(*sheet));
  for (size_t i = 0; i < layout.nodes.size(); ++i) {
    // Group nodes get no entry, so a refresh never writes to them; emplace keeps the first node of
    // a repeated id.
    if (!layout.nodes[i].group) rows_.emplace(layout.nodes[i].id, static_cast<int>(i));
  }
  return layout;
}

void CTablePaneModel::ForgetGrid() {
  rows_.clear();
  builtFor_ = nullptr;
}

std::vector<std::pair<int, std::wstring>> CTablePaneModel::RefreshValues(
    CKestrolinDoc* sheet) const {
  std::vector<std::pair<int, std::wstring>> values;
  if (sheet == nullptr || choice_.Chosen() == nullptr) return values;
  for (const ModelTableRow& row : ChosenTable(*sheet).rows) {
    const auto found = rows_.find(row.id);
    if (found != rows_.end()) values.emplace_back(found->second, row.value);
  }
  return values;
}
