// The sheet's font and colour records as the window system's fonts and
// colours and back. A font record's height is a character height in pixels
// (negative) that the font dialog shows in points at 96 pixels to the inch.
// The sizes a font takes are those text is drawn at: from 1 point to the
// largest character height of the drawing.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>

#include "schematic/drawing_records.h"
#include "schematic/text_sizes.h"

// The point sizes a font row and the font dialogs give a font record; a
// size outside them is brought to the nearer end.
constexpr long kSmallestPointSize = 1;
constexpr long kLargestPointSize = kLargestCharacterPixels * 72L / 96L;

wxFont FontFromLogFont(const LogFont& font);
LogFont LogFontFromFont(const wxFont& font);
wxColour ColourFromRef(COLORREF colour);
COLORREF RefFromColour(const wxColour& colour);
