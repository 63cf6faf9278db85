// MatrixKeypadPanel: 32 keys in four rows of eight and a power key. The
// selected key (clicked, typed as 1..9, or moved with up and down) goes to
// the remote module after every change as a 32-clock KeypadWord framed by
// SCE1#; the power state drives RST.
#pragma once

#include <cstdint>

#include "models/common/pin_bus.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class MatrixKeypadPanel final : public CDSIMMODEL {
 public:
  MatrixKeypadPanel() = default;
  MatrixKeypadPanel(const MatrixKeypadPanel&) = delete;
  MatrixKeypadPanel& operator=(const MatrixKeypadPanel&) = delete;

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
  // The key id (1000 + 10 k for key k) under the point; the power key
  // toggles the power (`toggled`) and is found with the id -1.
  bool HitTestKeys(const double* point, int32_t& key, bool& toggled);
  // RST at the power state, then the selected key's word.
  void DrivePower();
  void ShiftKeyWord();

  ICOMPONENT* component_ = nullptr;
  models::ShownState shown_;
  int32_t selected_ = 1;
  int32_t pressed_ = -1;
  bool power_on_ = false;
  bool armed_ = false;
  char power_char_ = 'P';
  COLORREF power_colour_ = 0;
  COLORREF highlight_colour_ = 0;
  POINT2D grid_ = {};
  POINT2D power_key_ = {};
  PINSTATE sce2_ = {};
  PINSTATE sce1_ = {};
  PINSTATE sck_ = {};
  PINSTATE sda_ = {};
  PINSTATE sce3_ = {};
  PINSTATE rst_ = {};
  PINSTATE led_ = {};
  models::PinBus all_pins_;
};
