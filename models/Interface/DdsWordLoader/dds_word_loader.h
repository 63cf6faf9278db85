// DdsWordLoader: loads a direct digital synthesis chip through its serial
// load interface: each pre-set record is shifted in as N bits, least
// significant first, each set on DATA while W_CLK is low and taken as W_CLK
// goes high, then taken over with one FQ_UD pulse. With N = 40 the records
// are DdsTuningWords. The record's type is not used; a 4-line panel shows
// the words sent.
#pragma once

#include "models/common/bus_master_frame.h"
#include "models/common/word_loader.h"
#include "sdk/kestrolin_sdk.h"

class CDdsWordLoader final : public CDSIMMODEL {
 public:
  CDdsWordLoader();
  CDdsWordLoader(const CDdsWordLoader&) = delete;
  CDdsWordLoader& operator=(const CDdsWordLoader&) = delete;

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
  models::BusMasterFrame frame_{4};
  models::WordLoader loader_;
  PINSTATE fq_ud_ = {};  // frequency update: one high pulse after each word
  PINSTATE w_clk_ = {};
  PINSTATE data_ = {};
};
