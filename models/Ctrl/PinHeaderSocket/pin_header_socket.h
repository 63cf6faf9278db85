// PinHeaderSocket: 18 cells on pins "1" .. "18", drawn in rows of 10 (see
// SwitchCells). A cell of an output pin is a switch: a left click toggles it
// and drives all 18 pins. The cells of the other pins show the levels the
// remote module reports for them (kind-2 samples).
//
// Not modelled: pull-ups and contention; the model takes no pre-set data and
// writes no log.
#pragma once

#include <cstdint>

#include "models/common/shown_state.h"
#include "models/common/switch_cells.h"
#include "sdk/kestrolin_sdk.h"

class CPinHeaderSocket final : public CDSIMMODEL {
 public:
  CPinHeaderSocket();
  CPinHeaderSocket(const CPinHeaderSocket&) = delete;
  CPinHeaderSocket& operator=(const CPinHeaderSocket&) = delete;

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
  struct Levels {
    UINT64 driven;
    UINT64 read_back;
  };

  ICOMPONENT* component_ = nullptr;
  models::SwitchCells cells_;
  int32_t first_step_ = 1;
  int32_t first_read_ = 1;
  UINT64 last_read_back_ = 0;
  // The fills of a driven cell at 1 and at 0, and of a read-back cell.
  FILLDATA driven_high_ = {};
  FILLDATA driven_low_ = {};
  FILLDATA read_high_ = {};
  FILLDATA read_low_ = {};
  // Guarded by shown_. Written by the locked operations only, so they read
  // them without shown_.
  Levels levels_ = {};
  models::ShownState shown_;
};
