// DdsSynthChip: a direct digital synthesis chip loaded with a 40-bit
// DdsTuningWord, serially (a bit per W_CLK sample on D7, bit 0 first) or in
// parallel (a byte per W_CLK sample on D0..D7, W0 first), and latched on the
// falling edge of FQ_UD unless a connected RESET is high. Each latched word
// is queued behind the component's pre-set rows; a step applies one record,
// logs it and shows the output frequency on the symbol. The model drives no
// pin. Nothing is drawn before the first applied word.
//
// Not modelled: RESET clearing the chip (it only blocks the latch).
#pragma once

#include <array>
#include <cstdint>

#include "models/Misc/DdsSynthChip/dds_synth_controller.h"
#include "models/common/pin_bus.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CDdsSynthChip final : public CDSIMMODEL {
 public:
  CDdsSynthChip() = default;
  CDdsSynthChip(const CDdsSynthChip&) = delete;
  CDdsSynthChip& operator=(const CDdsSynthChip&) = delete;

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
  // The receiver: latches the shift register on an FQ_UD fall, or shifts in
  // a bit or byte on a W_CLK sample of a step without an FQ_UD edge.
  void ReceiveInputs();

  ICOMPONENT* component_ = nullptr;
  bool parallel_ = false;
  PINSTATE w_clk_ = {};
  PINSTATE fq_ud_ = {};
  PINSTATE reset_ = {};
  std::array<PINSTATE, 8> data_ = {};  // D0..D7
  models::PinBus data_bus_;
  bool reset_connected_ = false;
  // Keeps its bits across loads: a short serial load leaves older bits in
  // the high part.
  uint64_t shift_ = 0;
  // Guarded by shown_: the output frequency drawn.
  CDdsSynthController core_;
  FILLDATA body_fill_ = {};
  COLORREF text_colour_ = 0;
  // The dirty flag starts 0: nothing is drawn before the first word.
  models::ShownState shown_;
};
