/*
 * Keeps no separate flag for a marked row: the red background of its cell in column 1 is itself
 * the mark.
 */
#include "platform/gui/marked_row.h"

#include <wx/propgrid/property.h>

#include "platform/user_messages.h"

void ReportRowValue(wxPGProperty& row, const std::wstring& note, platform::IUserMessages& messages) {
  MarkRow(row, !note.empty());
  if (!note.empty()) messages.MessageBox(note, L"属性错误", MB_OK | MB_ICONWARNING);
}

void MarkRow(wxPGProperty& row, bool marked) {
  if (marked == IsRowMarked(row)) return;
  if (marked) {
    // Flags of 0, without wxPG_RECURSE, leave the colours of child rows alone.
    row.SetBackgroundColour(*wxRED, 0);
    row.SetTextColour(*wxWHITE, 0);
  } else {
    row.SetDefaultColours(0);
  }
}

bool IsRowMarked(const wxPGProperty& row) { return row.GetCell(1).GetBgCol() == *wxRED; }
