// The rules of the design-environment dialog, without a window: the
// working grid values of the active sheet (show, spacing in tenths of the
// sheet's grid unit, snap) and the unit, what a changed row takes and what
// OK stores in the sheet and the settings. The dialog binds a property grid
// to it (app/dlg_global_options).
#pragma once

#include <cstdint>
#include <string>

class CKestrolinDoc;

class CGlobalOptionsModel {
 public:
  enum RowId { kShowRow = 10, kSnapRow = 11, kSpacingRow = 12, kUnitRow = 20 };
  // The one option, and value, of the unit row.
  static constexpr wchar_t kMillimetres[] = L"毫米";

  explicit CGlobalOptionsModel(CKestrolinDoc& sheet);

  bool ShowGrid() const { return showGrid_ == 1; }
  bool Snap() const { return snap_ != 0; }
  // The spacing as its row shows it: truncated to an integer.
  int32_t SpacingRow() const;
  double Spacing() const { return spacing_; }

  // A changed row: the three rows' values. A spacing outside 1 to 1000
  // keeps the previous one.
  void ReadRows(bool showGrid, bool snap, int64_t spacing);
  // What becomes of a spacing typed into its row, told to the user: empty
  // when it is taken, else that the spacing stays as it is.
  std::wstring SpacingNote(int64_t spacing) const;
  // OK: the sheet's grid, show-grid flag and unit; the settings' ShowGrid,
  // Units and Grid. A change marks the design modified.
  void Store();

 private:
  CKestrolinDoc& sheet_;
  double spacing_;
  int32_t showGrid_;
  int32_t snap_;
  int32_t unit_;
};
