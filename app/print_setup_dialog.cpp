#include "app/print_setup_dialog.h"

#include <wx/cmndata.h>
#include <wx/gtk/print.h>

namespace {

// The toolkit's dialog is titled with the window's title, and "页面设置",
// the title of 选项 › 页面's dialog, while that is empty. The window has no
// toolkit window of its own to be retitled: the title is set where the
// dialog reads it.
class CPrintSetupDialog : public wxGtkPageSetupDialog {
 public:
  CPrintSetupDialog(wxWindow* parent, wxPageSetupDialogData& data) : wxGtkPageSetupDialog(parent, &data) {
    m_title = L"打印设置";
  }
};

}  // namespace

bool ShowPrintSetup(wxWindow* parent, wxPageSetupDialogData& data) {
  CPrintSetupDialog dialog(parent, data);
  if (dialog.ShowModal() != wxID_OK) return false;
  data = dialog.GetPageSetupDialogData();
  return true;
}
