// ToggleBankNarrow: 8 switches on pins "1" .. "8" (bit i of the bus is pin
// i + 1), switch 0 drawn rightmost. The switches start from a hexadecimal
// text (property 104); a left click on a switch toggles it. The pins show
// the switches as they are when active high (property 103 "高"), inverted
// otherwise: driven at the first step and after every click.
//
// Not modelled: contact bounce; the model takes no pre-set data and writes no
// log.
#pragma once

#include <cstdint>

#include "models/common/pin_bus.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CToggleBankNarrow final : public CDSIMMODEL {
 public:
  CToggleBankNarrow();
  CToggleBankNarrow(const CToggleBankNarrow&) = delete;
  CToggleBankNarrow& operator=(const CToggleBankNarrow&) = delete;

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
  static constexpr int kSwitches = 8;

  // The switch whose box holds the point; -1 for none.
  int SwitchAt(const double* point) const;
  // The pins' levels for `state`.
  UINT64 PinLevels(UINT64 state) const;

  ICOMPONENT* component_ = nullptr;
  PINSTATE pins_[kSwitches] = {};
  models::PinBus bus_;
  int32_t first_step_ = 1;
  int32_t active_high_ = 0;
  FILLDATA body_fill_ = {};
  FILLDATA off_fill_ = {};
  FILLDATA on_fill_ = {};
  POINT2D body_at_ = {};
  // A switch's width and height: the size of group 3.
  double switch_width_ = 0;
  double switch_height_ = 0;
  // Guarded by shown_: bit i, switch i on (16 bits). Written by the locked
  // operations only, so they read it without shown_.
  UINT64 state_ = 0;
  models::ShownState shown_;
};
