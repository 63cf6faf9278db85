// Sed1565Panel: a 128 x 64 dot graphic LCD module with an SED1565-class
// controller on a 6800-style bus: D0 to D7, A0 (high: display data), E. A
// kind-4 sample on E is one bus cycle; with R/W# high it is a read, which
// changes nothing. The model feeds the bytes and the pre-set rows to the
// controller core one a step and draws every dot while the display is on and
// the power circuits are fully on: screen row y shows RAM line (Z + y) mod
// 64, screen column x RAM column x (131 - x with ADC 1).
//
// Not modelled: RES# (bound, never read), the data a read returns; the
// common scan direction (COM is a register only).
#pragma once

#include <cstdint>

#include "models/LCD/Sed1565Panel/sed1565_controller.h"
#include "models/common/bus_6800.h"
#include "models/common/display_colours.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CSed1565Panel final : public CDSIMMODEL {
 public:
  CSed1565Panel();
  CSed1565Panel(const CSed1565Panel&) = delete;
  CSed1565Panel& operator=(const CSed1565Panel&) = delete;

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

  static constexpr int kColumns = 128;
  static constexpr int kRows = 64;

 private:
  // Guarded by shown_: the step changes it, Draw shows it.
  CSed1565Controller core_;
  ICOMPONENT* component_ = nullptr;
  models::Bus6800 bus_;  // D0 .. D7, A0, R/W#, E
  PINSTATE reset_ = {};  // RES#
  POINT2D dot_origin_ = {0, 0};
  double pitch_x_ = 1.8;
  double pitch_y_ = 1.8;
  models::DisplayColours colours_;
  models::ShownState shown_;
};
