/*
 * Turns wxEVT_INIT_DIALOG into a call of the virtual OnInitDialogBar, then skips the event so
 * later handlers still get it.
 */
#include "library/gui/init_dialog_bar.h"

CInitDialogBar::CInitDialogBar(wxWindow* parent, wxWindowID id) : wxPanel(parent, id) {
  Bind(wxEVT_INIT_DIALOG, &CInitDialogBar::OnInitDialog, this);
}

bool CInitDialogBar::OnInitDialogBar() { return TransferDataToWindow(); }

void CInitDialogBar::OnInitDialog(wxInitDialogEvent& event) {
  OnInitDialogBar();
  event.Skip();
}
