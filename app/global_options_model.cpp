#include "app/global_options_model.h"

#include "document/kestrolin_doc.h"
#include "platform/registry.h"

namespace {

constexpr double kDefaultSpacing = 50;

}  // namespace

CGlobalOptionsModel::CGlobalOptionsModel(CKestrolinDoc& sheet)
    : sheet_(sheet),
      spacing_(sheet.grid.spacing * 10),
      showGrid_(sheet.options.ShowGrid == 1 ? 1 : 0),
      snap_(sheet.grid.snap),
      unit_(sheet.options.Units) {}

int32_t CGlobalOptionsModel::SpacingRow() const { return static_cast<int32_t>(spacing_); }

void CGlobalOptionsModel::ReadRows(bool showGrid, bool snap, int64_t spacing) {
  showGrid_ = showGrid ? 1 : 0;
  snap_ = snap ? 1 : 0;
  if (spacing >= 1 && spacing <= 1000) spacing_ = static_cast<double>(spacing);
  if (spacing_ <= 0) spacing_ = kDefaultSpacing;
}

void CGlobalOptionsModel::Store() {
  if (spacing_ <= 0) spacing_ = kDefaultSpacing;
  sheet_.grid.spacing = spacing_ / 10;
  sheet_.grid.snap = snap_;
  sheet_.options.ShowGrid = showGrid_ == 1 ? 1 : 0;
  sheet_.options.Units = unit_ == 1 ? 1 : 0;
  CRegistry::SetInt(L"ShowGrid", showGrid_);
  CRegistry::SetInt(L"Units", unit_);
  CRegistry::SetDouble(L"Grid", spacing_);
}
