// Showing a list kept without a window (CListModel) in a list box or
// drop-down list, and the font the library dialogs give their controls.
#pragma once

#include <wx/ctrlsub.h>
#include <wx/font.h>

#include <cstdint>

class CListModel;

// Shows the model's lines when they changed since the control last showed
// them (`shown` keeps the model's revision), then its selection.
void ShowListModel(wxControlWithItems& control, const CListModel& model, uint64_t& shown);

// The regular user-interface font.
wxFont DialogFont();
