// Commands that the menus, toolbars and keys offer but whose handlers belong
// to parts of the program that this build does not contain yet. The main
// frame shows them disabled, as a command without a handler is shown. An id
// leaves the list when its handler is added.
#pragma once

bool IsUnhandledCommand(int id);
