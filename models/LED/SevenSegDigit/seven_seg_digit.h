// SevenSegDigit: one seven-segment LED digit with a point whose pins "A" to
// "H" the target drives directly. Each new byte sampled on the pins (bit 0
// pin A ... bit 7 pin H) is queued as a data record; each step shows one
// record of the queue, pre-set rows included. Pin A lights the top bar
// (group 8), B to F go round clockwise (groups 7 down to 3), G is the middle
// bar (group 2) and H the point. Every segment is lit until the first record.
//
// Property 105 "共阳" makes the digit common anode (a low pin lights its
// segment); 106 places the point. No log lines or tables.
#pragma once

#include <array>

#include "models/common/display_colours.h"
#include "models/common/model_step.h"
#include "models/common/pin_bus.h"
#include "models/common/seg_digit_element.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CSevenSegDigit final : public CDSIMMODEL {
 public:
  CSevenSegDigit();
  CSevenSegDigit(const CSevenSegDigit&) = delete;
  CSevenSegDigit& operator=(const CSevenSegDigit&) = delete;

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
  ICOMPONENT* component_ = nullptr;
  std::array<PINSTATE, 8> pins_{};  // "A" to "H"
  models::PinBus bus_;
  models::DisplayColours colours_;
  models::SampledValue sampled_;
  // Guarded by shown_.
  models::CSegDigitElement digit_;
  models::ShownState shown_;
};
