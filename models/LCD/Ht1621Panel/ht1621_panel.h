// Ht1621Panel: a 4-digit seven-segment LCD glass behind an HT1621-class
// segment driver on its 3-wire bus: CS# (low: selected), WR#, DATA. While
// selected, each kind-4 sample of WR# at its high level with a DATA sample
// shifts one bit in, first bit highest; after three bits the ID tells the
// frame's length (100, a command: 12 bits; any other: 13), and a complete
// frame is queued beside the pre-set rows at once. Deselecting drops a
// partial frame. Each step takes one frame to the driver core; RAM
// addresses 0 to 7 then drive the digits' segments, one common a bit,
// through the commons the driver is set up for.
//
// Not modelled: RD# (bound, never read).
#pragma once

#include <array>
#include <cstdint>

#include "models/LCD/Ht1621Panel/ht1621_controller.h"
#include "models/LCD/Ht1621Panel/ht1621_digit.h"
#include "models/common/display_colours.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CHt1621Panel final : public CDSIMMODEL {
 public:
  CHt1621Panel();
  CHt1621Panel(const CHt1621Panel&) = delete;
  CHt1621Panel& operator=(const CHt1621Panel&) = delete;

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

  static constexpr int kDigits = 4;

 private:
  using Digits = std::array<CHt1621Digit, kDigits>;

  // Takes the step's samples of CS#, WR# and DATA; queues a frame when it is
  // complete.
  void ShiftBit();
  // Applies the segment map to the segments of RAM address `address`.
  void UpdateSegment(int address);

  ICOMPONENT* component_ = nullptr;
  // Guarded by shown_: the step changes them, Draw shows the digits.
  CHt1621Controller core_;
  Digits digits_;
  PINSTATE cs_ = {};
  PINSTATE data_ = {};
  PINSTATE wr_ = {};
  PINSTATE rd_ = {};
  int32_t selected_ = 0;
  uint16_t bit_count_ = 0;
  uint16_t shift_ = 0;
  int32_t long_frame_ = 1;  // 0 while a 12-bit command frame arrives
  models::DisplayColours colours_;
  models::ShownState shown_;
};
