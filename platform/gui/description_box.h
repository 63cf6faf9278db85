// Gives a property grid its description box. wxWidgets lays the box out on
// the grid's first size event before the grid knows its own width, and GTK
// is then handed a negative width ("gtk_widget_set_size_request: assertion
// 'width >= -1' failed"). Grids are therefore created without
// wxPG_DESCRIPTION and given the box here, once they have been laid out.
#pragma once

class wxPropertyGridManager;

// The height wxWidgets gives the box when none is asked for.
inline constexpr int kDefaultDescriptionHeight = 95;

// Lays the grid out at its size, adds the box and makes it `height` pixels high.
void AddDescriptionBox(wxPropertyGridManager& grid, int height = kDefaultDescriptionHeight);
