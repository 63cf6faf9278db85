// The print preview's frame: wxWidgets' own, which Escape closes as its
// 关闭 button does.
#pragma once

#include <wx/prntbase.h>

class CPreviewFrame : public wxPreviewFrame {
 public:
  CPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title);
};
