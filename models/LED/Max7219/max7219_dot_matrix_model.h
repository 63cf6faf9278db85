// The model class of the MAX7219 dot-matrix modules, one library per
// variant: `Variant` gives the receiver (`Variant::Receiver`, with a
// Sample(component, pins) operation) and the matrix's geometry
// (`Variant::kGeometry`). Words arrive on LOAD, CLK and DIN and are queued
// beside the pre-set rows; each step applies one record to the driver core
// and shows each column's segment byte. The matrix is lit until the first
// record.
#pragma once

#include "models/LED/Max7219/max7219_controller.h"
#include "models/LED/Max7219/max7219_dot_matrix.h"
#include "models/LED/Max7219/max7219_module.h"
#include "models/common/display_colours.h"
#include "models/common/model_exports.h"
#include "models/common/model_text.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

template <typename Variant>
class CMax7219DotMatrix final : public CDSIMMODEL {
 public:
  CMax7219DotMatrix() { shown_.dirty = 1; }
  CMax7219DotMatrix(const CMax7219DotMatrix&) = delete;
  CMax7219DotMatrix& operator=(const CMax7219DotMatrix&) = delete;

  CDSIMMODEL* GetSelf() noexcept override { return this; }
  ICOMPONENT* GetComponent() noexcept override { return component_; }
  INT GetInterval(INT) noexcept override { return -1; }
  BOOL IntervalProcess(INT) noexcept override { return 0; }

  BOOL Initialize(ICOMPONENT* component, INT) noexcept override {
    component_ = component;
    core_.reference = models::ReferenceText(component_);
    colours_ = models::ReadDisplayColours(component_);
    SetUpMax7219Columns(component_, colours_, Variant::kGeometry, columns_);
    return TRUE;
  }

  BOOL Setup(INT) noexcept override {
    pins_.Bind(component_);
    return TRUE;
  }

  INT StepProcess(INT, INT run_state) noexcept override {
    if (component_->IsInputChanged()) receiver_.Sample(component_, pins_);
    return ApplyMax7219Record(component_, core_, shown_, run_state,
                              [this](const CMax7219Controller& core) {
                                ShowMax7219Columns(core, Variant::kGeometry, columns_);
                              })
               ? 1
               : 0;
  }

  void Reserved() noexcept override {}
  INT Reserved2() noexcept override { return 0; }

  void* Draw(void*, void*, void*) noexcept override {
    const Max7219Columns columns = models::ReadShown(shown_, [this] { return columns_; });
    return DrawMax7219Columns(component_, colours_, Variant::kGeometry, columns);
  }

  BOOL Refresh(INT) noexcept override { return models::RefreshShown(*this, shown_); }
  INT OnInput(INT, const double*, INT) noexcept override { return 0; }

 private:
  ICOMPONENT* component_ = nullptr;
  CMax7219Controller core_;
  // Guarded by shown_: column n shows position n.
  Max7219Columns columns_;
  Max7219Pins pins_;
  typename Variant::Receiver receiver_;
  models::DisplayColours colours_;
  models::ShownState shown_;
};
