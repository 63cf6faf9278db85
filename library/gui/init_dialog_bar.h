// The base of the panes that are built like a dialog: the derived pane makes
// its controls and then calls InitDialog(), whereupon OnInitDialogBar runs
// once, before the pane's own handling of the dialog's initialisation.
#pragma once

#include <wx/panel.h>

class CInitDialogBar : public wxPanel {
 public:
  CInitDialogBar(wxWindow* parent, wxWindowID id);

 protected:
  // Moves the values of the pane's validators into its controls; true.
  virtual bool OnInitDialogBar();

 private:
  void OnInitDialog(wxInitDialogEvent& event);
};
