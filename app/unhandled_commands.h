// Commands that the menus, toolbars and keys offer but whose handlers belong
// to parts of the program that this build does not contain yet, or to the
// view of a design window (zooming). The main frame shows them disabled, as
// a command without a handler is shown, unless the active design window's
// view enabled them first. An id leaves the list when the frame's
// application-wide handler is added.
#pragma once

bool IsUnhandledCommand(int id);
