/*
 * Adds direction and style radio buttons and the font and colour buttons to the controls made by
 * the base pane window. Choices go straight to the label pane as an index, a font chooser or a
 * colour, and ShowAll reads direction and style back to set the radio buttons. The font dialog is
 * passed in behind IFontChooser, so the pane itself needs no knowledge of the toolkit.
 */
#include "editor/panes/gui/label_pane_window.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/sizer.h>

#include "document/font_chooser.h"
#include "editor/panes/edit_dlg_label_edit.h"
#include "editor/panes/gui/record_conversion.h"

namespace {

// The system's font dialog, owned by the main window.
class CFontDialogChooser : public IFontChooser {
 public:
  explicit CFontDialogChooser(wxWindow* owner) : owner_(owner) {}
  bool ChooseFont(LOGFONTW& font) override {
    LogFont current;
    static_cast<LOGFONTW&>(current) = font;
    wxFontData data;
    data.SetInitialFont(FontFromLogFont(current));
    data.EnableEffects(true);
    wxFontDialog dialog(owner_, data);
    if (dialog.ShowModal() != wxID_OK) return false;
    // The caller's font is written only after OK; on cancel it keeps its value.
    font = LogFontFromFont(dialog.GetFontData().GetChosenFont());
    return true;
  }

 private:
  wxWindow* owner_;
};

// The colours the colour dialog keeps for the whole program.
wxColourData& ProgramColours() {
  // Being static, the data outlives each dialog, so custom colours defined once are offered again
  // the next time.
  static wxColourData data;
  return data;
}

}  // namespace

CLabelPaneWindow::CLabelPaneWindow(wxWindow* parent, CEditDlgLabelEdit& pane, wxSize size)
    : CPaneWindow(parent, pane, size), label_(pane) {
  wxBoxSizer* sizer = Sizer();
  const auto radioRow = [&](std::array<wxRadioButton*, 4>& buttons, int first, auto&& choose) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int i = 0; i < 4; ++i) {
      // wxRB_GROUP on the first button starts a new group in each row, so choosing a style does
      // not clear the direction. The labels run from Radio1 to Radio4 and from Radio5 to Radio8.
      buttons[i] = new wxRadioButton(this, wxID_ANY, wxString::Format("Radio%d", first + i),
                                     wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
      // The handler keeps `choose` by copy, because the lambda passed to radioRow is gone by the
      // time a button is clicked.
      buttons[i]->Bind(wxEVT_RADIOBUTTON, [this, choose, i](wxCommandEvent&) {
        choose(i);
        // Put off until the click has been handled, this shows the direction and style the pane
        // then holds.
        CallAfter([this] { ShowAll(); });
      });
      row->Add(buttons[i], 0, wxALL, 2);
    }
    sizer->Add(row, 0, wxALL, 2);
  };
  radioRow(directions_, 1, [this](int i) { label_.ChooseDirection(i); });
  radioRow(styles_, 5, [this](int i) { label_.ChooseStyle(i); });
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* font = new wxButton(this, wxID_ANY, "Button1");
  font->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    CFontDialogChooser chooser(wxTheApp->GetTopWindow());
    label_.ChooseFont(chooser);
  });
  auto* colour = new wxButton(this, wxID_ANY, "Button2");
  colour->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    wxColourData& data = ProgramColours();
    // The dialog opens on the label's current colour, not on the one last chosen for another
    // label.
    data.SetColour(ColourFromRef(label_.Colour()));
    data.SetChooseFull(true);
    wxColourDialog dialog(wxTheApp->GetTopWindow(), &data);
    if (dialog.ShowModal() != wxID_OK) return;
    // The whole record is copied back, which keeps the custom colours as well as the chosen one.
    data = dialog.GetColourData();
    label_.ChooseColour(RefFromColour(data.GetColour()));
  });
  buttons->Add(font, 0, wxALL, 2);
  buttons->Add(colour, 0, wxALL, 2);
  // The dialog's own buttons: neither closes nor reverts the pane.
  buttons->Add(new wxButton(this, wxID_ANY, L"确定"), 0, wxALL, 2);
  buttons->Add(new wxButton(this, wxID_ANY, L"取消"), 0, wxALL, 2);
  sizer->Add(buttons, 0, wxALL, 2);
  // The base constructor laid out the window before these rows existed, so it is done again.
  Layout();
}

void CLabelPaneWindow::ShowAll() {
  CPaneWindow::ShowAll();
  // A value outside 0 to 3 has no button and leaves the row as it is. SetValue sends no radio
  // event, so this does not call back into the pane.
  if (label_.Direction() >= 0 && label_.Direction() < 4) directions_[label_.Direction()]->SetValue(true);
  if (label_.Style() >= 0 && label_.Style() < 4) styles_[label_.Style()]->SetValue(true);
}
