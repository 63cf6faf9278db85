// Ili9341Panel: a 240 x 320 colour TFT module with an ILI9341-class
// controller on a 3-wire 9-bit SPI bus (CS#, DC#/SCL clock, SDI/SDA; the
// first bit is D/C), a 4-wire SPI bus (WR#/DC# the D/C line) or an 8080
// 8-bit bus (WR#/DC# the write strobe, DC#/SCL the D/C line, D0..D7),
// chosen by property 106; on the 8080 bus a read cycle (RD# low) changes
// nothing. The receivers count levels, not edges: every step whose samples
// show the clock or strobe high takes a bit or a byte. The
// model feeds the bytes and the pre-set rows to the controller core one a
// step, may preload a picture into the pixel memory, and draws the whole
// panel in every frame while the controller is awake and its display on;
// pixels written since the last frame are drawn like all the others, so the
// frame the view shows is always the complete picture.
//
// Not modelled: RES# (bound and asked whether it is remote, never read) and
// the data a read returns (the model drives no pin).
#pragma once

#include <cstdint>

#include "models/LCD/Ili9341Panel/ili9341_controller.h"
#include "models/common/pin_bus.h"
#include "models/common/serial_shift.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CIli9341Panel final : public CDSIMMODEL {
 public:
  // Values of the bus code.
  enum Bus : uint8_t { kSpi3 = 0, kSpi4 = 1, k8080 = 2 };

  CIli9341Panel();
  CIli9341Panel(const CIli9341Panel&) = delete;
  CIli9341Panel& operator=(const CIli9341Panel&) = delete;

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
  enum Pin { kCs, kDcScl, kSdi, kWrDc, kRes, kRd, kPinCount };

  void PreloadImage();
  // Chip select of every receiver: a readable CS# selects while low.
  void Select();
  // The serial receivers' clock: true when selected and the clock reads
  // high; deselected, drops the partial byte.
  bool TakeClock();
  void ReceiveSpi3();
  void ReceiveSpi4();
  void Receive8080();

  // Guarded by shown_: the step changes it, Draw shows it.
  CIli9341Controller core_;
  ICOMPONENT* component_ = nullptr;
  int32_t redraw_all_ = 0;
  int32_t blank_black_ = 1;
  int32_t picture_565_ = 0;
  uint8_t bus_ = kSpi3;
  int32_t selected_ = 0;
  models::SerialShift serial_;
  BYTE reset_is_remote_ = 0;
  PINSTATE pins_[kPinCount] = {};
  PINSTATE data_[8] = {};
  models::PinBus data_bus_;
  models::ShownState shown_;
};
