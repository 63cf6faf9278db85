// Gives a property grid its description box. wxWidgets lays the box out on
// the grid's first size event before the grid knows its own width, and GTK
// is then handed a negative width ("gtk_widget_set_size_request: assertion
// 'width >= -1' failed"). Grids are therefore created without
// wxPG_DESCRIPTION and given the box here, once they have been laid out.
//
// wxWidgets keeps the box at its height however short the grid becomes and
// squeezes the list down to one row, less than its vertical scroll bar needs
// (GTK: "gtk_box_gadget_distribute: assertion 'size >= 0' failed"). The box
// therefore gives up as much of its height as the list needs to keep room
// for its scroll bar, and takes it back when the grid grows again. A grid
// lower than its first row (a docking pane squeezed while another one shows)
// is not laid out until it grows again: wxWidgets would repaint a rectangle
// of negative height.
#pragma once

class wxPropertyGridManager;

// The height wxWidgets gives the box when none is asked for.
inline constexpr int kDefaultDescriptionHeight = 95;

// Lays the grid out at its size, adds the box and makes it `height` pixels high.
void AddDescriptionBox(wxPropertyGridManager& grid, int height = kDefaultDescriptionHeight);
