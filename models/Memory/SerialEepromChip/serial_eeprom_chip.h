// SerialEepromChip: a 128-byte two-wire EEPROM at the level of whole
// transfers. It has no pins: each step takes one EepromTransferWord from the
// component's pre-set rows, stores or reads one byte, and shows the last
// word address, the last data byte and "W" or "R"; the memory is the
// component's memory table. Nothing is drawn before the first word.
//
// Not modelled: the two-wire bus itself, log lines.
#pragma once

#include "models/Memory/SerialEepromChip/24c01_controller.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CSerialEepromChip final : public CDSIMMODEL {
 public:
  CSerialEepromChip() = default;
  CSerialEepromChip(const CSerialEepromChip&) = delete;
  CSerialEepromChip& operator=(const CSerialEepromChip&) = delete;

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
  // Guarded by shown_: the last address, data and direction drawn.
  C24c01Controller core_;
  FILLDATA body_fill_ = {};
  COLORREF address_colour_ = 0;
  COLORREF data_colour_ = 0;
  COLORREF direction_colour_ = 0;
  // The dirty flag starts 0: nothing is drawn before the first word.
  models::ShownState shown_;
};
