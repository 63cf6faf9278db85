// Ssd1608Paper: a 240 x 320 dot e-paper display with an SSD1608-class
// controller on one of its host buses, chosen by property 108 or, when
// BS0..BS2 are all on remote module pins, by their levels at the start of a
// run: 4-wire SPI (D0 clock, D1 data, D/C#), 9-bit serial (the first bit is
// D/C#; the "I2C" choice runs it as well), 8080 (R/W# high) and 6800
// (E/RD# low) with D0..D7 and D/C#; a read cycle (8080: E/RD# low; 6800:
// R/W# high) changes nothing. The chip is selected while CS# is low and
// RES# high. The receivers count levels: every step whose samples show
// the clock or strobe at its level takes a bit or a byte. The model may
// preload a picture into the GRAM, feeds the bytes and the pre-set rows to
// the controller core one a step, and draws the dots of the display memory,
// which shows the GRAM only after a Master Activation.
#pragma once

#include <cstdint>

#include "models/EPD/Ssd1608Paper/ssd1608_controller.h"
#include "models/common/bus_select_pins.h"
#include "models/common/serial_shift.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CSsd1608Paper final : public CDSIMMODEL {
 public:
  CSsd1608Paper();
  CSsd1608Paper(const CSsd1608Paper&) = delete;
  CSsd1608Paper& operator=(const CSsd1608Paper&) = delete;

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
  using enum models::StrappedBusPins::Control;

  void PreloadImage();
  bool SerialClockHigh();
  void ReceiveSpi4();
  void ReceiveNineBits();
  void ReceiveParallel(BYTE strobe_level);

  // Guarded by shown_: the step changes it, Draw shows it.
  CSsd1608Controller core_;
  ICOMPONENT* component_ = nullptr;
  FILLDATA panel_fill_ = {};
  FILLDATA dot_fill_ = {};
  PENDATA dot_pen_ = {};
  uint8_t bus_ = 0;  // a models::PanelBus
  int32_t selected_ = 0;
  models::SerialShift serial_;
  models::StrappedBusPins pins_;
  POINT2D dot_origin_ = {0, 0};
  double pitch_ = 1.14;
  models::ShownState shown_;
};
