// The print preview's frame: wxWidgets' own, titled 打印预览 as the menu
// item that opens it, which Escape closes as its 关闭 button does. The
// framework places the frame before it sizes it to the page; it is then
// made to fit the screen its parent shows on, centred on the parent, and
// opens at the largest zoom of its list that shows the whole page.
#pragma once

#include <wx/prntbase.h>

class CPreviewFrame : public wxPreviewFrame {
 public:
  CPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent);

  void Initialize() override;

 private:
  // Sets the preview and its zoom list to the largest zoom of the list at
  // which the whole paper, with the preview's margins, fits the canvas.
  void ZoomToWholePage();

  bool painted_ = false;
};
