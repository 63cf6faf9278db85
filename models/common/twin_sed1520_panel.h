// The core of TwinSed1520PanelA (141 x 16 dots) and TwinSed1520PanelB
// (122 x 32 dots): graphic LCD modules with two SED1520-class drivers on one
// 6800-style bus, one model class configured by its variant. D0 to D7 and A0 (high: display
// data) are shared; each driver has its enable pin, E1 the left one and E2
// the right one, and a kind-4 sample of an enable pin's falling edge is one
// bus cycle of its driver. The records carry the driver selection beside
// the byte; each step takes one record to the driver or drivers it names.
// A cycle with R/W# high is a read and changes nothing.
//
// Each driver shows the first columns of its RAM on its half of the panel
// (A: 61 on the left, 80 on the right; B: 61 on each), rows from its start
// line on, while its display is on. A draws the lit dots only and shows
// nothing before its first record; B draws every dot.
//
// Not modelled: RES# (bound, never read), the data a read returns.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "models/common/sed1520_controller.h"
#include "models/common/display_colours.h"
#include "models/common/shown_state.h"
#include "models/common/twin_controller_step.h"
#include "sdk/kestrolin_sdk.h"

// What the two panels differ in. Arrays by DUTY are {1/16, 1/32}.
struct TwinSed1520Variant {
  int rows;
  std::array<int, models::kTwinSides> columns;  // shown of each driver's RAM
  double origin_x;                              // of the dots from group 2
  double origin_y;
  INT interval;
  int32_t first_dirty;
  bool dark_dots;  // dark dots are drawn too
  // The pages the rows wrap over after the start line's page.
  std::array<int, 2> wrap_pages;
  // The rows a driver draws.
  std::array<int, 2> drawn_rows;
  // Whether the last rows, which show the start line's page again above its
  // start line, are drawn.
  std::array<bool, 2> wrapped_rows;
};

class CTwinSed1520Panel : public CDSIMMODEL {
 public:
  explicit CTwinSed1520Panel(const TwinSed1520Variant& variant);
  ~CTwinSed1520Panel();
  CTwinSed1520Panel(const CTwinSed1520Panel&) = delete;
  CTwinSed1520Panel& operator=(const CTwinSed1520Panel&) = delete;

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
  const TwinSed1520Variant& variant_;
  // Guarded by shown_: the step changes them, Draw shows them.
  std::array<CSed1520Controller, models::kTwinSides> cores_;
  ICOMPONENT* component_ = nullptr;
  std::string reference_;
  PINSTATE data_[8] = {};
  PINSTATE a0_ = {};  // high: display data
  PINSTATE enables_[models::kTwinSides] = {};  // E1, E2: a falling edge is a bus cycle
  PINSTATE rw_ = {};     // R/W#: high, a read cycle, not taken
  PINSTATE reset_ = {};  // RES#
  PINLIST bus_ = {};     // D0 .. D7, D0 = bit 0
  POINT2D dot_origin_ = {0, 0};
  models::DisplayColours colours_;
  models::ShownState shown_;
};
