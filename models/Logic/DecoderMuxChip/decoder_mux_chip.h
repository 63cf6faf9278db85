// DecoderMuxChip: a 74HC138 3-to-8 line decoder or a 74HC151 8-input
// multiplexer, chosen by the component's part text (property 5). It samples
// its input pins, queues every changed input word behind the component's
// pre-set rows, evaluates one record per step and drives its outputs on the
// remote module. The enable pins count with their live levels when they are
// assigned to remote pins, and as low when they are not: a record's enable
// bits never count. Each evaluation is logged to the run-information log;
// the symbol is a plain body, first drawn after the first evaluation.
#pragma once

#include <array>
#include <string>

#include "models/common/model_step.h"
#include "models/common/pin_bus.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CDecoderMuxChip final : public CDSIMMODEL {
 public:
  CDecoderMuxChip() = default;
  CDecoderMuxChip(const CDecoderMuxChip&) = delete;
  CDecoderMuxChip& operator=(const CDecoderMuxChip&) = delete;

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
  void Setup74HC138();
  void Setup74HC151();
  // Drives the outputs for the input word `word` and logs the evaluation.
  void Evaluate74HC138(INT64 word);
  void Evaluate74HC151(INT64 word);
  // An enable pin's level: bit `bit` of the input word when the symbol lacks
  // the pin; its live level when it is assigned to a usable remote pin; else 0.
  int EnableLevel(PINSTATE& pin, INT64 word, int bit);

  ICOMPONENT* component_ = nullptr;
  bool multiplexer_ = false;
  std::string reference_;
  // 74HC138: outputs Y0#..Y7#; inputs A0, A1, A2, E1#, E2#, E3.
  std::array<PINSTATE, 8> decoder_outputs_ = {};
  std::array<PINSTATE, 6> decoder_inputs_ = {};
  // 74HC151: outputs Y, Y#; inputs I0..I7, S0, S1, S2, E#.
  PINSTATE y_ = {};
  PINSTATE y_n_ = {};
  std::array<PINSTATE, 12> mux_inputs_ = {};
  models::PinBus input_bus_;
  models::PinBus output_bus_;
  models::SampledValue sampled_;
  FILLDATA body_fill_ = {};
  // The dirty flag starts 0: nothing is drawn before the first evaluation.
  models::ShownState shown_;
};
