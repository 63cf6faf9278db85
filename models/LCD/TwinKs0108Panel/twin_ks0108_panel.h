// TwinKs0108Panel: a 128 x 64 dot graphic LCD module with two KS0108B-class
// column drivers on one 6800-style bus: DB0 to DB7, RS (high: display data),
// E, and the active-low chip selects CS1# (the left driver, columns 0 to 63)
// and CS2# (the right one, columns 64 to 127). A kind-4 sample on E is one
// bus cycle; its record keeps CS2# in bit 8 and CS1# in bit 9 beside the
// byte, so a cycle with both selects low reaches both drivers. Each step
// takes one record to the driver or drivers it selects. A driver whose
// display is on draws every dot of its half, row y showing RAM line
// (Z + y) mod 64. A cycle with RW high is a read and changes nothing.
//
// Not modelled: the data a read returns (the model drives no pin).
#pragma once

#include <array>
#include <string>

#include "models/LCD/TwinKs0108Panel/ks0108_controller.h"
#include "models/common/display_colours.h"
#include "models/common/shown_state.h"
#include "models/common/twin_controller_step.h"
#include "sdk/kestrolin_sdk.h"

class CTwinKs0108Panel final : public CDSIMMODEL {
 public:
  CTwinKs0108Panel();
  ~CTwinKs0108Panel();
  CTwinKs0108Panel(const CTwinKs0108Panel&) = delete;
  CTwinKs0108Panel& operator=(const CTwinKs0108Panel&) = delete;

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

  static constexpr int kRows = 64;

 private:
  // Guarded by shown_: the step changes them, Draw shows them.
  std::array<CKs0108Controller, models::kTwinSides> cores_;
  ICOMPONENT* component_ = nullptr;
  std::string reference_;
  PINSTATE data_[8] = {};
  PINSTATE rs_ = {};  // high: display data
  PINSTATE rw_ = {};  // high: a read cycle, not taken
  PINSTATE e_ = {};  // its kind-4 sample is a bus cycle
  PINSTATE cs1_ = {};  // low: the left driver
  PINSTATE cs2_ = {};  // low: the right driver
  PINLIST bus_ = {};   // DB0 .. DB7, CS2#, CS1#
  POINT2D dot_origin_ = {0, 0};
  models::DisplayColours colours_;
  models::ShownState shown_;
};
