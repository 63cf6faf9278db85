#include "library/gui/dialog_controls.h"

#include <wx/arrstr.h>
#include <wx/settings.h>
#include <wx/window.h>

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
