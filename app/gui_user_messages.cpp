/*
 * Translates the MB_ style bits into wxWidgets flags, shows the box modally and translates the
 * button pressed back into an ID value. The call returns only when the user has answered.
 */
#include "app/gui_user_messages.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>

namespace {

// The button set is one value within the masked bits, not separate flags, hence the switch. Other
// values get a single OK button.
long ButtonStyle(uint32_t style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return wxOK | wxCANCEL;
    case MB_YESNOCANCEL:
      return wxYES_NO | wxCANCEL;
    case MB_YESNO:
      return wxYES_NO;
    default:
      return wxOK;
  }
}

long IconStyle(uint32_t style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
      return wxICON_ERROR;
    case MB_ICONQUESTION:
      return wxICON_QUESTION;
    case MB_ICONWARNING:
      return wxICON_WARNING;
    case MB_ICONINFORMATION:
      return wxICON_INFORMATION;
    default:
      return wxICON_NONE;
  }
}

}  // namespace

wxWindow* CGuiUserMessages::MessageParent() {
  // Top-level windows are listed in the order they were made, so a dialog
  // opened from another comes after it.
  for (auto window = wxTopLevelWindows.rbegin(); window != wxTopLevelWindows.rend(); ++window) {
    // Searched from the newest window back, skipping dialogs that are hidden or not modal, so of
    // two nested dialogs the inner one is found.
    auto* dialog = dynamic_cast<wxDialog*>(*window);
    if (dialog != nullptr && dialog->IsModal() && dialog->IsShown()) return dialog;
  }
  return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

int CGuiUserMessages::MessageBox(std::wstring_view text, std::wstring_view caption,
                                 uint32_t style) {
  // The views need not end in a null character, so their lengths are passed along.
  wxMessageDialog dialog(MessageParent(), wxString(text.data(), text.size()),
                         wxString(caption.data(), caption.size()),
                         ButtonStyle(style) | IconStyle(style) |
                             ((style & MB_DEFMASK) == MB_DEFBUTTON2 ? wxNO_DEFAULT : 0));
  // Setting labels here also makes HasCustomLabels true, so the CMessageBoxButtonTexts hook leaves
  // this box alone.
  dialog.SetYesNoCancelLabels(L"是(&Y)", L"否(&N)", L"取消");
  dialog.SetOKCancelLabels(L"确定", L"取消");
  switch (dialog.ShowModal()) {
    case wxID_YES:
      return IDYES;
    case wxID_NO:
      return IDNO;
    case wxID_CANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}
