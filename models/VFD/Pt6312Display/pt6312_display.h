// Pt6312Display: a six-digit fourteen-segment VFD behind a PT6312-class
// serial driver. Bytes arrive on STB, CLK and DIN, least significant bit
// first; the first byte after STB was seen high is queued as a command,
// every further byte of the frame as data. Each step applies one record to
// the driver core and lights digit d from RAM bytes 2d (segments 1 to 8)
// and 2d + 1 (segments 9 to 14 and the point) as the display mode allows.
// Nothing is drawn before the first record.
//
// Not modelled: DO (no key or switch data is sent back), brightness.
#pragma once

#include <array>
#include <cstdint>

#include "models/VFD/Pt6312Display/pt6312_controller.h"
#include "models/common/display_colours.h"
#include "models/common/multi_seg_element.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

// One VFD digit: fourteen segments on groups 2 to 15 and the point.
using CVfdDigit = models::CMultiSegElement;

class CPt6312Display final : public CDSIMMODEL {
 public:
  CPt6312Display() = default;
  CPt6312Display(const CPt6312Display&) = delete;
  CPt6312Display& operator=(const CPt6312Display&) = delete;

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
  static constexpr int kDigits = 6;

  void SampleBit();
  // Each digit's segments from the core's RAM, display mode and switches.
  void LoadDigits();

  ICOMPONENT* component_ = nullptr;
  CPt6312Controller core_;
  // Guarded by shown_.
  std::array<CVfdDigit, kDigits> digits_;
  PINSTATE stb_ = {};
  PINSTATE din_ = {};
  PINSTATE do_ = {};
  PINSTATE clk_ = {};
  uint16_t bit_count_ = 0;
  uint16_t shift_ = 0;
  models::DisplayColours colours_;
  // The dirty flag starts 0: nothing is drawn before the first record.
  models::ShownState shown_;
};
