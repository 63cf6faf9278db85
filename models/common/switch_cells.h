// The 18 clickable cells of the switch bank and the pin socket, one per pin
// "1" .. "18" (bit i of the bus is pin i + 1), in rows of 10. Cell i's corner
// is X = 25 (i mod 10) - 235, Y = 25 (i div 10) - 55 from the component's
// origin; it is drawn as group 2 at (X, Y + 20) and clicked inside
// X - 20 < x < X - 20 + w, Y < y < Y + h, with w and h the size of group 2.
// Only pins of electrical type 1 (output) are driven.
#pragma once

#include <array>

#include "models/common/pin_bus.h"
#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

namespace models {

class SwitchCells {
 public:
  static constexpr int kCount = 18;
  static constexpr UINT64 kMask = (UINT64{1} << kCount) - 1;

  // Initialize: the positions of groups 1 and 2 and the size of group 2.
  void ReadGeometry(ICOMPONENT* component);
  // Setup: binds the pins by number into the bus and reads their electrical
  // types; returns their default levels as bus bits.
  UINT64 Bind(ICOMPONENT* component);

  bool IsOutput(int cell) const { return types_[static_cast<size_t>(cell)] == 1; }
  // Drives every pin of the bus from `state`.
  void Drive(ICOMPONENT* component, UINT64 state);
  PINLIST& bus() { return bus_.list(); }

  // OnInput: an event inside the component with the left button held
  // toggles the bit of `state` of the first cell whose box holds the point,
  // whatever its pin, and drives the whole state when that pin is an output;
  // the display is marked dirty whether a cell was hit or not. `state` is
  // guarded by `shown`.
  void ToggleClickedCell(ICOMPONENT* component, const double* point, INT flags, ShownState& shown,
                         UINT64& state);

  // Group 1 at its position, as drawn.
  void DrawBody(ICOMPONENT* component) const;
  void DrawCell(ICOMPONENT* component, int cell, const FILLDATA& fill) const;

 private:
  // The cell whose box holds the point; -1 for none.
  int CellAt(const double* point) const;

  PINSTATE pins_[kCount] = {};
  PinBus bus_;
  std::array<BYTE, kCount> types_ = {};
  POINT2D body_at_ = {};
  double cell_width_ = 0;
  double cell_height_ = 0;
};

}  // namespace models
