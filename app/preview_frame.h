// The print preview's frame: wxWidgets' own, titled 打印预览 as the menu
// item that opens it, which Escape closes as its 关闭 button does. The
// framework places the frame before it sizes it to the page; it is then
// made to fit the screen its parent shows on, centred on the parent.
#pragma once

#include <wx/prntbase.h>

class CPreviewFrame : public wxPreviewFrame {
 public:
  CPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent);

  void Initialize() override;
};
