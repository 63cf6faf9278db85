// The written form ("Ctrl+Shift+A", "Delete", app/key_text.h) of the
// combination a key event reports.
#pragma once

#include <string>

class wxKeyEvent;

// Empty for a key that has no written form.
std::wstring KeyTextOf(const wxKeyEvent& event);
