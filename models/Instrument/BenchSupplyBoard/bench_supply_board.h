// BenchSupplyBoard: the front panel of a digital power supply on the keypad
// panel, reduced to one 8-bit output value, entered or stepped, with one of
// five presets at the start. The output key switches EN; every change sends
// the value as a SettingWord16 framed by SCE1#, and every number key writes
// a line to the run log.
#pragma once

#include "models/common/keypad_panel.h"
#include "models/common/pin_bus.h"
#include "sdk/kestrolin_sdk.h"

class BenchSupplyBoard final : public CDSIMMODEL {
 public:
  BenchSupplyBoard();
  BenchSupplyBoard(const BenchSupplyBoard&) = delete;
  BenchSupplyBoard& operator=(const BenchSupplyBoard&) = delete;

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
  void DriveEnable();
  void ShiftSetting();
  void LogDigitKey();

  models::KeypadPanel panel_;
  PINSTATE sce2_ = {};
  PINSTATE sce1_ = {};
  PINSTATE sck_ = {};
  PINSTATE sda_ = {};
  PINSTATE sce3_ = {};
  PINSTATE en_ = {};
  PINSTATE led_ = {};
  models::PinBus all_pins_;
};
