// Keys that the toolkit would give to no window of the program, or to a
// control that spends them before the window's shortcuts see them, handed
// to the top-level window they were typed in, as the keys of a window
// without a focused control go to the window itself:
//
// - a key typed while the window has no focused control: GTK takes the
//   focus away from a control that is disabled, as a pane's device list is
//   while a stop empties it, and would then spend Ctrl+Left and Ctrl+Right
//   moving the focus and drop Ctrl+Enter;
// - Return or Enter with Ctrl or Alt in a list box: the toolkit's list box
//   takes Return with any modifier as activating its line, before the
//   window sees the key. A key that is no shortcut there still activates
//   the line.
//
// The window's own handling (its character hook, then its shortcuts) sees
// such a key; when that leaves it, the toolkit carries on as before.
#pragma once

class wxTopLevelWindow;

void HandStrayKeysToWindow(wxTopLevelWindow& window);
