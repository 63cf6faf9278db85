// ScannedDigitRow: a row of 2, 4 or 8 multiplexed seven-segment digits whose
// segment lines "A" to "G" and "DP" and select lines "1" to "8" the target
// drives directly, lighting one digit after another. Each select change
// queues the levels of both as one word; each step consumes one word,
// pre-set rows included, and every digit whose select line is active takes
// its segment byte (bit 0 line A, group 2 ... bit 7 DP). The picture builds
// up over a scan cycle of N + 1 steps and is drawn at its end; nothing is
// drawn before the first cycle ends. Every step logs its word, or that
// there was none, to the run-information log.
//
// Property 105 "共阳": common anode (a high select line selects a digit, a
// low segment line lights a segment); 106 places the points.
#pragma once

#include "models/common/scan_digit_element.h"
#include "models/common/scanned_display.h"
#include "sdk/kestrolin_sdk.h"

class CScannedDigitCell final : public CDSIMMODEL {
 public:
  static constexpr int kMaxDigits = 8;

  CScannedDigitCell() = default;
  CScannedDigitCell(const CScannedDigitCell&) = delete;
  CScannedDigitCell& operator=(const CScannedDigitCell&) = delete;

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
  // Digit 0 is the rightmost.
  models::ScannedDisplay<models::CScanDigitElement, kMaxDigits> display_;
};
