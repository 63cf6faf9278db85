// Max7219DigitRow: eight seven-segment LED digits behind a MAX7219-class
// serial driver. Words arrive on LOAD, CLK and DIN (most significant bit
// first, taken when LOAD goes high) and are queued as records beside the
// pre-set rows; each step applies one record to the driver core and shows
// the segment byte of each digit position, digit n at position n. All
// segments are lit until the first record.
//
// Not modelled: brightness (the intensity register is only listed), DOUT.
#pragma once

#include <array>
#include <cstdint>

#include "models/LED/Max7219/max7219_controller.h"
#include "models/LED/Max7219/max7219_module.h"
#include "models/common/display_colours.h"
#include "models/common/seg_digit_element.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CMax7219DigitRow final : public CDSIMMODEL {
 public:
  CMax7219DigitRow();
  CMax7219DigitRow(const CMax7219DigitRow&) = delete;
  CMax7219DigitRow& operator=(const CMax7219DigitRow&) = delete;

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
  static constexpr int kDigits = CMax7219Controller::kDigits;

  ICOMPONENT* component_ = nullptr;
  CMax7219Controller core_;
  // Guarded by shown_: digit n shows position n.
  std::array<models::CSegDigitElement, kDigits> digits_;
  Max7219Pins pins_;
  Max7219CountingReceiver<uint8_t> receiver_;
  models::DisplayColours colours_;
  models::ShownState shown_;
};
