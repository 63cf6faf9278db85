// The font dialog: the GUI shows the system's font chooser (screen and
// printer fonts that exist, initialised from the given font); tests answer
// from a script.
#pragma once

#include "sdk/records.h"

class IFontChooser {
 public:
  virtual ~IFontChooser() = default;
  // Opens the dialog on `font`; on OK stores the choice into `font` and
  // answers true.
  virtual bool ChooseFont(LOGFONTW& font) = 0;
};
