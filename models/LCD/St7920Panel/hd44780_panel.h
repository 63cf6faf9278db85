// St7920Panel: a 128 x 64 dot graphic LCD module with an ST7920-class
// controller and built-in Chinese font. It takes one bus cycle of its 8-bit
// parallel bus per step whose E pin has a kind-4 sample, feeds every byte and
// every pre-set row through the controller core, blinks the cursor on the
// host's interval timer and draws either the character screen (4 lines of 8
// cells of 16 x 16 dots) or the graphic RAM, dot by dot. A cycle with RW
// high is a read (a busy check) and changes nothing.
//
// Not modelled: the data a read returns (the model drives no pin), the
// level of E (any kind-4 sample is one cycle), the serial interface, the
// contrast and backlight.
#pragma once

#include <cstdint>

#include "models/LCD/St7920Panel/st7920_controller.h"
#include "models/common/blink_timer.h"
#include "models/common/bus_6800.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CHd44780Panel final : public CDSIMMODEL {
 public:
  CHd44780Panel();
  CHd44780Panel(const CHd44780Panel&) = delete;
  CHd44780Panel& operator=(const CHd44780Panel&) = delete;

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
  struct Screen;
  void DrawCharacterScreen(const Screen& screen, double x, double y);
  void DrawGraphicScreen(const Screen& screen, double x, double y);
  void DrawDot(int column, int row, double x, double y);

  // Guarded by shown_: the locked operations change it, Draw shows it.
  CSt7920Controller core_;
  ICOMPONENT* component_ = nullptr;
  models::Bus6800 bus_;  // DB0 .. DB7, RS, RW, E
  FILLDATA background_fill_ = {};
  PENDATA dot_pen_ = {};
  FILLDATA dot_fill_ = {};
  // The dirty flag starts 0: the panel is first drawn after the first
  // record, blink tick or input.
  models::ShownState shown_;
  models::BlinkTimer blink_;
};
