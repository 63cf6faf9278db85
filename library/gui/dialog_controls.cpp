#include "library/gui/dialog_controls.h"

#include <wx/arrstr.h>
#include <wx/settings.h>
#include <wx/window.h>
#include <wx/wxcrt.h>

#include <vector>

#include "library/list_model.h"

void ShowListModel(wxControlWithItems& control, const CListModel& model, uint64_t& shown) {
  if (shown != model.Revision() || static_cast<int>(control.GetCount()) != model.GetCount()) {
    wxArrayString texts;
    for (const CListModel::Line& line : model.Lines()) texts.Add(wxString(line.text));
    control.Set(texts);
    shown = model.Revision();
  }
  control.SetSelection(model.GetCurSel() >= 0 ? model.GetCurSel() : wxNOT_FOUND);
}

wxFont DialogFont() { return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT); }

wxRect DialogRect(wxWindow* window, int x, int y, int w, int h) {
  return wxRect(window->ConvertDialogToPixels(wxPoint(x, y)),
                window->ConvertDialogToPixels(wxSize(w, h)));
}

namespace {

// Punctuation that closes what comes before it: no line starts with it.
bool ClosesLine(wxUniChar c) {
  return wxString(L"，。、；：？！”’）》」』…,.;:?!)").Find(c) != wxNOT_FOUND;
}

bool InWord(wxUniChar c) { return c.IsAscii() && wxIsalnum(c); }

// The pieces a line does not break inside: a run of Latin letters or digits,
// or one other character, each with the closing punctuation after it.
std::vector<wxString> Pieces(const wxString& text) {
  std::vector<wxString> pieces;
  for (const wxUniChar c : text) {
    const bool joins = !pieces.empty() && pieces.back() != "\n" && c != '\n' &&
                       (ClosesLine(c) || (InWord(c) && InWord(pieces.back().Last())));
    if (joins) {
      pieces.back() += c;
    } else {
      pieces.emplace_back(c);
    }
  }
  return pieces;
}

}  // namespace

wxString WrapText(const wxWindow& window, const wxString& text, int width) {
  wxString wrapped;
  wxString line;
  for (const wxString& piece : Pieces(text)) {
    if (piece == "\n") {
      wrapped += line + '\n';
      line.clear();
      continue;
    }
    if (!line.empty() && window.GetTextExtent(line + piece).x > width) {
      wrapped += line + '\n';
      line.clear();
      // A blank where the line breaks is not shown.
      if (piece == " ") continue;
    }
    line += piece;
  }
  return wrapped + line;
}
