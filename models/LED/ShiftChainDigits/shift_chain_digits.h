// ShiftChainDigits: a row of 1, 2, 4 or 8 seven-segment digits driven by a
// chain of 74HC595-type shift registers. Each sample of SH_CP shifts the DS
// level into the register (the first bit shifted in ends highest); a
// falling ST_CP queues the whole register as a data record, and a sample
// with an ST_CP edge shifts nothing. Each step shows one record of the
// queue, pre-set rows included: digit i, the i-th from the right, takes
// byte i, bit k lighting group 2 + k and bit 7 the point. MR# and OE# count
// only when assigned to the remote module: then shifting waits for MR# high
// and the digits show only while OE# is low (dark otherwise).
//
// Not modelled: MR# clearing the register (it only stops shifting), the
// register's serial output.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/display_colours.h"
#include "models/common/seg_digit_element.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class ShiftChainDigits final : public CDSIMMODEL {
 public:
  static constexpr int kMaxDigits = 8;

  ShiftChainDigits();
  ShiftChainDigits(const ShiftChainDigits&) = delete;
  ShiftChainDigits& operator=(const ShiftChainDigits&) = delete;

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
  using Digits = std::array<models::CSegDigitElement, kMaxDigits>;

  // Reads MR# and OE# where they count, then shifts or latches.
  void SamplePins();
  void LogRecord(const PRODATA& record) const;

  ICOMPONENT* component_ = nullptr;
  std::string reference_;
  int32_t digit_count_ = 1;
  enum Pin { kMasterReset, kOutputEnable, kShiftClock, kStorageClock, kData, kPins };
  std::array<PINSTATE, kPins> pins_{};  // "MR#", "OE#", "SH_CP", "ST_CP", "DS"
  int32_t master_reset_remote_ = 0;
  int32_t shift_on_ = 0;
  int32_t output_enable_remote_ = 0;
  uint64_t shift_register_ = 0;
  models::DisplayColours colours_;
  // Guarded by shown_: the digits showing the latched data, the dark ones
  // drawn in their place while the outputs are off, and that switch.
  Digits shown_digits_;
  Digits blank_digits_;
  int32_t outputs_on_ = 0;
  models::ShownState shown_;
};
