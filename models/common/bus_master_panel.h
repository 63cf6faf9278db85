// The text panel a bus master draws on its symbol: its latest 4 or 20
// messages, oldest at the top, newest at the bottom, on a filled background.
// Group 1 of the symbol is the background shape, group 2 one text element,
// drawn once per line with the line's text and colour.
//
// The step composes a message into the message buffer and scrolls it onto
// the panel; Draw, on the display thread, draws a copy of the lines taken
// under the shown state's lock.
#pragma once

#include <array>
#include <cstddef>

#include "models/common/shown_state.h"
#include "sdk/kestrolin_sdk.h"

namespace models {

class BusMasterPanel {
 public:
  static constexpr int kMaxLines = 20;
  // A line or the message holds at most 99 characters of 8-bit text.
  static constexpr size_t kTextSize = 100;

  // `line_count` is 4 or 20; `line_x` is the x offset of a 4-line panel's
  // lines from group 2.
  explicit BusMasterPanel(int line_count, double line_x = 20);

  // Initialize's part: the colours, then the anchors from the symbol's
  // groups. A 20-line panel draws every line in line colour 0 and finds its
  // line anchors when it draws.
  void SetFill(COLORREF colour) { fill_ = FILLDATA{0, colour}; }
  void SetLineColour(int line, COLORREF colour) { line_colours_[line] = colour; }
  void ComputeAnchors(ICOMPONENT* component);

  // Composes the message, printf-style, truncated to 99 characters.
  void Compose(const char* format, ...) __attribute__((format(printf, 2, 3)));
  const char* message() const { return message_.data(); }

  // ScrollLogPanel: every line takes the text of the line after it and the
  // last line the message; sets the dirty flag.
  void ScrollLogPanel();

  // BeginFrame, the background at the panel anchor, every line, EndFrame.
  void* Draw(ICOMPONENT* component);

  ShownState& shown() { return shown_; }

 private:
  using Text = std::array<char, kTextSize>;
  using Lines = std::array<Text, kMaxLines>;

  const int line_count_;
  const double line_x_;
  FILLDATA fill_ = {};
  std::array<COLORREF, 4> line_colours_ = {};
  POINT2D panel_anchor_ = {};
  std::array<POINT2D, 4> line_anchors_ = {};
  Text message_ = {};
  // Guarded by shown_: line i of the panel is lines_[(first_ + i) % count].
  Lines lines_ = {};
  int first_ = 0;
  ShownState shown_;
};

}  // namespace models
