// The sheet's font and colour records as the window system's fonts and
// colours and back. A font record's height is a character height in pixels
// (negative) that the font dialog shows in points at 96 pixels to the inch.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>

#include "schematic/drawing_records.h"

wxFont FontFromLogFont(const LogFont& font);
LogFont LogFontFromFont(const wxFont& font);
wxColour ColourFromRef(COLORREF colour);
COLORREF RefFromColour(const wxColour& colour);
