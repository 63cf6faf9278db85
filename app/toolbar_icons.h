// The 16-pixel images of the toolbar buttons, drawn from small vector
// pictures so that they stay sharp at any scale.
#pragma once

#include <wx/bmpbndl.h>

// The image of a toolbar command; an empty bundle for a command without one.
wxBitmapBundle ToolbarIcon(int command);
