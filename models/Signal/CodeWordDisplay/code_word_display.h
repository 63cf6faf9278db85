// CodeWordDisplay: shows the last three 32-bit values of the component's
// pre-set rows, oldest on top, one a line: as eight groups of four binary
// digits, or (property 106 "16") as two groups of four hexadecimal digits.
// It has no pins; each step takes one row. Nothing is drawn before the
// first row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

class CCodeWordDisplay final : public CDSIMMODEL {
 public:
  CCodeWordDisplay() = default;
  CCodeWordDisplay(const CCodeWordDisplay&) = delete;
  CCodeWordDisplay& operator=(const CCodeWordDisplay&) = delete;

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
  // A value's line: 54 blanks and "HHHH LLLL " in the hexadecimal mode, else
  // its nibbles from bit 31 down as "0000 0000 ... 0000".
  static std::string FormatCodeLine(uint32_t value, bool hexadecimal);

  ICOMPONENT* component_ = nullptr;
  bool hexadecimal_ = false;
  // Guarded by shown_; oldest first.
  std::array<uint32_t, 3> values_ = {};
  FILLDATA body_fill_ = {};
  std::array<COLORREF, 3> line_colours_ = {};
  FILLDATA frame_fill_ = {};
  PENDATA frame_pen_ = {};
  // The dirty flag starts 0: nothing is drawn before the first row.
  models::ShownState shown_;
};
