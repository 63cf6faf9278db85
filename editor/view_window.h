// The window of a schematic view: the client area with its two scroll bars.
// It hands painting, sizing, scrolling and the mouse to its view.
#pragma once

#include <wx/window.h>

class CKestrolinView;

class CViewWindow : public wxWindow {
 public:
  CViewWindow(wxWindow* parent, CKestrolinView& view);

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnMouseWheel(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);

  CKestrolinView& view_;
};
