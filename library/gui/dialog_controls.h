// What the library's windows share: showing a list kept without a window
// (CListModel) in a list box or drop-down list, the font of their controls,
// their controls' places in dialog units, and texts wrapped to a width.
#pragma once

#include <wx/ctrlsub.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>

class CListModel;

// Shows the model's lines when they changed since the control last showed
// them (`shown` keeps the model's revision), then its selection.
void ShowListModel(wxControlWithItems& control, const CListModel& model, uint64_t& shown);

// The regular user-interface font.
wxFont DialogFont();

// The rectangle at (x, y) of w x h dialog units of `window`, in pixels.
wxRect DialogRect(wxWindow* window, int x, int y, int w, int h);

// `text` in lines no wider than `width` pixels in `window`'s font. Chinese
// text breaks between any two characters, though not before closing
// punctuation; a run of Latin letters or digits stays whole (and wider
// than the line when it must).
wxString WrapText(const wxWindow& window, const wxString& text, int width);
