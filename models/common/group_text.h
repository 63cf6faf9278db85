// Drawing a model's groups at offsets from their places on the symbol, and
// its texts: a text is a group whose text element takes the text record's
// text and colour, drawn once per text.
#pragma once

#include <initializer_list>
#include <string>

#include "sdk/icomponent.h"

namespace models {

// A text a model shows: 8-bit GBK, in `colour`, at (dx, dy) from the
// position of the group that draws it.
struct GroupText {
  std::string text;
  COLORREF colour;
  double dx;
  double dy;
};

// DrawGroup of `group` at its position plus (dx, dy), without a text record.
void DrawGroupAtOffset(ICOMPONENT* component, INT group, const PENDATA* pen,
                       const FILLDATA* fill, double dx, double dy);

// DrawGroup of `group` at (dx, dy), in `fill` (or its own), with a text
// record of the GBK `text` in `colour`: the text is converted here and the
// host copies it.
void DrawGroupText(ICOMPONENT* component, INT group, const FILLDATA* fill, const std::string& text,
                   COLORREF colour, double dx, double dy);

// DrawGroup of `group` once per text, each with its text record, at the
// group's position plus the text's offset.
void DrawGroupTexts(ICOMPONENT* component, INT group, std::initializer_list<GroupText> texts);

}  // namespace models
