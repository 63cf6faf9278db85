/*
 * Lays out the switch cells, finds the one under a click and moves levels between a bit state and
 * the pin bus. ReadGeometry supplies the size that click tests use; until it runs the boxes are
 * empty and no click hits. Bind must come before Drive and fills the types that decide whether a
 * click drives the bus.
 */
#include "models/common/switch_cells.h"

#include <algorithm>

#include "models/common/model_pins.h"

namespace models {

namespace {

constexpr INT kBodyGroup = 1;
constexpr INT kCellGroup = 2;
constexpr int kCellsPerRow = 10;
constexpr double kPitch = 25;
constexpr double kOriginX = -235;
constexpr double kOriginY = -55;
constexpr double kRowOffset = 20;
// A cell is clicked from 20 left of its corner, the width of group 2 wide.
constexpr double kClickLeft = 20;

POINT2D Corner(int cell) {
  // Integer division gives the row and the remainder the column: cell 13 is column 3 of row 1, at
  // X = 75 - 235 = -160 and Y = 25 - 55 = -30.
  return {kPitch * (cell % kCellsPerRow) + kOriginX, kPitch * (cell / kCellsPerRow) + kOriginY};
}

}  // namespace

void SwitchCells::ReadGeometry(ICOMPONENT* component) {
  body_at_ = component->GetGroupPosition(kBodyGroup);
  double size[2] = {0, 0};
  component->GetGroupRect(kCellGroup, size);
  cell_width_ = size[0];
  cell_height_ = size[1];
}

UINT64 SwitchCells::Bind(ICOMPONENT* component) {
  BindPinsByNumber(component, pins_, kCount);
  AppendToBus(component, &bus_.list(), pins_, kCount);
  BYTEVECTOR types = {};
  component->GetBusElecTypes(&types, &bus_.list());
  // The cap keeps the copy inside types_; if fewer types come back, the remaining cells stay 0 and
  // count as not output.
  const size_t count = std::min<size_t>(VectorSize(&types), kCount);
  std::copy(types.first, types.first + count, types_.begin());
  VectorFree(&types);
  UINT64 levels = 0;
  component->GetBusDefaultLevels(&levels, &bus_.list());
  return levels & kMask;
}

void SwitchCells::Drive(ICOMPONENT* component, UINT64 state) {
  component->SetBusLevels(&bus_.list(), state & kMask);
}

void SwitchCells::ToggleClickedCell(ICOMPONENT* component, const double* point, INT flags,
                                    ShownState& shown, UINT64& state) {
  if (!(flags & MK_LBUTTON) || !component->PtInComponent(point)) return;
  const int cell = CellAt(point);
  UINT64 toggled = state;
  if (cell >= 0) toggled ^= UINT64{1} << cell;
  ChangeShown(shown, [&] { state = toggled; });
  // Drives from the local copy after the lock is released, so the mutex is not held across a host
  // call.
  if (cell >= 0 && IsOutput(cell)) Drive(component, toggled);
}

int SwitchCells::CellAt(const double* point) const {
  for (int cell = 0; cell < kCount; ++cell) {
    const POINT2D corner = Corner(cell);
    const double left = corner.x - kClickLeft;
    // The comparisons are strict, so a point exactly on an edge misses that cell; where boxes
    // overlap, the lowest cell wins.
    if (left < point[0] && point[0] < left + cell_width_ && corner.y < point[1] &&
        point[1] < corner.y + cell_height_) {
      return cell;
    }
  }
  return -1;
}

void SwitchCells::DrawBody(ICOMPONENT* component) const {
  component->DrawGroup(kBodyGroup, NULL, NULL, NULL, body_at_.x, body_at_.y);
}

void SwitchCells::DrawCell(ICOMPONENT* component, int cell, const FILLDATA& fill) const {
  const POINT2D corner = Corner(cell);
  component->DrawGroup(kCellGroup, NULL, &fill, NULL, corner.x, corner.y + kRowOffset);
}

}  // namespace models
