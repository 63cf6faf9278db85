// The property pane of a pin: name, number, number offsets, length, width,
// direction and shape, its electrical type, default level, trigger type and
// controller role, and what of it is drawn. The name, number, length,
// offsets and width it writes also become the sheet's defaults for new pins
// and are kept in the settings.
#pragma once

#include <cstdint>

#include "editor/panes/edit_dlg.h"

class CDrawPin;

class CEditDlgPinEdit : public CEditDlg {
 public:
  enum Row : int32_t {
    kName = 1,
    kShowName = 2,
    kNumber = 3,
    kShowNumber = 4,
    kDirection = 5,
    kCentreName = 6,
    kShape = 7,
    kElectrical = 8,
    kLength = 9,
    kWidth = 10,
    kNumberAlong = 11,
    kNumberAcross = 12,
    kTrigger = 13,
    kController = 14,
    kControllerPin = 15,
    kDefaultLevel = 16,
  };

  CEditDlgPinEdit();

  void LoadObject(CKestrolinDoc& sheet, CDrawPin& pin);

 private:
  void OnRowChanged(int32_t key) override;
  void Reload() override;
  CDrawPin& Pin() const;
  void FillRows();
  void ApplyRows();
  void ApplyElectricalType();
};
