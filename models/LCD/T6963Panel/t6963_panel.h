// T6963Panel: a 240 x 128 dot graphic LCD module with a T6963C-class
// controller on an 8-bit parallel bus with C/D#, RD#, WR# and CE#. A kind-4
// sample on WR# with CE# low is one bus cycle (C/D# low: data), unless RD#
// reads low: a read cycle changes nothing. The model feeds the bytes and the
// pre-set rows to the controller core one a step, preloads a picture into
// display RAM when the run starts, and draws every dot of the panel from the
// core's text and graphic layers.
//
// Not modelled: the data a read returns (the model drives no pin), the
// cursor and its blink, the status byte.
#pragma once

#include <array>
#include <cstdint>

#include "models/LCD/T6963Panel/t6963_controller.h"
#include "models/common/display_colours.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CT6963Panel final : public CDSIMMODEL {
 public:
  CT6963Panel();
  ~CT6963Panel();
  CT6963Panel(const CT6963Panel&) = delete;
  CT6963Panel& operator=(const CT6963Panel&) = delete;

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

  static constexpr int kColumns = 240;
  static constexpr int kRows = 128;
  static constexpr int kRowBytes = kColumns / 8;

 private:
  // The bytes the panel shows, row by row: each bit one dot, bit 7 leftmost.
  using ShownBytes = std::array<uint8_t, kRows * kRowBytes>;
  ShownBytes ComposeShownBytes() const;
  // Writes the picture of property 107 into display RAM at the image base
  // address, one bit a dot; clears that area when there is no picture.
  void PreloadImage();
  void ReadWindow(INT start_property, CT6963Controller::Window& window);

  // Guarded by shown_: the locked operations change it, Draw shows it.
  CT6963Controller core_;
  ICOMPONENT* component_ = nullptr;
  PINSTATE data_[8] = {};
  PINSTATE command_data_ = {};  // C/D#: low for data
  PINSTATE read_ = {};          // RD#: low, a read cycle, not taken
  PINSTATE write_ = {};         // WR#: its kind-4 sample is a bus cycle
  PINSTATE chip_enable_ = {};   // CE#: low for the controller
  PINLIST bus_ = {};            // D0 .. D7, D0 = bit 0
  POINT2D dot_origin_ = {0, 0};
  double pitch_x_ = 1.65;
  double pitch_y_ = 1.65;
  models::DisplayColours colours_;
  int32_t image_base_ = 0x200;
  models::ShownState shown_;
};
