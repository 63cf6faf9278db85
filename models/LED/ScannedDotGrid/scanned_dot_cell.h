// ScannedDotGrid: an 8 x 8 or 5 x 7 LED dot matrix whose row lines "A" to
// "H" (H only on the 8 x 8) and column-select lines "1" to "8" the target
// drives directly, lighting one column after another. It samples, queues,
// consumes and shows as the scanned digit row does, with a column in the
// place of a digit and the row byte (bit 0 line A, the top row) in the
// place of the segment byte: the picture is drawn once per scan cycle of
// C + 1 steps.
//
// Property 105 "方形" draws square dots; 106 "共阳" selects a column with a
// high line and lights a dot with a low row line.
#pragma once

#include "models/common/scan_dot_element.h"
#include "models/common/scanned_display.h"
#include "sdk/kestrolin_sdk.h"

class CScannedDotCell final : public CDSIMMODEL {
 public:
  static constexpr int kMaxColumns = 8;

  CScannedDotCell() = default;
  CScannedDotCell(const CScannedDotCell&) = delete;
  CScannedDotCell& operator=(const CScannedDotCell&) = delete;

  CDSIMMODEL* GetSelf() noexcept override;
  ICOMPONENT* GetComponent() noexcept override;
  INT GetInterval(INT reserved) noexcept override;
  BOOL IntervalProcess(INT run_state) noexcept override;
  BOOL Initialize(ICOMPONENT* component, INT mode) noexcept override;
  BOOL Setup(INT reserved) noexcept override;
  INT StepProcess(INT reserved, INT run_state) noexcept override;
  void Reserved() noexcept override;
  INT Reserved2() noexcept override;
  void* Draw(void* reserved1, void* reserved2, void* reserved3) noexcept override;
  BOOL Refresh(INT reserved) noexcept override;
  INT OnInput(INT code, const double* point, INT flags) noexcept override;

 private:
  // Column 0 is the leftmost.
  models::ScannedDisplay<models::CScanDotElement, kMaxColumns> display_;
};
