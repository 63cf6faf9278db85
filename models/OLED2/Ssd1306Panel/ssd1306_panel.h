// Ssd1306Panel: a 128 x 64 monochrome OLED module with an SSD1306-class
// controller on one of five buses, chosen by the bus property (106) or, when
// BS0..BS2 are all on remote module pins, by their levels at the start of a
// run: 4-wire SPI (CS#, D0 clock, D1 data, D/C#), 3-wire SPI (the first of
// nine bits is D/C#), I2C (D0 SCL, D1 SDA; address 0x78, or 0x7A with bit 0
// of property 107), 6800 (E/RD# falling edge) and 8080 (R/W# rising edge)
// with D0..D7 and D/C#; a read cycle (6800: R/W# high; 8080: E/RD# low)
// changes nothing. Every bus but 4-wire SPI needs RES# read high. The
// model feeds the bytes and the pre-set rows to the controller core one a
// step and draws all 8,192 dots while the display and the charge pump are on;
// screen row r shows GDDRAM row (r + DSLINE) mod 64.
#pragma once

#include <cstdint>

#include "models/OLED2/Ssd1306Panel/ssd1306_controller.h"
#include "models/common/bus_select_pins.h"
#include "models/common/display_colours.h"
#include "models/common/serial_shift.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CSsd1306Panel final : public CDSIMMODEL {
 public:
  CSsd1306Panel();
  CSsd1306Panel(const CSsd1306Panel&) = delete;
  CSsd1306Panel& operator=(const CSsd1306Panel&) = delete;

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
  // I2C receiver states.
  enum I2cState : int32_t { kI2cIdle = 0, kI2cAddress = 1, kI2cControl = 3, kI2cData = 4 };

  void PreloadImage();
  // D0 reads (kind 4) and has risen since its last sample.
  bool SerialClockRises();
  void ReceiveSpi4();
  void ReceiveSpi3();
  void ReceiveParallel();
  void ReceiveI2cBus();
  bool DetectI2cStop();
  bool ReceiveI2c();

  // Guarded by shown_: the step changes it, Draw shows it.
  CSsd1306Controller core_;
  ICOMPONENT* component_ = nullptr;
  POINT2D dot_origin_ = {0, 0};
  double pitch_ = 2.5;
  models::DisplayColours colours_;
  int32_t selected_ = 0;
  uint8_t bus_ = models::kBusSpi3;  // a models::PanelBus
  models::SerialShift serial_;
  models::StrappedBusPins pins_;
  int32_t i2c_state_ = kI2cIdle;
  int32_t address_match_ = 0;
  uint32_t i2c_address_ = 0x78;
  models::ShownState shown_;
};
