// Key combinations as the keyboard shortcuts write them: modifiers in the
// order Alt, Ctrl, Shift, then the key ("Ctrl+Shift+A", "Shift+F6",
// "Ctrl+Page Up"). The keys are letters, digits, F1-F24 and the named keys
// Enter, Backspace, Tab, Space, Esc, Insert, Delete, Home, End, Page Up,
// Page Down, Left, Right, Up and Down, named as wxWidgets names them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The combination in its written form, whatever the case and the order of
// its modifiers; nothing for a text that names no such combination.
std::optional<std::wstring> NormalizeKeyText(std::wstring_view text);

// A combination with Ctrl or Alt, or a function key: one that takes no key
// the editor or a text field uses for itself. Expects the written form.
bool LeavesTypingAlone(std::wstring_view key);

// A combination that a text field uses for itself while it has the focus:
// its clipboard, select-all, undo and deleting keys and its word moves.
// Expects the written form.
bool IsTextFieldKey(std::wstring_view key);

// What an undo or redo combination asks of a text field: Ctrl+Z undoes,
// Ctrl+Shift+Z and Ctrl+Y redo. Expects the written form.
enum class TextUndoKey { kNone, kUndo, kRedo };
TextUndoKey TextUndoKeyOf(std::wstring_view key);
