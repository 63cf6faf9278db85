// DutyWaveBoardB: the front panel of a PWM generator with a fifth setting,
// the dead time. Its five parameter lines and the output key are clicked;
// everything else comes from the keyboard, including keys bound to
// characters that select a parameter or a step size. It sends the
// DutyWaveWords of DutyWaveBoardA and a dead-time word, and shows a status
// line with the mode, the two options and the step size.
#pragma once

#include <string>

#include "models/common/panel_entry.h"
#include "models/common/panel_words.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class DutyWaveBoardB final : public CDSIMMODEL {
 public:
  DutyWaveBoardB();
  DutyWaveBoardB(const DutyWaveBoardB&) = delete;
  DutyWaveBoardB& operator=(const DutyWaveBoardB&) = delete;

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
  // The key of a click on a parameter line or the output key; kNoKey
  // elsewhere. Sets `toggled` when the output was switched.
  int32_t HitTest(const double* point, bool& toggled);
  // The key of a key code's low byte, with the bound characters' effects;
  // a byte bound to nothing gives an id below kNoKey.
  int32_t MapKeyByte(int32_t byte, bool& toggled);
  // "N:.. C:.. S:.. P:.. D:.." with the step size `step`.
  std::string StatusText(double step) const;

  ICOMPONENT* component_ = nullptr;
  models::ShownState shown_;
  models::PanelEntry entry_;
  models::DutyWaveLink link_{true};
  bool output_on_ = false;
  bool armed_ = false;
  int32_t status_scheme_ = 0;
  char output_char_ = 'P';
  char select_chars_[5] = {'Q', 'W', 'E', 'R', 'T'};
  char step_chars_[7] = {'Z', 'X', 'C', 'V', 'B', 'N', 'M'};
  COLORREF off_fill_ = 0;
  COLORREF on_fill_ = 0;
  COLORREF output_key_ = 0;
  COLORREF field_colours_[5] = {};
  COLORREF entry_colour_ = 0;
  COLORREF mark_colour_ = 0;
  COLORREF status_colour_ = 0;
  std::wstring labels_[5];
  POINT2D display_ = {};
  POINT2D mark_ = {};
  POINT2D output_ = {};
  POINT2D text_ = {};
  POINT2D status_ = {};
  POINT2D frame_line_ = {};
};
