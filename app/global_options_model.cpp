/*
 * Copies the sheet's grid and unit into working values, lets the rows change the copy, and writes
 * it back only in Store, so a dialog that is cancelled leaves the sheet alone. The copy holds the
 * spacing in tenths, ten times the sheet's value: 5 in the sheet is 50 here.
 */
#include "app/global_options_model.h"

#include <cmath>

#include "document/kestrolin_doc.h"
#include "platform/format.h"
#include "platform/registry.h"

namespace {

constexpr double kDefaultSpacing = 50;
constexpr double kSameSpacing = 1e-9;
constexpr int64_t kMinSpacing = 1;
constexpr int64_t kMaxSpacing = 1000;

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
  // A refused value changes nothing here; the next line replaces a spacing of 0 or less, which can
  // only have come from the sheet.
  if (spacing >= kMinSpacing && spacing <= kMaxSpacing) spacing_ = static_cast<double>(spacing);
  if (spacing_ <= 0) spacing_ = kDefaultSpacing;
}

// Tests the same limits as ReadRows, so the note appears exactly for the values that ReadRows
// refuses.
std::wstring CGlobalOptionsModel::SpacingNote(int64_t spacing) const {
  if (spacing >= kMinSpacing && spacing <= kMaxSpacing) return {};
  return platform::FormatW(L"间距应为%lld到%lld（单位0.1mm）：%lld不被采用，间距仍为%d。", kMinSpacing,
                           kMaxSpacing, static_cast<long long>(spacing), SpacingRow());
}

void CGlobalOptionsModel::Store() {
  if (spacing_ <= 0) spacing_ = kDefaultSpacing;
  const GridSetting grid{spacing_ / 10, snap_};
  const int32_t showGrid = showGrid_ == 1 ? 1 : 0;
  const int32_t units = unit_ == 1 ? 1 : 0;
  // Tenths and back may move a spacing read from a file by a rounding step.
  const bool changed = std::fabs(sheet_.grid.spacing - grid.spacing) > kSameSpacing ||
                       sheet_.grid.snap != grid.snap ||
                       sheet_.options.ShowGrid != showGrid || sheet_.options.Units != units;
  // The sheet is overwritten only after the comparison above, which needs its old values.
  sheet_.grid = grid;
  sheet_.options.ShowGrid = showGrid;
  sheet_.options.Units = units;
  // The grid and the unit are saved with the design.
  if (changed) sheet_.MarkDesignModified();
  CRegistry::SetInt(L"ShowGrid", showGrid_);
  CRegistry::SetInt(L"Units", unit_);
  // The settings keep the spacing in tenths, unlike the sheet: 50 here goes with 5 there.
  CRegistry::SetDouble(L"Grid", spacing_);
}
