// The rules of the simulation-parameter dialog, without a window: its rows
// in their groups, the working copies of the sheet's thirteen values that
// the rows show, and what OK stores in the sheet. Every integer row is kept
// within its range on OK, so no typed value can make a worker thread spin
// or wait for ever. The dialog binds a property grid to it
// (app/dlg_sim_param).
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/sim_parameters.h"

class CKestrolinDoc;
struct DesignOptions;

class CSimParamModel {
 public:
  enum RowId {
    kTypeRow = 1,
    kExecCountRow = 2,
    kRefreshRow = 3,
    kTimeAfterExecRow = 5,
    kAllowChangeRow = 6,
    kWriteIntervalRow = 7,
    kReadIntervalRow = 8,
    kDecodeIntervalRow = 9,
    kEncodeIntervalRow = 10,
    kRunInfoRow = 11,
    kWriteTimeOutRow = 12,
    kReadTimeOutRow = 13,
    kDecodeCountRow = 14,
    kEncodeCountRow = 15,
  };
  enum class RowKind { kText, kInteger, kCheck };

  struct Row {
    int32_t id;
    const wchar_t* group;  // the group the row starts, or null
    const wchar_t* label;
    RowKind kind;
    // The sheet's value an integer row shows; null for the other rows.
    int32_t DesignOptions::*field;
    SimParameterRange range;
    const wchar_t* description;
  };

  // The one option, and value, of the type row.
  static constexpr wchar_t kCustomType[] = L"自定义";
  // The help document of the dialog's help button.
  static constexpr wchar_t kHelpDocument[] = L"simulation_param.pdf";

  // Working copies of the sheet's values.
  explicit CSimParamModel(CKestrolinDoc& sheet);

  // The rows in the grid's order.
  static const std::vector<Row>& Rows();
  static const Row* FindRow(int32_t id);
  // The rows that 允许修改 enables: the remote intervals, time-outs and
  // counts.
  static bool IsAdvancedRow(int32_t id);

  // What an integer row shows; for the run-information row 1 when on.
  int64_t Value(int32_t id) const;
  // A row's value as the grid holds it; a check box gives 0 or 1.
  void SetValue(int32_t id, int64_t value);
  // An integer row whose value lies outside the row's range, as a new
  // sheet's default from the settings may (a design file's are brought
  // into range as it is read): OK changes it as it changes a typed one, so
  // the grid shows it as a changed value.
  bool IsOutsideRange(int32_t id) const;
  // OK: the working values into the sheet, each integer kept within its
  // row's range; the run-information flag as -1 (on) or 0 (off). A change
  // marks the design modified.
  void Store();

 private:
  CKestrolinDoc& sheet_;
  // Working values of the integer rows (typed values may lie outside a
  // 32-bit range until OK), by field, and the run-information flag.
  std::vector<int64_t> values_;
  bool runInfo_ = false;
};
