// The drawn rotor of the motor models: the body (group 1), the rotor's face
// (group 2), two markers at opposite ends of a circle of radius 23.2 whose
// centre lies 31.8 left of the component's origin (group 3), and, where the
// model shows it, the rotor angle as text (group 4).
#pragma once

#include <string>

#include "sdk/icomponent.h"

namespace models {

struct RotorDial {
  FILLDATA body_fill{};
  PENDATA first_pen{};
  FILLDATA first_fill{};
  PENDATA second_pen{};
  FILLDATA second_fill{};
  FILLDATA text_fill{};
  COLORREF text_colour = 0;
  // The y of the markers' circle centre, from the component's origin.
  double centre_y = 0;

  // Reads the colours from the properties 100, 101, 102 and, with the angle
  // text, 103 and 104, through one variable that starts black, so an absent
  // colour repeats the one read before it: the body fill, the first and the
  // second marker (pen two units wide and fill), the angle text's fill and
  // its colour.
  void ReadColours(ICOMPONENT* component, bool with_text);

  // The body at group 1's position in the body fill, the face at group 2's
  // position + (30, 30) as drawn, the first marker at the rotor angle
  // `degrees` and the second one opposite it.
  void DrawRotor(ICOMPONENT* component, double degrees) const;

  // Group 4 at its position + (dx, dy), in the text fill, showing `text`
  // (GBK) in the text colour.
  void DrawAngle(ICOMPONENT* component, const std::string& text, double dx, double dy) const;
};

// Where the marker of the rotor angle `degrees` goes, from the component's
// origin: (23.2 cos t - 31.8, 23.2 sin t + centre_y), pi taken as 3.141593.
POINT2D RotorMarker(double degrees, double centre_y);

// The angle of the opposite marker: 180 degrees on, below 360.
double OppositeAngle(double degrees);

}  // namespace models
