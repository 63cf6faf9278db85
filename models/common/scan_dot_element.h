// CScanDotElement: one column of a directly scanned dot matrix: a dot
// column with its row count, its polarity and the level its select line had
// in the word consumed last. Polarity 1: a low select line selects the
// column and a high row line lights a dot; polarity 0 (common anode): a high
// select line selects it and a low row line lights a dot.
#pragma once

#include <cstdint>

#include "models/common/dot_row_element.h"

namespace models {

class CScanDotElement {
 public:
  // The dots, their colours, anchors, shift and shape; dot 0 at the top.
  CDotRowElement dots;
  // 8 or 7; 7 or fewer draws dots 0 to 6.
  int32_t row_count = 9;
  int32_t select_flag = 0;
  int32_t polarity = 0;

  bool IsSelected() const;
  // When selected: dot j (j below the row count) lit when bit j of the byte
  // equals the polarity.
  void SetDots(uint32_t byte);
  void DrawDots() const;

  // The steps of a scan cycle: the cycle's start darkens every dot; a word
  // sets the select level and offers the row byte; a step without a word
  // deselects the column, and with polarity 1 its rows go dark at once.
  void ClearAll();
  void Take(int32_t select_level, uint32_t byte);
  void Idle();
};

}  // namespace models
