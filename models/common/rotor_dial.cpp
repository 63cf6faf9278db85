/*
 * Draws a motor's rotor and its angle text from colours read beforehand. ReadColours fills the
 * brushes and pens that DrawRotor and DrawAngle later pass by address, so it has to run first, and
 * with the text option if the angle is drawn. The marker positions are computed from the angle on
 * each draw; nothing about the angle is kept.
 */
#include "models/common/rotor_dial.h"

#include <cmath>

#include "models/common/group_text.h"
#include "models/common/model_colour.h"

namespace models {

namespace {

constexpr INT kBodyGroup = 1;
constexpr INT kFaceGroup = 2;
constexpr INT kMarkerGroup = 3;
constexpr INT kAngleGroup = 4;
constexpr double kFaceOffset = 30;
constexpr double kMarkerRadius = 23.2;
constexpr double kCentreX = -31.8;
constexpr double kPi = 3.141593;
constexpr INT kMarkerPenWidth = 2;

PENDATA MarkerPen(COLORREF colour) { return PENDATA{0, kMarkerPenWidth, colour}; }

}  // namespace

void RotorDial::ReadColours(ICOMPONENT* component, bool with_text) {
  // Shared by the reads below, so their order decides which colour an absent property repeats;
  // reordering them changes that fallback.
  INT colour = 0;
  body_fill = FillOf(ReadColour(component, 100, &colour));
  ReadColour(component, 101, &colour);
  first_pen = MarkerPen(static_cast<COLORREF>(colour));
  first_fill = FillOf(static_cast<COLORREF>(colour));
  ReadColour(component, 102, &colour);
  second_pen = MarkerPen(static_cast<COLORREF>(colour));
  second_fill = FillOf(static_cast<COLORREF>(colour));
  if (!with_text) return;
  text_fill = FillOf(ReadColour(component, 103, &colour));
  text_colour = ReadColour(component, 104, &colour);
}

void RotorDial::DrawRotor(ICOMPONENT* component, double degrees) const {
  const POINT2D body = component->GetGroupPosition(kBodyGroup);
  component->DrawGroup(kBodyGroup, NULL, &body_fill, NULL, body.x, body.y);
  const POINT2D face = component->GetGroupPosition(kFaceGroup);
  component->DrawGroup(kFaceGroup, NULL, NULL, NULL, face.x + kFaceOffset, face.y + kFaceOffset);
  const POINT2D first = RotorMarker(degrees, centre_y);
  // Group 3 is drawn twice, each time at a computed point instead of the group's own position,
  // which the body and the face do use.
  component->DrawGroup(kMarkerGroup, &first_pen, &first_fill, NULL, first.x, first.y);
  const POINT2D second = RotorMarker(OppositeAngle(degrees), centre_y);
  component->DrawGroup(kMarkerGroup, &second_pen, &second_fill, NULL, second.x, second.y);
}

void RotorDial::DrawAngle(ICOMPONENT* component, const std::string& text, double dx,
                          double dy) const {
  const POINT2D at = component->GetGroupPosition(kAngleGroup);
  DrawGroupText(component, kAngleGroup, &text_fill, text, text_colour, at.x + dx, at.y + dy);
}

POINT2D RotorMarker(double degrees, double centre_y) {
  const double t = degrees * kPi / 180;
  // At 0 degrees the marker sits at (23.2 - 31.8, centre_y) = (-8.6, centre_y), and the opposite
  // one at about (-55.0, centre_y).
  return {kMarkerRadius * std::cos(t) + kCentreX, kMarkerRadius * std::sin(t) + centre_y};
}

double OppositeAngle(double degrees) {
  const double opposite = degrees + 180;
  // One turn is taken off at most: 270 gives 450 and then 90, while 180 gives exactly 360 and so
  // 0. The result stays below 360 only for inputs below 540.
  return opposite >= 360 ? opposite - 360 : opposite;
}

}  // namespace models
