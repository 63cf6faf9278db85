/*
 * Fetches a display model's colours once into a DisplayColours, then uses that set for every later
 * draw of the body, a segment or a dot.
 */
#include "models/common/display_colours.h"

#include "models/common/model_colour.h"

namespace models {

DisplayColours ReadDisplayColours(ICOMPONENT* component, INT first_id) {
  INT colour = 0;
  DisplayColours colours;
  // The calls must stay in ascending id order, because each one passes on the value that the next
  // absent property falls back to.
  colours.body_fill = FillOf(ReadColour(component, first_id, &colour));
  colours.lit_fill = FillOf(ReadColour(component, first_id + 1, &colour));
  colours.lit_pen = PenOf(ReadColour(component, first_id + 2, &colour));
  colours.dark_fill = FillOf(ReadColour(component, first_id + 3, &colour));
  colours.dark_pen = PenOf(ReadColour(component, first_id + 4, &colour));
  return colours;
}

void DrawLitOrDark(ICOMPONENT* component, const DisplayColours& colours, INT group, bool lit,
                   double x, double y) {
  component->DrawGroup(group, lit ? &colours.lit_pen : &colours.dark_pen,
                       lit ? &colours.lit_fill : &colours.dark_fill, NULL, x, y);
}

void DrawBody(ICOMPONENT* component, const DisplayColours& colours, double dy) {
  constexpr INT kBodyGroup = 1;
  // DrawGroup is given a full position, so the group's own place is looked up before dy is added.
  const POINT2D body = component->GetGroupPosition(kBodyGroup);
  component->DrawGroup(kBodyGroup, NULL, &colours.body_fill, NULL, body.x, body.y + dy);
}

}  // namespace models
