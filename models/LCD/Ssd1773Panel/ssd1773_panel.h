// Ssd1773Panel: a 96 x 64 colour STN LCD panel with an SSD1773-class
// controller (GRAM 104 x 80) on an 8080-style bus: CS# (low selects; a CS#
// without samples counts as low), WR#, RS (high: data), DB0..DB7. Every step
// whose changed inputs include a sample of WR# takes one byte: its level and
// edges are not examined. The model may preload a picture into GRAM, feeds
// the bytes and the pre-set rows to the controller core one a step, and
// draws the 96 x 64 pixels while the controller is awake, on, oscillating
// and powered (VREF, REGF), rows below DUTY x 4 + 3 and inside the partial
// area only.
#pragma once

#include <cstdint>

#include "models/LCD/Ssd1773Panel/ssd1773_controller.h"
#include "models/common/pin_bus.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CSsd1773Panel final : public CDSIMMODEL {
 public:
  CSsd1773Panel();
  CSsd1773Panel(const CSsd1773Panel&) = delete;
  CSsd1773Panel& operator=(const CSsd1773Panel&) = delete;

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

  // Values of the picture format.
  enum PictureFormat : int32_t { kRgb565 = 0, kRgb332 = 1, kRgb444 = 2 };

 private:
  enum Pin { kRs, kWr, kCs, kPinCount };

  void PreloadImage();
  void Receive();

  // Guarded by shown_: the step changes it, Draw shows it.
  CSsd1773Controller core_;
  ICOMPONENT* component_ = nullptr;
  int32_t picture_format_ = kRgb565;
  PINSTATE pins_[kPinCount] = {};
  PINSTATE data_[8] = {};
  models::PinBus data_bus_;
  models::ShownState shown_;
};
