// The core of SixteenSegDigit and FourteenSegDigit: one
// sixteen- or fourteen-segment LED digit with a point whose segment pins
// the target drives directly. Each new segment word sampled on the pins
// (bit i the i-th pin below) is queued as a data record; each step shows
// one record of the queue, pre-set rows included, bits above the digit's
// pins ignored. Nothing is drawn before the first record.
//
//   sixteen:  A1 A2 B C D1 D2 E F G1 G2 H J K L M N DP
//   fourteen: A B C D E F G1 G2 H J K L M N DP
//
// Property 105 "共阳" makes the digit common anode (a low pin lights its
// segment); 106 places the point. No log lines or tables.
#pragma once

#include <array>
#include <span>

#include "models/common/display_colours.h"
#include "models/common/model_step.h"
#include "models/common/multi_seg_element.h"
#include "models/common/pin_bus.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

// A digit's segment layout and the names of its pins in bit order: one pin
// per segment, then the point.
struct MultiSegDigitKind {
  const models::MultiSegLayout* layout;
  std::span<const char* const> pin_names;
};

extern const MultiSegDigitKind kSixteenSegDigit;
extern const MultiSegDigitKind kFourteenSegDigit;

template <const MultiSegDigitKind& kKind>
class CMultiSegDigit : public CDSIMMODEL {
 public:
  CMultiSegDigit() = default;
  CMultiSegDigit(const CMultiSegDigit&) = delete;
  CMultiSegDigit& operator=(const CMultiSegDigit&) = delete;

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
  std::array<PINSTATE, models::CMultiSegElement::kMaxFlags> pins_{};
  models::PinBus bus_;
  models::DisplayColours colours_;
  models::SampledValue sampled_;
  // Guarded by shown_.
  models::CMultiSegElement digit_;
  // The dirty flag starts 0: nothing is drawn before the first record.
  models::ShownState shown_;
};
