// The about box: the program's name and version and a line on what it is.
#pragma once

#include <wx/dialog.h>

class wxSizer;

// Lays out an about box: the information picture (control `pictureId`)
// left of `texts`, the 确定 button below, the box fitted and centred.
void LayOutAboutBox(wxDialog& dialog, wxSizer* texts, wxWindowID pictureId = wxID_ANY);

class CAboutDlg : public wxDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);
};
