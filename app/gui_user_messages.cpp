#include "app/gui_user_messages.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

namespace {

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

// The window that raised the box: the modal dialog shown last, which is the
// only window taking input while it runs. Without one, the toolkit takes the
// active window, or the main window. Over the main window, a box raised by a
// dialog would hand the focus back to the main window when it closes, and
// leave the dialog, still modal, behind it.
wxWindow* RaisingWindow() {
  wxWindow* raising = nullptr;
  for (wxWindow* window : wxTopLevelWindows) {
    const auto* dialog = dynamic_cast<const wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal() && dialog->IsShown()) raising = window;
  }
  return raising;
}

}  // namespace

int CGuiUserMessages::MessageBox(std::wstring_view text, std::wstring_view caption,
                                 uint32_t style) {
  wxMessageDialog dialog(
      RaisingWindow(), wxString(text.data(), text.size()),
      wxString(caption.data(), caption.size()), ButtonStyle(style) | IconStyle(style));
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
