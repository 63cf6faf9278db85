// Helpers over the contract's font record, LOGFONTW, whose face name is an
// array of LF_FACESIZE wide characters that ends at its first NUL.
#pragma once

#include <string_view>

#include "schematic/drawing_records.h"
#include "sdk/records.h"

// The font of the font table's default entry and of new drawing objects:
// height -13, weight 400, clipping precision 0x10, pitch and family 0x20,
// face DefaultFontFace, everything else 0.
LOGFONTW DefaultFont();

// Sets the face name, cut to LF_FACESIZE - 1 characters so that it stays
// terminated.
void SetFaceName(LOGFONTW& font, std::wstring_view face);
// The face name up to its NUL, or all LF_FACESIZE characters when the record
// holds none.
std::wstring_view FaceName(const LOGFONTW& font);

// The same font as the drawing context's record, for selecting a table
// font into a context.
LogFont ToLogFont(const LOGFONTW& font);
