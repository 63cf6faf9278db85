// A grid row whose typed value was changed or not taken is marked as the
// grid marks a value it refuses, white text on red, until the row takes a
// value as typed again; a message titled as the grid's own refusals says
// what became of the value.
#pragma once

#include <string>

class wxPGProperty;
namespace platform {
class IUserMessages;
}

// Marks `row` when `note` says what became of its value, and shows the note;
// clears the mark when `note` is empty.
void ReportRowValue(wxPGProperty& row, const std::wstring& note, platform::IUserMessages& messages);
void MarkRow(wxPGProperty& row, bool marked);
bool IsRowMarked(const wxPGProperty& row);
