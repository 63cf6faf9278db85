// Hd44780Panel: a character LCD module with an HD44780-class controller, in
// nine sizes from 16 x 1 to 40 x 2 and 20 x 4 (property 5). It takes one bus
// cycle of its 8-bit parallel bus per step whose E pin has a kind-4 sample,
// feeds every byte and every pre-set row through the controller core, blinks
// the cursor on the host's interval timer and draws the panel dot by dot from
// the core's cell rows. A cycle with RW high is a read (a busy check) and
// changes nothing.
//
// Not modelled: the data a read returns (the model drives no pin), the level
// of E (any kind-4 sample is one cycle), the contrast and backlight.
#pragma once

#include <cstdint>

#include "models/LCD/Hd44780Panel/hd44780_controller.h"
#include "models/common/blink_timer.h"
#include "models/common/bus_6800.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CHd44780Core final : public CDSIMMODEL {
 public:
  CHd44780Core();
  CHd44780Core(const CHd44780Core&) = delete;
  CHd44780Core& operator=(const CHd44780Core&) = delete;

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
  // Guarded by shown_: the locked operations change it, Draw shows it.
  CHd44780Controller core_;
  ICOMPONENT* component_ = nullptr;
  // Index into the table of panel sizes; 0 is 16 x 2.
  uint8_t format_ = 0;
  models::Bus6800 bus_;  // D0 .. D7, RS, RW, E
  PENDATA panel_pen_ = {};  // never set
  FILLDATA background_fill_ = {};
  PENDATA lit_pen_ = {};
  PENDATA unlit_pen_ = {};
  FILLDATA lit_fill_ = {};
  FILLDATA unlit_fill_ = {};
  // A data byte 0xFE makes the next byte an instruction.
  int32_t id_mode_ = 0;
  // The dirty flag starts 0: the panel is first drawn after the first
  // record, blink tick or input.
  models::ShownState shown_;
  models::BlinkTimer blink_;
};
