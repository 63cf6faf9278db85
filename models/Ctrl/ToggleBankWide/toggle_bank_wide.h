// ToggleBankWide: 18 switches on pins "1" .. "18", drawn in rows of 10 (see
// SwitchCells). A left click on a switch toggles it and, when its pin is an
// output, drives all 18 pins. Each step plays one state of the component's
// pre-set data (18 bits of the record) on the pins and keeps it in the
// history; once the data is used up, the history is played again from the
// start, one state a step, with the configured delays queued after each
// state while the simulation runs. Without any state in the history the
// steps leave the switches as they are and drive nothing.
//
// Not modelled: contact bounce; only output pins are driven and drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "models/common/shown_state.h"
#include "models/common/switch_cells.h"
#include "sdk/kestrolin_sdk.h"

class CToggleBankWide final : public CDSIMMODEL {
 public:
  CToggleBankWide();
  CToggleBankWide(const CToggleBankWide&) = delete;
  CToggleBankWide& operator=(const CToggleBankWide&) = delete;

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
  // The switches of output pins, on or off.
  void DrawSwitches(UINT64 state);

  ICOMPONENT* component_ = nullptr;
  models::SwitchCells cells_;
  std::string reference_;
  // The states taken from pre-set records, in order, and the next to play
  // again.
  std::vector<UINT64> history_;
  size_t replay_cursor_ = 0;
  int32_t first_step_ = 1;
  int32_t replay_start_ = 1;
  FILLDATA on_fill_ = {};
  FILLDATA off_fill_ = {};
  // Queued repeat_ times after each state while running.
  int32_t delay_ = 0;
  int32_t repeat_ = 0;
  // Guarded by shown_: bit i, switch i on. Written by the locked operations
  // only, so they read it without shown_.
  UINT64 state_ = 0;
  models::ShownState shown_;
};
