// SerialWordReadback: shifts one word per pre-set record into a chain of
// serial-input latching devices (with N = 16, Max7219Word records into
// MAX7219-class modules): LD low, N bits most significant first on DIN, each
// taken on a rising edge of CLK, then LD high. After every clock it asks the
// module to sample DIN and gathers the levels that come back into N-bit
// words for the run log. A 4-line panel shows the words sent.
#pragma once

#include <string>

#include "models/common/bus_master_frame.h"
#include "models/common/fresh_sample.h"
#include "sdk/kestrolin_sdk.h"

class CSerialWordReadback final : public CDSIMMODEL {
 public:
  CSerialWordReadback();
  CSerialWordReadback(const CSerialWordReadback&) = delete;
  CSerialWordReadback& operator=(const CSerialWordReadback&) = delete;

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
  void TakeReadBack();

  models::BusMasterFrame frame_{4};
  int bits_ = 16;  // N
  models::ReadbackWord read_back_;
  std::string word_format_;  // the panel's, for the low 32 bits
  PINSTATE ld_ = {};         // load: low while a word is shifted in
  PINSTATE clk_ = {};
  PINSTATE din_ = {};  // the master's data, also the pin sampled back
  PINSTATE do_ = {};   // bound; neither driven nor sampled
};
