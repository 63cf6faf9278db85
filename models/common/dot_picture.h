// What a dot display shows, taken under the model's lock and drawn after it:
// a grid of dots, each left out, dark or lit, drawn column by column from
// the top row.
#pragma once

#include <cstdint>
#include <vector>

#include "models/common/display_colours.h"
#include "sdk/icomponent.h"

namespace models {

enum class DotState : uint8_t { kNone, kDark, kLit };

class DotPicture {
 public:
  DotPicture(int columns, int rows)
      : columns_(columns), rows_(rows), dots_(static_cast<size_t>(columns * rows)) {}

  void Set(int column, int row, DotState state) { dots_[Index(column, row)] = state; }
  DotState At(int column, int row) const { return dots_[Index(column, row)]; }

  // Draws the symbol's dot group for each dot that is not left out (and, with
  // `dark_dots` false, for each lit one only) at origin + (column, row) x
  // pitch, in the lit or the dark colours.
  void Draw(ICOMPONENT* component, const DisplayColours& colours, INT group, POINT2D origin,
            double pitch_x, double pitch_y, bool dark_dots) const;

 private:
  size_t Index(int column, int row) const { return static_cast<size_t>(column * rows_ + row); }

  int columns_;
  int rows_;
  std::vector<DotState> dots_;
};

}  // namespace models
