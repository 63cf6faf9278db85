// Pcd8544Panel: an 84 x 48 dot graphic LCD module with a PCD8544-class
// controller on its serial bus: SCE# (low: selected), SCK, SDIN, D/C (high:
// display data), RES#. While selected, each kind-4 sample of SCK at its high
// level shifts one SDIN bit in, most significant first; the eighth bit makes
// a record with the level of D/C. Deselecting drops a partial byte. When
// RES# is on a remote module pin, it must read high for the controller to be
// selected. The model feeds the bytes and the pre-set rows to the controller
// core one a step and draws every dot while the controller is powered up
// and D or E is set.
#pragma once

#include <cstdint>

#include "models/LCD/Pcd8544Panel/pcd8544_controller.h"
#include "models/common/display_colours.h"
#include "models/common/serial_shift.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CPcd8544Panel final : public CDSIMMODEL {
 public:
  CPcd8544Panel();
  CPcd8544Panel(const CPcd8544Panel&) = delete;
  CPcd8544Panel& operator=(const CPcd8544Panel&) = delete;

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
  // Takes the step's samples of SCE#, SCK and SDIN; queues a byte when it is
  // complete.
  void ShiftBit();

  // Guarded by shown_: the step changes it, Draw shows it.
  CPcd8544Controller core_;
  ICOMPONENT* component_ = nullptr;
  PINSTATE sce_ = {};
  PINSTATE sck_ = {};
  PINSTATE sdin_ = {};
  PINSTATE dc_ = {};     // high: display data
  PINSTATE reset_ = {};  // RES#
  BYTE reset_is_remote_ = 0;  // RES# is on a remote module pin
  int32_t selected_ = 0;
  models::SerialShift serial_;
  POINT2D dot_origin_ = {0, 0};
  double pitch_x_ = 2.3;
  double pitch_y_ = 2.3;
  models::DisplayColours colours_;
  models::ShownState shown_;
};
