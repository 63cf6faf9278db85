// DdsGeneratorBoard: the front panel of a signal generator built around a
// DDS synthesiser chip, on the keypad panel. The frequency goes to the chip
// as a 40-bit DdsTuningWord (125 MHz clock, powered down while the output is
// off) with the update strobe on SCE1#; the two 8-bit settings "am" and
// "duty" go out as SettingWord16s framed by SCE3# and SCE2#.
#pragma once

#include "models/common/keypad_panel.h"
#include "models/common/pin_bus.h"
#include "sdk/kestrolin_sdk.h"

class DdsGeneratorCore final : public CDSIMMODEL {
 public:
  DdsGeneratorCore();
  DdsGeneratorCore(const DdsGeneratorCore&) = delete;
  DdsGeneratorCore& operator=(const DdsGeneratorCore&) = delete;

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
  void SendConfiguration();
  void SendParameter();
  void ShiftFirstSetting(int32_t value);
  void ShiftSecondSetting(int32_t value);
  // The tuning word of the current frequency, powered down unless `on`.
  void ShiftTuningWord(bool on);

  models::KeypadPanel panel_;
  // Set until the first send with the output on, which goes out twice.
  bool first_on_ = true;
  PINSTATE sce2_ = {};
  PINSTATE sce3_ = {};
  PINSTATE sck_ = {};
  PINSTATE sda_ = {};
  PINSTATE sce1_ = {};
  PINSTATE rst_ = {};
  PINSTATE led_ = {};
  models::PinBus all_pins_;
};
