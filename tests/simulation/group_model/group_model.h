// GroupModel: a model that draws with its component's graphic groups, for
// the host's tests and benchmark. Each step it pops one pre-set row; the
// next Refresh draws a frame of group 0 and then group 1 as many times as
// its decimal property 100 says (1 by default), side by side 5 units apart,
// filled in the colour the row's value gives. Not modelled: pins, inputs.
// Header-only so that the benchmark can run the same model in-process.
#pragma once

#include <atomic>

#include "sdk/kestrolin_sdk.h"

class CGroupModel final : public CDSIMMODEL {
 public:
  CDSIMMODEL* GetSelf() override { return this; }
  ICOMPONENT* GetComponent() override { return component_; }
  INT GetInterval(INT) override { return 0; }
  BOOL IntervalProcess(INT) override { return FALSE; }

  BOOL Initialize(ICOMPONENT* component, INT) override {
    component_ = component;
    component_->GetPropertyDecimalById(100, &groups_);
    return TRUE;
  }

  BOOL Setup(INT) override { return TRUE; }

  INT StepProcess(INT, INT) override {
    PRODATA row = {};
    if (!component_->PopProData(&row, TRUE)) return 0;
    colour_.store(static_cast<COLORREF>(row.lldata));
    redraw_.store(true);
    return 1;
  }

  void Reserved() override {}
  INT Reserved2() override { return 0; }

  void* Draw(void*, void*, void*) override {
    const FILLDATA fill = {0, colour_.load()};
    component_->BeginFrame();
    component_->DrawGroupAt(0, 0, 0);
    for (INT i = 0; i < groups_; ++i) component_->DrawGroupFilled(1, &fill, 5.0 * i, 0);
    return component_->EndFrame();
  }

  BOOL Refresh(INT) override {
    if (!redraw_.exchange(false)) return FALSE;
    Draw(nullptr, nullptr, nullptr);
    return TRUE;
  }

  INT OnInput(INT, const double*, INT) override { return 0; }

 private:
  ICOMPONENT* component_ = nullptr;
  INT groups_ = 1;
  // Shared by the step thread and the display thread.
  std::atomic<COLORREF> colour_{0};
  std::atomic<bool> redraw_{false};
};
