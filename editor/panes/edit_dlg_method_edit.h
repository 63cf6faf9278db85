// The property pane of a placed component: its name, reference and value,
// orientation and scaling, simulation switches, model library and
// parameters, which texts are drawn, and one row per custom field, shown by
// the field's value kind. Every change goes into the component at once.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/panes/edit_dlg.h"

class CDrawMethod;

class CEditDlgMethodEdit : public CEditDlg {
 public:
  // Data ids of the fixed rows and the groups.
  enum Row : int32_t {
    kDirection = 1,
    kMirror = 2,
    kReference = 4,
    kScale = 5,
    kName = 6,
    kSimFile = 12,
    kSimParam = 13,
    kSimType = 14,
    kShowName = 15,
    kShowReference = 16,
    kUnlock = 17,
    kValue = 18,
    kShowValue = 19,
    kShowPinNames = 21,
    kShowPinNumbers = 22,
    kSimAllow = 23,
    kRunInfo = 24,
  };
  static constexpr int32_t kDisplayGroup = 11;
  static constexpr int32_t kCustomGroup = 20;
  // Custom rows are keyed by this plus the field's position, so that two
  // fields with one id keep rows of their own.
  static constexpr int32_t kCustomKeyBase = 1000000;

  CEditDlgMethodEdit();

  void LoadObject(CKestrolinDoc& sheet, CDrawMethod& component);
  // The orientation rows 1 and 2 give: the turn code of the direction, plus
  // 4 when mirrored; 0 when the direction matches no name.
  uint8_t OrientationFromRows() const;

 private:
  void OnRowChanged(int32_t key) override;
  void Reload() override;
  CDrawMethod& Component() const;
  void FillRows();
  void RebuildCustomRows();
  void ApplyRows();
  void ApplyCustomRow(int32_t key);
  void SetUnlocked();
  void RefreshLists();
};
