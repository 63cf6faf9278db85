// TrickleRtcChip: a serial real-time clock chip with the DS1302 register
// layout. Transfers of 16 bits arrive on RST#, SCLK and I/O, each byte
// least significant bit first, command byte first; each complete transfer is
// queued behind the component's pre-set rows as an RtcTransferWord. A step
// applies one word, logs it and offers the registers and RAM as the memory
// table; the interval timer advances the calendar clock, which the symbol
// shows as date, time and weekday. Nothing is drawn before the first word.
//
// Not modelled: the I/O pin is never driven (reads and bursts are logged and
// otherwise ignored).
#pragma once

#include <cstdint>

#include "models/Clock/TrickleRtcChip/ds1302_controller.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CTrickleRtcChip final : public CDSIMMODEL {
 public:
  CTrickleRtcChip() = default;
  CTrickleRtcChip(const CTrickleRtcChip&) = delete;
  CTrickleRtcChip& operator=(const CTrickleRtcChip&) = delete;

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
  // Counts an SCLK sample and shifts in I/O while RST# is high; a transfer
  // ends at the 16th count.
  void ReceiveBit();

  ICOMPONENT* component_ = nullptr;
  PINSTATE rst_ = {};   // "RST#"
  PINSTATE sclk_ = {};  // "SCLK"
  PINSTATE io_ = {};    // "I/O"
  uint8_t bit_count_ = 0;
  uint16_t shift_ = 0;
  // Guarded by shown_: the time fields drawn.
  CDs1302Controller core_;
  FILLDATA body_fill_ = {};
  COLORREF date_colour_ = 0;
  COLORREF time_colour_ = 0;
  COLORREF weekday_colour_ = 0;
  // The dirty flag starts 0: nothing is drawn before the first word.
  models::ShownState shown_;
};
